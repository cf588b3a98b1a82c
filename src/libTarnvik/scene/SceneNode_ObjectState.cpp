/*
 * Keeps one text, ID, which the setID command or the ID property stores and saving writes back as
 * setID.
 */
#include "SceneNode_ObjectState.h"

#include "SceneCommand.h"

namespace Vorn {

bool SceneNode_ObjectState::parseNodeSpecificCommand(const StringList& tokens) {
  const SceneCommand cmd = SceneCommand::command(*this, tokens);
  // The result of the store is returned as it is, so a refused store makes the command fail.
  if (cmd.is("setID"))
    return cmd.storeText(ID, "(SceneNode_ObjectState::parseID) Token size mismatch: ");
  return reportUnknownCommand("SceneNode_ObjectState", tokens);
}

void SceneNode_ObjectState::saveNodeSpecificCommands(std::ostream& os,
                                                     const std::string& strGap) const {
  // An ID of 7 is written as (setID 7).
  os << strGap << "(setID " << ID << ")\n";
}

void SceneNode_ObjectState::getNodeSpecificProperties(StringList& names) const {
  names.insert(names.end(), {"ID", "string"});
}

bool SceneNode_ObjectState::setNodeSpecificPropertyValue(const std::string& strName,
                                                         const StringList& values) {
  // Turns other names away first, so the store below runs for the ID property alone.
  if (strName != "ID")
    return reportNoSuchProperty("SceneNode_ObjectState", strName);
  return SceneCommand::property(*this, values)
      .storeText(ID,
                 "(SceneNode_ObjectState::setNodeSpecificPropertyValue ID) Token size mismatch");
}

} // namespace Vorn
