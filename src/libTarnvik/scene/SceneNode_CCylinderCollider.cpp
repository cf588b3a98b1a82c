/*
 * Reads, saves and sets the radius and length of a capped-cylinder collision volume. One setParams
 * command carries both, and saving writes the same command; properties change one of them at a
 * time.
 */
#include "SceneNode_CCylinderCollider.h"

#include "SceneCommand.h"

namespace Vorn {

bool SceneNode_CCylinderCollider::parseNodeSpecificCommand(const StringList& tokens) {
  const SceneCommand cmd = SceneCommand::command(*this, tokens);
  if (cmd.is("setParams")) {
    // A wrong count returns before either field changes.
    if (!cmd.expectArgs(2, "(SceneNode_CCylinderCollider::parseSetParams) Token size mismatch: "))
      return false;
    Radius = cmd.number(0);
    Length = cmd.number(1);
    return true;
  }
  return reportUnknownCommand("SceneNode_CCylinderCollider", tokens);
}

void SceneNode_CCylinderCollider::saveNodeSpecificCommands(std::ostream& os,
                                                           const std::string& strGap) const {
  // Radius 0.1 and length 0.4 give (setParams 0.1 0.4).
  os << strGap << "(setParams " << Radius << " " << Length << ")\n";
}

void SceneNode_CCylinderCollider::getNodeSpecificProperties(StringList& names) const {
  names.insert(names.end(), {"Radius", "double", "Length", "double"});
}

bool SceneNode_CCylinderCollider::setNodeSpecificPropertyValue(const std::string& strName,
                                                               const StringList& values) {
  const SceneCommand prop = SceneCommand::property(*this, values);
  // Runs before the name is compared, so an unknown name with a wrong count fails here and not as
  // a missing property.
  if (!prop.expectArgs(
          1, "(SceneNode_CCylinderCollider::setNodeSpecificPropertyValue) Token size mismatch: "))
    return false;
  if (strName == "Radius")
    Radius = prop.number(0);
  else if (strName == "Length")
    Length = prop.number(0);
  else
    return reportNoSuchProperty("SceneNode_CCylinderCollider", strName);
  return true;
}

} // namespace Vorn
