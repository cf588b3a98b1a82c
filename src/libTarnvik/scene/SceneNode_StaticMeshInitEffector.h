/*
 * Declares the node type chosen by the word "StaticMeshInitEffector", a marker over the effector
 * base that adds only its constructor and type test.
 */
#ifndef VORN_SCENENODE_STATICMESHINITEFFECTOR_H
#define VORN_SCENENODE_STATICMESHINITEFFECTOR_H

#include "SceneMarkerNode.h"
#include "SceneNode_EffectorBase.h"

#include <string>

namespace Vorn {

// The simulator's static mesh set-up effector.
class SceneNode_StaticMeshInitEffector : public SceneMarkerNode<SceneNode_EffectorBase> {
public:
  SceneNode_StaticMeshInitEffector();
  static bool supportsNodeType(const std::string& strType) {
    return strType == "StaticMeshInitEffector";
  }
};

} // namespace Vorn

#endif
