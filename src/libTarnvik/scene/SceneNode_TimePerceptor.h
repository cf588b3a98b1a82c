/*
 * Declares the node type chosen by the word "TimePerceptor", a marker over the perceptor base with
 * no fields of its own.
 */
#ifndef VORN_SCENENODE_TIMEPERCEPTOR_H
#define VORN_SCENENODE_TIMEPERCEPTOR_H

#include "SceneMarkerNode.h"
#include "SceneNode_PerceptorBase.h"

#include <string>

namespace Vorn {

// The simulation clock sensor.
class SceneNode_TimePerceptor : public SceneMarkerNode<SceneNode_PerceptorBase> {
public:
  SceneNode_TimePerceptor();
  static bool supportsNodeType(const std::string& strType) { return strType == "TimePerceptor"; }
};

} // namespace Vorn

#endif
