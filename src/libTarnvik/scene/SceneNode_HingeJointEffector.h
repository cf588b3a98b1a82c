/*
 * Declares a marker over the effector base, which hands its parsed name to the parent joint.
 */
#ifndef VORN_SCENENODE_HINGEJOINTEFFECTOR_H
#define VORN_SCENENODE_HINGEJOINTEFFECTOR_H

#include "SceneMarkerNode.h"
#include "SceneNode_EffectorBase.h"

#include <string>

namespace Vorn {

// A hinge joint's motor.
class SceneNode_HingeJointEffector : public SceneMarkerNode<SceneNode_EffectorBase> {
public:
  SceneNode_HingeJointEffector();
  // The type name is HingeEffector, without the Joint of the class name.
  static bool supportsNodeType(const std::string& strType) { return strType == "HingeEffector"; }
};

} // namespace Vorn

#endif
