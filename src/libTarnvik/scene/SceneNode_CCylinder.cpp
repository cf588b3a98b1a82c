/*
 * Reads a capped cylinder's radius, length and materials from commands or properties and writes
 * them back as commands. The setParams command carries both sizes at once, while the properties
 * set them one at a time.
 */
#include "SceneNode_CCylinder.h"

#include "SceneCommand.h"

namespace Vorn {

bool SceneNode_CCylinder::parseNodeSpecificCommand(const StringList& tokens) {
  const SceneCommand cmd = SceneCommand::command(*this, tokens);
  if (cmd.is("setParams")) {
    // Both numbers are required before either is stored, so a short command cannot change the
    // radius alone.
    if (!cmd.expectArgs(2, "(SceneNode_CCylinder::parseParams) Token size mismatch: "))
      return false;
    Radius = cmd.number(0);
    Length = cmd.number(1);
    return true;
  }
  if (cmd.is("setMaterial")) {
    if (!cmd.expectArgsAtLeast(
            1, "(SceneNode_CCylinder::parseMaterial) unpredicted number of tokens:"))
      return false;
    Materials = cmd.texts();
    return true;
  }
  return reportUnknownCommand("SceneNode_CCylinder", tokens);
}

void SceneNode_CCylinder::saveNodeSpecificCommands(std::ostream& os,
                                                   const std::string& strGap) const {
  // A radius of 0.5 and a length of 2 give (setParams 0.5 2), radius first as the parser expects.
  os << strGap << "(setParams " << Radius << " " << Length << ")\n";
  os << strGap << "(setMaterial";
  for (const std::string& strMaterial : Materials)
    os << " " << strMaterial;
  os << ")\n";
}

void SceneNode_CCylinder::getNodeSpecificProperties(StringList& names) const {
  names.insert(names.end(), {"Radius", "double", "Length", "double", "Materials", "StringList"});
}

bool SceneNode_CCylinder::setNodeSpecificPropertyValue(const std::string& strName,
                                                       const StringList& values) {
  // Handled before the count check below, because a material list may hold more than one value.
  if (strName == "Materials") {
    Materials = values;
    return true;
  }
  const SceneCommand prop = SceneCommand::property(*this, values);
  if (!prop.expectArgs(1, "(SceneNode_CCylinder::parseNodeSpecificCommand) Token size mismatch: "))
    return false;
  if (strName == "Radius")
    Radius = prop.number(0);
  else if (strName == "Length")
    Length = prop.number(0);
  else
    return reportNoSuchProperty("SceneNode_CCylinder", strName);
  return true;
}

} // namespace Vorn
