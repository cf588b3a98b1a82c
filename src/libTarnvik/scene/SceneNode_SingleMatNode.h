#ifndef VORN_SCENENODE_SINGLEMATNODE_H
#define VORN_SCENENODE_SINGLEMATNODE_H

#include "SceneMeshNode.h"

#include <string>

namespace Vorn {

// A mesh drawn with a single material.
class SceneNode_SingleMatNode : public SceneMeshNode {
public:
  SceneNode_SingleMatNode() : SceneMeshNode("SceneNode_SingleMatNode") {}
  static bool supportsNodeType(const std::string& strType) { return strType == "SingleMatNode"; }
};

} // namespace Vorn

#endif
