/*
 * Hands the marker base its class name and a shortened no-commands text.
 */
#include "SceneNode_ForceResistancePerceptor.h"

namespace Vorn {

SceneNode_ForceResistancePerceptor::SceneNode_ForceResistancePerceptor()
    : SceneMarkerNode("SceneNode_ForceResistancePerceptor", "; FRP has no commands.") {}

} // namespace Vorn
