/*
 * Declares a marker over the perceptor base, whose parseName also passes the name to a parent.
 */
#ifndef VORN_SCENENODE_GAMESTATEPERCEPTOR_H
#define VORN_SCENENODE_GAMESTATEPERCEPTOR_H

#include "SceneMarkerNode.h"
#include "SceneNode_PerceptorBase.h"

#include <string>

namespace Vorn {

// The play mode and score sensor.
class SceneNode_GameStatePerceptor : public SceneMarkerNode<SceneNode_PerceptorBase> {
public:
  SceneNode_GameStatePerceptor();
  static bool supportsNodeType(const std::string& strType) {
    // The type name is the class name without its SceneNode_ prefix.
    return strType == "GameStatePerceptor";
  }
};

} // namespace Vorn

#endif
