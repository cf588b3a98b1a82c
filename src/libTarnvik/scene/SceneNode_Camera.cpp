/*
 * Supplies the marker base with a class name and a no-commands text.
 */
#include "SceneNode_Camera.h"

namespace Vorn {

SceneNode_Camera::SceneNode_Camera()
    : SceneMarkerNode("SceneNode_Camera", "; Camera has no commands.") {}

} // namespace Vorn
