/*
 * Gives the marker base a class name and a no-commands text.
 */
#include "SceneNode_BeamEffector.h"

namespace Vorn {

SceneNode_BeamEffector::SceneNode_BeamEffector()
    : SceneMarkerNode("SceneNode_BeamEffector", "; BeamEffector has no commands.") {}

} // namespace Vorn
