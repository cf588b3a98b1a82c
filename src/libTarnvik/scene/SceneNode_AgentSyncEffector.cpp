/*
 * Passes the marker base its class name and the no-commands text.
 */
#include "SceneNode_AgentSyncEffector.h"

namespace Vorn {

SceneNode_AgentSyncEffector::SceneNode_AgentSyncEffector()
    : SceneMarkerNode("SceneNode_AgentSyncEffector", "; AgentSyncEffector has no commands.") {}

} // namespace Vorn
