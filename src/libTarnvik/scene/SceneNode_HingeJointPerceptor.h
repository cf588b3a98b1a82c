/*
 * Declares a marker over the perceptor base, which hands its parsed name to the parent joint.
 */
#ifndef VORN_SCENENODE_HINGEJOINTPERCEPTOR_H
#define VORN_SCENENODE_HINGEJOINTPERCEPTOR_H

#include "SceneMarkerNode.h"
#include "SceneNode_PerceptorBase.h"

#include <string>

namespace Vorn {

// A hinge joint's angle sensor.
class SceneNode_HingeJointPerceptor : public SceneMarkerNode<SceneNode_PerceptorBase> {
public:
  SceneNode_HingeJointPerceptor();
  // The type name is HingePerceptor, without the Joint of the class name.
  static bool supportsNodeType(const std::string& strType) { return strType == "HingePerceptor"; }
};

} // namespace Vorn

#endif
