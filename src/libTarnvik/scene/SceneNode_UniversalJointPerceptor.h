/*
 * Declares the node type chosen by the word "UniversalJointPerceptor", a marker over the perceptor
 * base that also carries a name string, empty at first.
 */
#ifndef VORN_SCENENODE_UNIVERSALJOINTPERCEPTOR_H
#define VORN_SCENENODE_UNIVERSALJOINTPERCEPTOR_H

#include "SceneMarkerNode.h"
#include "SceneNode_PerceptorBase.h"

#include <string>

namespace Vorn {

// A universal joint's angle sensor.
class SceneNode_UniversalJointPerceptor : public SceneMarkerNode<SceneNode_PerceptorBase> {
public:
  SceneNode_UniversalJointPerceptor();
  static bool supportsNodeType(const std::string& strType) {
    return strType == "UniversalJointPerceptor";
  }

  std::string PerceptorName;
};

} // namespace Vorn

#endif
