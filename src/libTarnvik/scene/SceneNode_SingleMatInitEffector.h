/*
 * Declares the node type chosen by the word "SingleMatInitEffector", a marker over the effector
 * base that adds only its constructor and type test.
 */
#ifndef VORN_SCENENODE_SINGLEMATINITEFFECTOR_H
#define VORN_SCENENODE_SINGLEMATINITEFFECTOR_H

#include "SceneMarkerNode.h"
#include "SceneNode_EffectorBase.h"

#include <string>

namespace Vorn {

// The simulator's mesh set-up effector.
class SceneNode_SingleMatInitEffector : public SceneMarkerNode<SceneNode_EffectorBase> {
public:
  SceneNode_SingleMatInitEffector();
  static bool supportsNodeType(const std::string& strType) {
    return strType == "SingleMatInitEffector";
  }
};

} // namespace Vorn

#endif
