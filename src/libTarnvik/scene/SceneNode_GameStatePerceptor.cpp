/*
 * Sets up the marker base with a class name and a no-commands text.
 */
#include "SceneNode_GameStatePerceptor.h"

namespace Vorn {

SceneNode_GameStatePerceptor::SceneNode_GameStatePerceptor()
    : SceneMarkerNode("SceneNode_GameStatePerceptor", "; GameStatePerceptor has no commands.") {}

} // namespace Vorn
