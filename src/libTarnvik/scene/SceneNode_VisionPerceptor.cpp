/*
 * Reads, saves and edits the three sense flags of the all-round vision sensor. Parsing and saving
 * are left to the base class's shared helpers, which are handed this node's own fields, while the
 * property methods work on the fields directly.
 */
#include "SceneNode_VisionPerceptor.h"

#include "SceneCommand.h"

namespace Vorn {

bool SceneNode_VisionPerceptor::parseNodeSpecificCommand(const StringList& tokens) {
  bool handled = false;
  const bool ok = parseSenseFlag(tokens, "SceneNode_VisionPerceptor", handled, StaticSenseAxis,
                                 SenseMyPos, AddNoise);
  // Only a word that is no sense flag is reported as unknown; a flag command that failed returns
  // its own result.
  return handled ? ok : reportUnknownCommand("SceneNode_VisionPerceptor", tokens);
}

void SceneNode_VisionPerceptor::saveNodeSpecificCommands(std::ostream& os,
                                                         const std::string& strGap) const {
  saveSenseFlags(os, strGap, StaticSenseAxis, SenseMyPos, AddNoise);
}

void SceneNode_VisionPerceptor::getNodeSpecificProperties(StringList& names) const {
  names.insert(names.end(), {"SenseMyPos", "bool", "StaticSenseAxis", "bool", "AddNoise", "bool"});
}

bool SceneNode_VisionPerceptor::setNodeSpecificPropertyValue(const std::string& strName,
                                                             const StringList& values) {
  const SceneCommand prop = SceneCommand::property(*this, values);
  // The count is checked before the name, so an unknown property with two values is refused for
  // its size.
  if (!prop.expectArgs(1, "(SceneNode_VisionPerceptor::parseNodeSpecificCommand) Values size "
                          "mismatch: "))
    return false;
  if (strName == "SenseMyPos")
    SenseMyPos = prop.flag(0);
  else if (strName == "StaticSenseAxis")
    StaticSenseAxis = prop.flag(0);
  else if (strName == "AddNoise")
    AddNoise = prop.flag(0);
  else
    return reportNoSuchProperty("SceneNode_VisionPerceptor", strName);
  return true;
}

} // namespace Vorn
