/*
 * Handles the single setting of a collision space, the flag that turns off collisions inside it. A
 * scene command and a named property both fill the same field, which is saved again as a command.
 */
#include "SceneNode_Space.h"

#include "SceneCommand.h"

namespace Vorn {

bool SceneNode_Space::parseNodeSpecificCommand(const StringList& tokens) {
  const SceneCommand cmd = SceneCommand::command(*this, tokens);
  if (cmd.is("disableInnerCollision"))
    return cmd.storeFlag(DisableInnerCollision,
                         "(SceneNode_Space::parseDIC) Token size mismatch: ");
  return reportUnknownCommand("SceneNode_Space", tokens);
}

void SceneNode_Space::saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const {
  // Written even when false, so saved text states the flag for each space.
  os << strGap << "(disableInnerCollision " << trueFalse(DisableInnerCollision) << ")\n";
}

void SceneNode_Space::getNodeSpecificProperties(StringList& names) const {
  names.insert(names.end(), {"DisableInnerCollision", "bool"});
}

bool SceneNode_Space::setNodeSpecificPropertyValue(const std::string& strName,
                                                   const StringList& values) {
  // The name is tested before the value count, so an unknown property is reported as unknown
  // however many values come with it.
  if (strName != "DisableInnerCollision")
    return reportNoSuchProperty("SceneNode_Space", strName);
  const SceneCommand prop = SceneCommand::property(*this, values);
  if (!prop.expectArgs(1, "(SceneNode_Space::setNodeSpecificPropertyValue) Token size mismatch: "))
    return false;
  DisableInnerCollision = prop.rawFlag(0);
  return true;
}

} // namespace Vorn
