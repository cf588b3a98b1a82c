/*
 * Declares the node type chosen by the word "StaticMesh", which passes its class name to the
 * shared mesh base.
 */
#ifndef VORN_SCENENODE_STATICMESH_H
#define VORN_SCENENODE_STATICMESH_H

#include "SceneMeshNode.h"

#include <string>

namespace Vorn {

// A static mesh for drawing.
class SceneNode_StaticMesh : public SceneMeshNode {
public:
  SceneNode_StaticMesh() : SceneMeshNode("SceneNode_StaticMesh") {}
  static bool supportsNodeType(const std::string& strType) { return strType == "StaticMesh"; }
};

} // namespace Vorn

#endif
