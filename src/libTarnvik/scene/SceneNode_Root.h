#ifndef VORN_SCENENODE_ROOT_H
#define VORN_SCENENODE_ROOT_H

#include "SceneMarkerNode.h"
#include "SceneNode.h"
#include "math/Quaternion.h"
#include "math/VecPosition.h"

#include <string>

namespace Vorn {

// The root of a scene file: its expression holds only items, without "nd" and type word.
class SceneNode_Root : public SceneMarkerNode<SceneNode> {
public:
  SceneNode_Root();
  static bool supportsNodeType(const std::string& strType) { return strType.empty(); }
  void updateGraphicsInternal() override {}

  VecPosition Position;
  Quaternion Orientation;
};

} // namespace Vorn

#endif
