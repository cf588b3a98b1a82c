#ifndef VORN_SCENENODE_CAMERA_H
#define VORN_SCENENODE_CAMERA_H

#include "SceneMarkerNode.h"
#include "SceneNode.h"

#include <string>

namespace Vorn {

// A camera of the simulator's monitor.
class SceneNode_Camera : public SceneMarkerNode<SceneNode> {
public:
  SceneNode_Camera();
  static bool supportsNodeType(const std::string& strType) { return strType == "Camera"; }
};

} // namespace Vorn

#endif
