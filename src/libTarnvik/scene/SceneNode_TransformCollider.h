/*
 * Declares the node type chosen by the word "TransformCollider", a marker placed directly over the
 * plain scene node.
 */
#ifndef VORN_SCENENODE_TRANSFORMCOLLIDER_H
#define VORN_SCENENODE_TRANSFORMCOLLIDER_H

#include "SceneMarkerNode.h"
#include "SceneNode.h"

#include <string>

namespace Vorn {

// A collider placed by a transform.
class SceneNode_TransformCollider : public SceneMarkerNode<SceneNode> {
public:
  SceneNode_TransformCollider();
  static bool supportsNodeType(const std::string& strType) {
    return strType == "TransformCollider";
  }
};

} // namespace Vorn

#endif
