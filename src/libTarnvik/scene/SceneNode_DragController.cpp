/*
 * Reads a linear and an angular drag, each from its own command, and writes both back. The
 * properties are listed by name but are not set that way; the values come from the commands.
 */
#include "SceneNode_DragController.h"

#include "SceneCommand.h"

namespace Vorn {

bool SceneNode_DragController::parseNodeSpecificCommand(const StringList& tokens) {
  const SceneCommand cmd = SceneCommand::command(*this, tokens);
  // Both commands take a single number and share this message.
  const char* strMessage = "(SceneNode_DragController::parseDrag) Token size mismatch: ";
  if (cmd.is("setLinearDrag"))
    return cmd.storeNumber(LinearDrag, strMessage);
  if (cmd.is("setAngularDrag"))
    return cmd.storeNumber(AngularDrag, strMessage);
  return reportUnknownCommand("SceneNode_DragController", tokens);
}

void SceneNode_DragController::saveNodeSpecificCommands(std::ostream& os,
                                                        const std::string& strGap) const {
  // Drags of 0.01 and 0.02 give (setLinearDrag 0.01) and, on the next line, (setAngularDrag 0.02).
  os << strGap << "(setLinearDrag " << LinearDrag << ")\n";
  os << strGap << "(setAngularDrag " << AngularDrag << ")\n";
}

void SceneNode_DragController::getNodeSpecificProperties(StringList& names) const {
  names.insert(names.end(), {"LinearDrag", "double", "AngularDrag", "double"});
}

bool SceneNode_DragController::setNodeSpecificPropertyValue(const std::string& strName,
                                                            const StringList&) {
  return reportNoSuchProperty("SceneNode_DragController", strName);
}

} // namespace Vorn
