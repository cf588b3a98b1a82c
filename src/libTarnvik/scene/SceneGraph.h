#ifndef VORN_SCENEGRAPH_H
#define VORN_SCENEGRAPH_H

#include "SceneNode_Accelerometer.h"
#include "SceneNode_Body.h"
#include "SceneNode_ForceResistancePerceptor.h"
#include "SceneNode_GyroRatePerceptor.h"
#include "SceneNode_VisionPerceptorBase.h"
#include "math/Quaternion.h"
#include "math/VecPosition.h"
#include "parse/StringList.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Vorn {

class SceneJoint;
class SceneNode;
class SceneNodeFactoryManager;

typedef std::vector<SceneNode_GyroRatePerceptor*> GyroList;
typedef std::vector<SceneNode_Accelerometer*> AccelerometerList;
typedef std::vector<SceneNode_ForceResistancePerceptor*> FRPList;

// One loaded robot model: the node tree of an RSG scene file, flat lists of the nodes the
// agent looks up every cycle, and the physics tree of bodies linked by their joints, rooted
// at the body that carries the vision sensor.
class SceneGraph {
public:
  SceneGraph();
  ~SceneGraph();
  SceneGraph(const SceneGraph&) = delete;
  SceneGraph& operator=(const SceneGraph&) = delete;

  bool loadScene(const std::string& strFileName);
  // Loads a scene file that declares parameters, (templ $a ...), with the arguments bound to
  // them in order, as a scene importing it would bind them: the typed robot takes its type so.
  // Each argument is a plain word or number; no arguments is a plain loadScene.
  bool loadScene(const std::string& strFileName, const StringList& arguments);
  bool loadFromFile(const std::string& strFileName);
  bool loadSceneVersion(const std::string& strHeader);
  bool initPhysicsTree();
  // Hangs every body that the working list's joints reach below `body`, depth first. A body
  // already in the tree is not attached again; the extra joint is reported and left out.
  void findBodyChildren(BodyNode* body, std::vector<SceneJoint*>& joints);
  void clearScene();
  bool saveScene(const std::string& strFileName) const;
  void updateCache();

  SceneNode* getRootSceneNode() const { return RootSceneNode; }
  SceneNode* getSceneNodeByName(const std::string& strName);
  const SceneNode* getSceneNodeByName(const std::string& strName) const;
  SceneNode* getSceneNodeByType(const std::string& strType, const std::string& strName);
  const SceneNode* getSceneNodeByType(const std::string& strType, const std::string& strName) const;
  SceneNode_VisionPerceptorBase* getVisionPerceptor() const;

  SceneNode_GyroRatePerceptor* getGyroInstance(const std::string& strName) const;
  SceneNode_Accelerometer* getAccelerometerInstance(const std::string& strName) const;
  SceneNode_ForceResistancePerceptor* getFRPInstance(const std::string& strName) const;
  bool setGyroRate(const std::string& strName, const VecPosition& rate);
  bool setAccelerometerRate(const std::string& strName, const VecPosition& rate);
  bool setFRPValue(const std::string& strName, const VecPosition& center, const VecPosition& force);

  SceneJoint* getJointInstance(const std::string& strPerceptor) const;
  bool jointExists(const std::string& strPerceptor) const;
  bool isJointUniversal(const std::string& strPerceptor) const;
  std::string getEffectorFromPerceptor(const std::string& strPerceptor) const;
  void queryNodes(std::vector<SceneNode*>& nodes) const;
  void queryJoints(std::vector<SceneJoint*>& joints) const;

  double getNodeMass(const std::string& strName, bool bWithChildren) const;
  double getNodeMass(const SceneNode* node, bool bWithChildren) const;
  double getTotalMass(const BodyNode* body = nullptr) const;
  VecPosition getCenterOfMass(const BodyNode* body = nullptr) const;
  void updateTransforms(const VecPosition& position, const Quaternion& orientation);
  // The torso's orientation on the field, in the frame of the orientation given to
  // updateTransforms (x forward, y left); zero without a tree or a torso.
  Quaternion getBodyOrientation() const;
  // The torso's turn against the camera's body at the joints' latest angles, in the frame of
  // the orientation given to updateTransforms: what getBodyOrientation gives for a camera turned
  // like the field, without posing the tree. The identity without a tree or a torso.
  Quaternion getTorsoTurn() const;
  void updateGraphics();

  BodyNode* getBodyBase() const { return BodyBase; }
  std::string getMajorVersion() const { return MajorVersion; }
  std::string getMinorVersion() const { return MinorVersion; }

private:
  // The bodies of the subtree below `body`, `body` first, depth first.
  static void collectBodies(const BodyNode* body, std::vector<const BodyNode*>& bodies);
  bool readScene(const std::string& strFileName, std::string& strHeader, std::string& strScene);
  bool loadWithArguments(const std::string& strFileName, const StringList& arguments);
  // The caches and the physics tree of a freshly read tree; the scene is cleared when no tree
  // can be built.
  bool finishLoading(const char* strWhere);

  SceneNodeFactoryManager* NodeFactory;
  SceneNode* RootSceneNode;
  std::string SceneName;
  std::vector<SceneNode*> NodesCache;
  GyroList GyrosCache;
  AccelerometerList AccCache;
  FRPList FRPsCache;
  std::vector<SceneJoint*> JointsCache;
  // The first node of each name and the first joint of each perceptor, as the caches list them:
  // the perception looks joints and body parts up by name many times a cycle.
  std::unordered_map<std::string, SceneNode*> NodesByName;
  std::unordered_map<std::string, SceneJoint*> JointsByPerceptor;
  BodyNode* BodyBase;
  double TotalMass;
  std::string MajorVersion;
  std::string MinorVersion;
};

} // namespace Vorn

#endif
