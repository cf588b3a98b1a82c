/*
 * Constructs the single-material set-up effector by handing its class name and no-commands text to
 * the marker base.
 */
#include "SceneNode_SingleMatInitEffector.h"

namespace Vorn {

SceneNode_SingleMatInitEffector::SceneNode_SingleMatInitEffector()
    : SceneMarkerNode("SceneNode_SingleMatInitEffector",
                      "; SingleMatInitEffector has no commands.") {}

} // namespace Vorn
