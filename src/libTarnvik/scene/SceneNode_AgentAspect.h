#ifndef VORN_SCENENODE_AGENTASPECT_H
#define VORN_SCENENODE_AGENTASPECT_H

#include "SceneNode_Transform.h"

#include <string>

namespace Vorn {

// The transform that carries an agent's body; it reads the transform's commands.
class SceneNode_AgentAspect : public SceneNode_Transform {
public:
  static bool supportsNodeType(const std::string& strType) { return strType == "AgentAspect"; }

  bool parseNodeSpecificCommand(const StringList& tokens) override;
  // Lists the transform's properties but accepts none of them.
  bool setNodeSpecificPropertyValue(const std::string& strName, const StringList& values) override;
};

} // namespace Vorn

#endif
