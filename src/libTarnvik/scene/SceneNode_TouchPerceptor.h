/*
 * Declares the node type chosen by the word "TouchPerceptor", a marker over the perceptor base
 * with no fields of its own.
 */
#ifndef VORN_SCENENODE_TOUCHPERCEPTOR_H
#define VORN_SCENENODE_TOUCHPERCEPTOR_H

#include "SceneMarkerNode.h"
#include "SceneNode_PerceptorBase.h"

#include <string>

namespace Vorn {

// A touch sensor.
class SceneNode_TouchPerceptor : public SceneMarkerNode<SceneNode_PerceptorBase> {
public:
  SceneNode_TouchPerceptor();
  static bool supportsNodeType(const std::string& strType) { return strType == "TouchPerceptor"; }
};

} // namespace Vorn

#endif
