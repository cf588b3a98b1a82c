/*
 * Reads, saves and edits a drawn sphere with a radius and a list of materials. Scene commands and
 * named properties are two ways into the same two fields, and a word that fits neither field is
 * reported as unknown.
 */
#include "SceneNode_Sphere.h"

#include "SceneCommand.h"

namespace Vorn {

bool SceneNode_Sphere::parseNodeSpecificCommand(const StringList& tokens) {
  const SceneCommand cmd = SceneCommand::command(*this, tokens);
  if (cmd.is("setRadius"))
    return cmd.storeNumber(Radius, "(SceneNode_Sphere::parseRadius) token size mismatch: ");
  if (cmd.is("setMaterial")) {
    // The command needs at least one material; a longer list is taken whole and replaces the
    // earlier one.
    if (!cmd.expectArgsAtLeast(1, "(SceneNode_Sphere::parseMaterial) Token size mismatch:"))
      return false;
    Materials = cmd.texts();
    return true;
  }
  return reportUnknownCommand("SceneNode_Sphere", tokens);
}

void SceneNode_Sphere::saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const {
  // The materials are kept but not written.
  os << strGap << "(setRadius " << Radius << ")\n";
}

void SceneNode_Sphere::getNodeSpecificProperties(StringList& names) const {
  names.insert(names.end(), {"Radius", "double", "Materials", "StringList"});
}

bool SceneNode_Sphere::setNodeSpecificPropertyValue(const std::string& strName,
                                                    const StringList& values) {
  if (strName == "Radius")
    return SceneCommand::property(*this, values)
        .storeNumber(Radius, "(SceneNode_Sphere::setNodeSpecificPropertyValue Radius) Values size "
                             "mismatch");
  if (strName == "Materials") {
    // No count is checked here, so an empty list clears the materials, which the command form does
    // not allow.
    Materials = values;
    return true;
  }
  return reportNoSuchProperty("SceneNode_Sphere", strName);
}

} // namespace Vorn
