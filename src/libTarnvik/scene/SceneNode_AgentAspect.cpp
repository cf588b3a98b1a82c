/*
 * Tries each command on the transform first and refuses every property set by name.
 */
#include "SceneNode_AgentAspect.h"

namespace Vorn {

bool SceneNode_AgentAspect::parseNodeSpecificCommand(const StringList& tokens) {
  if (SceneNode_Transform::parseNodeSpecificCommand(tokens))
    return true;
  // Stays quiet here when a transform command itself failed; the empty check guards tokens[0].
  if (!tokens.empty() && !isTransformCommand(tokens[0]))
    reportUnknownCommand("SceneNode_AgentAspect", tokens);
  return false;
}

bool SceneNode_AgentAspect::setNodeSpecificPropertyValue(const std::string& strName,
                                                         const StringList&) {
  return reportNoSuchProperty("SceneNode_AgentAspect", strName);
}

} // namespace Vorn
