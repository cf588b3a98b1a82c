/*
 * Declares the node type chosen by the word "UniversalJointEffector", a marker over the effector
 * base that adds only its constructor and type test.
 */
#ifndef VORN_SCENENODE_UNIVERSALJOINTEFFECTOR_H
#define VORN_SCENENODE_UNIVERSALJOINTEFFECTOR_H

#include "SceneMarkerNode.h"
#include "SceneNode_EffectorBase.h"

#include <string>

namespace Vorn {

// A universal joint's motor.
class SceneNode_UniversalJointEffector : public SceneMarkerNode<SceneNode_EffectorBase> {
public:
  SceneNode_UniversalJointEffector();
  static bool supportsNodeType(const std::string& strType) {
    return strType == "UniversalJointEffector";
  }
};

} // namespace Vorn

#endif
