/*
 * Reads a collision box, its local offset and rotation and its named exceptions from commands, and
 * writes them back. The three vectors can also be set as properties; the exceptions have no
 * property. Each exception is a name and a flag held at the same index of two lists.
 */
#include "SceneNode_BoxCollider.h"

#include "SceneCommand.h"

namespace Vorn {

bool SceneNode_BoxCollider::parseNodeSpecificCommand(const StringList& tokens) {
  const SceneCommand cmd = SceneCommand::command(*this, tokens);
  if (cmd.is("setBoxLengths"))
    return cmd.storeVector(Extents,
                           "(SceneNode_BoxCollider::parseExtents) unpredicted number of tokens:");
  if (cmd.is("setLocalPosition"))
    return cmd.storeVector(LocalPosition,
                           "(SceneNode_BoxCollider::parseSetLocalPos) Insufficient tokens: ");
  if (cmd.is("setRotation"))
    return cmd.storeVector(LocalRotation,
                           "(SceneNode_BoxCollider::parseSetLocalRotation) Token size mismatch: ");
  if (cmd.is("addNotCollideWithColliderName")) {
    if (!cmd.expectArgs(
            2, "(SceneNode_BoxCollider::parseAddNotWillColliderName) Token size mismatch", false))
      return false;
    // The two pushes belong together, since saving pairs the lists by index. A repeated name adds
    // another entry.
    ColliderExceptions.push_back(cmd.text(0));
    ExceptionsEnabled.push_back(cmd.flag(1));
    return true;
  }
  return reportUnknownCommand("SceneNode_BoxCollider", tokens);
}

void SceneNode_BoxCollider::saveNodeSpecificCommands(std::ostream& os,
                                                     const std::string& strGap) const {
  saveVector(os, strGap, "setBoxLengths", Extents);
  // A zero offset or rotation is left out, matching the zero a new node starts with.
  if (LocalPosition != 0.0)
    saveVector(os, strGap, "setLocalPosition", LocalPosition);
  if (LocalRotation != 0.0)
    saveVector(os, strGap, "setRotation", LocalRotation);
  // The name wall with a true flag gives (addNotCollideWithColliderName wall 1).
  for (std::size_t i = 0; i < ColliderExceptions.size(); ++i)
    os << strGap << "(addNotCollideWithColliderName " << ColliderExceptions[i] << " "
       << (ExceptionsEnabled[i] ? 1 : 0) << ")\n";
}

void SceneNode_BoxCollider::getNodeSpecificProperties(StringList& names) const {
  names.insert(names.end(), {"Extents", "VecPosition", "LocalPosition", "VecPosition",
                             "LocalRotation", "VecPosition"});
}

bool SceneNode_BoxCollider::setNodeSpecificPropertyValue(const std::string& strName,
                                                         const StringList& values) {
  const SceneCommand prop = SceneCommand::property(*this, values);
  // All three properties are vectors, so one count check serves them; it runs before the name is
  // looked at.
  if (!prop.expectArgs(
          3, "(SceneNode_BoxCollider::setNodeSpecificPropertyValue Extents) Token size mismatch: "))
    return false;
  if (strName == "Extents")
    Extents = prop.vector(0);
  else if (strName == "LocalPosition")
    LocalPosition = prop.vector(0);
  else if (strName == "LocalRotation")
    LocalRotation = prop.vector(0);
  else
    return reportNoSuchProperty("SceneNode_BoxCollider", strName);
  return true;
}

} // namespace Vorn
