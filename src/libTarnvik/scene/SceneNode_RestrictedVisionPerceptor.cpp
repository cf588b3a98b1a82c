/*
 * Reads, saves and edits the settings of a vision sensor with a limited view. A scene command is
 * offered first to the base class's shared sense-flag parser and then to the two commands handled
 * here. Saving writes the same command words that the parser accepts, and the property methods
 * reach the same fields by name.
 */
#include "SceneNode_RestrictedVisionPerceptor.h"

#include "SceneCommand.h"
#include "math/MathHelpers.h"

namespace Vorn {

bool SceneNode_RestrictedVisionPerceptor::parseNodeSpecificCommand(const StringList& tokens) {
  const std::string strClass = "SceneNode_RestrictedVisionPerceptor";
  bool handled = false;
  // `handled`, not `ok`, decides what happens next: a recognised flag command ends here even if it
  // failed, and any other word goes on to the commands below.
  const bool ok = parseSenseFlag(tokens, strClass, handled, StaticSenseAxis, SenseMyPos, AddNoise);
  if (handled)
    return ok;
  const SceneCommand cmd = SceneCommand::command(*this, tokens);
  if (cmd.is("setInterval")) {
    if (!cmd.expectArgs(1, "(" + strClass + "::setInterval) Token size mismatch: "))
      return false;
    // The command truncates while the Interval property rounds, so 2.7 becomes 2 here but 3
    // through setNodeSpecificPropertyValue.
    Interval = SceneCommand::truncateToInt(cmd.number(0));
    return true;
  }
  if (cmd.is("setViewCones")) {
    if (!cmd.expectArgs(2, "(" + strClass + "::parseViewCones) Token size mismatch: "))
      return false;
    ViewCones[0] = cmd.number(0);
    ViewCones[1] = cmd.number(1);
    return true;
  }
  return reportUnknownCommand(strClass, tokens);
}

void SceneNode_RestrictedVisionPerceptor::saveNodeSpecificCommands(
    std::ostream& os, const std::string& strGap) const {
  saveSenseFlags(os, strGap, StaticSenseAxis, SenseMyPos, AddNoise);
  os << strGap << "(setInterval " << Interval << ")\n";
  os << strGap << "(setViewCones " << ViewCones[0] << " " << ViewCones[1] << ")\n";
}

void SceneNode_RestrictedVisionPerceptor::getNodeSpecificProperties(StringList& names) const {
  // Names and types alternate in one flat list, so each property adds two entries.
  names.insert(names.end(), {"SenseMyPos", "bool", "StaticSenseAxis", "bool", "AddNoise", "bool",
                             "Interval", "int", "ViewCones", "Array 2 double"});
}

bool SceneNode_RestrictedVisionPerceptor::setNodeSpecificPropertyValue(const std::string& strName,
                                                                       const StringList& values) {
  const SceneCommand prop = SceneCommand::property(*this, values);
  // ViewCones comes before the shared check because it takes two values; every other name, even an
  // unknown one, must first pass the one-value check.
  if (strName == "ViewCones") {
    if (!prop.expectArgs(2, "(SceneNode_RestrictedVisionPerceptor::setNodeSpecificPropertyValue "
                            "ViewCones) Token size mismatch: "))
      return false;
    ViewCones[0] = prop.number(0);
    ViewCones[1] = prop.number(1);
    return true;
  }
  if (!prop.expectArgs(1, "(SceneNode_RestrictedVisionPerceptor::parseNodeSpecificCommand) Values "
                          "size mismatch: "))
    return false;
  if (strName == "SenseMyPos")
    SenseMyPos = prop.flag(0);
  else if (strName == "StaticSenseAxis")
    StaticSenseAxis = prop.flag(0);
  else if (strName == "AddNoise")
    AddNoise = prop.flag(0);
  else if (strName == "Interval")
    Interval = Round(prop.number(0)); // saturating, NaN gives 0
  else
    return reportNoSuchProperty("SceneNode_RestrictedVisionPerceptor", strName);
  return true;
}

} // namespace Vorn
