/*
 * Constructs the say effector from its class name and no-commands text.
 */
#include "SceneNode_SayEffector.h"

namespace Vorn {

SceneNode_SayEffector::SceneNode_SayEffector()
    : SceneMarkerNode("SceneNode_SayEffector", "; SayEffector has no commands.") {}

} // namespace Vorn
