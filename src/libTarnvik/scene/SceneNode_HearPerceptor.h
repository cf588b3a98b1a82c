/*
 * Declares a marker over the perceptor base, so a parsed name also reaches the parent.
 */
#ifndef VORN_SCENENODE_HEARPERCEPTOR_H
#define VORN_SCENENODE_HEARPERCEPTOR_H

#include "SceneMarkerNode.h"
#include "SceneNode_PerceptorBase.h"

#include <string>

namespace Vorn {

// The sensor of said messages.
class SceneNode_HearPerceptor : public SceneMarkerNode<SceneNode_PerceptorBase> {
public:
  SceneNode_HearPerceptor();
  // The comparison is exact, so case matters.
  static bool supportsNodeType(const std::string& strType) { return strType == "HearPerceptor"; }
};

} // namespace Vorn

#endif
