/*
 * Constructs the static mesh set-up effector by handing its class name and no-commands text to the
 * marker base.
 */
#include "SceneNode_StaticMeshInitEffector.h"

namespace Vorn {

SceneNode_StaticMeshInitEffector::SceneNode_StaticMeshInitEffector()
    : SceneMarkerNode("SceneNode_StaticMeshInitEffector",
                      "; StaticMeshInitEffector has no commands.") {}

} // namespace Vorn
