/*
 * Reads a box's extents and material names from commands or properties and writes them back as
 * commands. Both ways in store to the same two fields, and saving writes both whatever their
 * values.
 */
#include "SceneNode_Box.h"

#include "SceneCommand.h"

namespace Vorn {

bool SceneNode_Box::parseNodeSpecificCommand(const StringList& tokens) {
  const SceneCommand cmd = SceneCommand::command(*this, tokens);
  if (cmd.is("setExtents"))
    return cmd.storeVector(Extents, "(SceneNode_Box::parseExtents) unpredicted number of tokens:");
  if (cmd.is("setMaterial")) {
    // The check comes first, so a command with no material leaves the old list in place.
    if (!cmd.expectArgsAtLeast(1, "(SceneNode_Box::parseMaterial) unpredicted number of tokens:"))
      return false;
    Materials = cmd.texts();
    return true;
  }
  return reportUnknownCommand("SceneNode_Box", tokens);
}

void SceneNode_Box::saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const {
  saveVector(os, strGap, "setExtents", Extents);
  // Materials a and b give (setMaterial a b).
  os << strGap << "(setMaterial";
  for (const std::string& strMaterial : Materials)
    os << " " << strMaterial;
  os << ")\n";
}

void SceneNode_Box::getNodeSpecificProperties(StringList& names) const {
  names.insert(names.end(), {"Extents", "VecPosition", "Materials", "StringList"});
}

bool SceneNode_Box::setNodeSpecificPropertyValue(const std::string& strName,
                                                 const StringList& values) {
  if (strName == "Extents")
    return SceneCommand::property(*this, values)
        .storeVector(Extents, "(SceneNode_Box::setNodeSpecificPropertyValue Extents) Token size "
                              "mismatch: ");
  if (strName == "Materials") {
    // Replaces the whole list; the new names are not added to the old ones.
    Materials = values;
    return true;
  }
  return reportNoSuchProperty("SceneNode_Box", strName);
}

} // namespace Vorn
