/*
 * Declares the node type chosen by the word "PerceptorHandler", a marker node over the perceptor
 * base with no fields of its own.
 */
#ifndef VORN_SCENENODE_PERCEPTORHANDLER_H
#define VORN_SCENENODE_PERCEPTORHANDLER_H

#include "SceneMarkerNode.h"
#include "SceneNode_PerceptorBase.h"

#include <string>

namespace Vorn {

// The simulator's perceptor dispatcher.
class SceneNode_PerceptorHandler : public SceneMarkerNode<SceneNode_PerceptorBase> {
public:
  SceneNode_PerceptorHandler();
  static bool supportsNodeType(const std::string& strType) { return strType == "PerceptorHandler"; }
};

} // namespace Vorn

#endif
