#ifndef VORN_SCENENODE_AGENTSTATE_H
#define VORN_SCENENODE_AGENTSTATE_H

#include "SceneMarkerNode.h"
#include "SceneNode.h"

#include <string>

namespace Vorn {

// The holder of the agent's game-state sensors.
class SceneNode_AgentState : public SceneMarkerNode<SceneNode> {
public:
  SceneNode_AgentState();
  static bool supportsNodeType(const std::string& strType) { return strType == "AgentState"; }
};

} // namespace Vorn

#endif
