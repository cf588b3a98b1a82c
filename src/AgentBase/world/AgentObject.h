#ifndef AGENT_OBJECT_H
#define AGENT_OBJECT_H

#include "world/PlayerObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class Logger;
class SceneGraph;
class SceneJoint;
class SceneNode;
} // namespace Vorn

// The agent itself. It owns the robot model, the scene graph of the RSG files the simulator
// builds the robot from, and answers every question about joints, sensors and masses. Without
// a loaded model every question gets its "missing" answer: null, 0, empty or false.
class AgentObject : public PlayerObject {
public:
  static AgentObject* getSingleton();
  static void freeSingleton();

  AgentModelT getAgentModel() const { return m_AgentModel; }
  // The server's robot type the body was built as; NO_ROBOT_TYPE for a plain model.
  int getRobotType() const { return m_RobotType; }
  // Loads the model's scene file (looked up in the working folder, then below the base folder),
  // or with a robot type the typed Nao model built as that type.
  bool setAgentModel(AgentModelT am, int iRobotType = NO_ROBOT_TYPE);
  void clearAgentModel();

  Vorn::SceneGraph* getSceneGraph() const { return m_AgentScene.get(); }
  Vorn::SceneNode* getRootSceneNode() const;

  double getNodeMass(const std::string& strName, bool bWithChildren) const;
  double getTotalMass() const;
  Vorn::SceneNode* getNodeInstance(const std::string& strName);
  const Vorn::SceneNode* getNodeConstInstance(const std::string& strName) const;

  Vorn::SceneJoint* getJointInstance(const std::string& strPerceptor);
  const Vorn::SceneJoint* getJointConstInstance(const std::string& strPerceptor) const;
  void copyJoints(std::vector<Vorn::SceneJoint*>& joints) const;
  bool hasJointWithPerceptor(const std::string& strPerceptor) const;
  std::string getEffectorFromPerceptor(const std::string& strPerceptor) const;
  bool isJointUniversal(const std::string& strPerceptor) const;

  Vorn::VecPosition getGyroRate(const std::string& strName) const;
  bool setGyroRate(const std::string& strName, const Vorn::VecPosition& vecRate);
  Vorn::VecPosition getAccelerometerRate(const std::string& strName) const;
  bool setAccelerometerRate(const std::string& strName, const Vorn::VecPosition& vecRate);
  bool getFRPValue(const std::string& strName, Vorn::VecPosition& center,
                   Vorn::VecPosition& force) const;
  bool setFRPValue(const std::string& strName, const Vorn::VecPosition& c,
                   const Vorn::VecPosition& f);

  // The torso's orientation in the field frame; the zero quaternion without a model.
  Vorn::Quaternion getBodyOrientation() const;
  // Places the robot model's physics tree at the agent's pose; nothing without a model.
  void updateTransforms(const Vorn::VecPosition& position, const Vorn::Quaternion& orientation);

  void updateAngularProps() override;

protected:
  AgentObject();
  ~AgentObject() override;

private:
  AgentObject(const AgentObject&) = delete;
  AgentObject& operator=(const AgentObject&) = delete;
  static AgentObject* singletonOperation(bool bFree);

  AgentModelT m_AgentModel = MODEL_ILLEGAL;
  int m_RobotType = NO_ROBOT_TYPE;
  std::unique_ptr<Vorn::SceneGraph> m_AgentScene;
  Vorn::Logger* Log;
};

#endif
