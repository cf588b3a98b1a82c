/*
 * Builds the marker base from a class name and a no-commands text.
 */
#include "SceneNode_AgentState.h"

namespace Vorn {

SceneNode_AgentState::SceneNode_AgentState()
    : SceneMarkerNode("SceneNode_AgentState", "; AgentState has no commands.") {}

} // namespace Vorn
