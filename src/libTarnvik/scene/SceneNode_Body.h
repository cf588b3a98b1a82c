#ifndef VORN_SCENENODE_BODY_H
#define VORN_SCENENODE_BODY_H

#include "SceneNode.h"
#include "math/Matrix4.h"
#include "math/Quaternion.h"
#include "math/VecPosition.h"

#include <ostream>
#include <string>
#include <vector>

namespace Vorn {

class SceneJoint;

// A rigid body with its mass and shape. The physics-tree fields link the bodies along their
// joints once the scene graph has built that tree.
class SceneNode_Body : public SceneNode {
public:
  static bool supportsNodeType(const std::string& strType) { return strType == "Body"; }

  bool parseNodeSpecificCommand(const StringList& tokens) override;
  void saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const override;
  void getNodeSpecificProperties(StringList& names) const override;
  bool setNodeSpecificPropertyValue(const std::string& strName, const StringList& values) override;

  // Physics tree: hang this body from `parent` by `joint` (both null for the base body).
  void attachToBody(SceneNode_Body* parent, SceneJoint* joint);
  // Recomputes the pose of this body and of every body below it from the joint angles.
  void update();
  // Places the base body: its position and orientation, then every body below it follows.
  void setTranslation(const VecPosition& position, const Quaternion& orientation);
  Matrix4 getBodyTransform() const { return CurrentTransform; }
  // The body's pose in the base body's frame: its own composed with that of every body above it.
  Matrix4 getPoseInBase() const;
  // The translation of that pose.
  VecPosition getNodePosition() const;

  VecPosition JointAnchor{0, 0, 0};
  VecPosition PosRelAnchor{0, 0, 0};
  SceneJoint* Joint = nullptr;
  Matrix4 CurrentTransform;
  SceneNode_Body* BodyParent = nullptr;
  Quaternion AbsoluteOrientation;
  double Mass = 0;
  std::string BodyType;
  VecPosition Extents{0, 0, 0};
  std::vector<SceneNode_Body*> BodyChildren;

private:
  // setBox and setBoxTotal: the mass and three extents.
  bool parseSetBox(const StringList& tokens, const std::string& strBodyType);
  // setSphere, setSphereTotal and setCappedCylinderTotal: the mass and the shape numbers.
  bool parseRound(const StringList& tokens, const std::string& strBodyType,
                  std::initializer_list<std::size_t> counts, const std::string& strMessage,
                  int iShapeValues);
};

typedef SceneNode_Body BodyNode;

} // namespace Vorn

#endif
