#ifndef VORN_SCENENODE_AGENTSYNCEFFECTOR_H
#define VORN_SCENENODE_AGENTSYNCEFFECTOR_H

#include "SceneMarkerNode.h"
#include "SceneNode.h"

#include <string>

namespace Vorn {

// The simulator's synchronisation effector. Not an effector base, so its name never
// names a joint.
class SceneNode_AgentSyncEffector : public SceneMarkerNode<SceneNode> {
public:
  SceneNode_AgentSyncEffector();
  static bool supportsNodeType(const std::string& strType) {
    return strType == "AgentSyncEffector";
  }
};

} // namespace Vorn

#endif
