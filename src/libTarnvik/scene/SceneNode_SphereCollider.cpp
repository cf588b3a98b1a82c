/*
 * Reads, saves and edits a collision sphere, made of a radius and a local position. Both can be
 * set by scene command or by property name, and saving uses the same command words that the parser
 * accepts.
 */
#include "SceneNode_SphereCollider.h"

#include "SceneCommand.h"

namespace Vorn {

bool SceneNode_SphereCollider::parseNodeSpecificCommand(const StringList& tokens) {
  const SceneCommand cmd = SceneCommand::command(*this, tokens);
  if (cmd.is("setRadius"))
    return cmd.storeNumber(Radius,
                           "(SceneNode_SphereCollider::parseRadius) unpredicted number of tokens:");
  if (cmd.is("setLocalPosition"))
    // The box collider's text, as the simulator's own tools print it.
    return cmd.storeVector(LocalPosition,
                           "(SceneNode_BoxCollider::parseSetLocalPos) Insufficient tokens: ");
  return reportUnknownCommand("SceneNode_SphereCollider", tokens);
}

void SceneNode_SphereCollider::saveNodeSpecificCommands(std::ostream& os,
                                                        const std::string& strGap) const {
  os << strGap << "(setRadius " << Radius << ")\n";
  // A position equal to zero is left out. Zero is also the field's default, so a new node that
  // loads the saved text still ends up with the same position.
  if (LocalPosition != 0.0)
    saveVector(os, strGap, "setLocalPosition", LocalPosition);
}

void SceneNode_SphereCollider::getNodeSpecificProperties(StringList& names) const {
  // Each property is a name followed by its type, and the names must match those tested in
  // setNodeSpecificPropertyValue.
  names.insert(names.end(), {"Radius", "double", "LocalPosition", "VecPosition"});
}

bool SceneNode_SphereCollider::setNodeSpecificPropertyValue(const std::string& strName,
                                                            const StringList& values) {
  const SceneCommand prop = SceneCommand::property(*this, values);
  if (strName == "Radius")
    return prop.storeNumber(
        Radius, "(SceneNode_SphereCollider::setNodeSpecificPropertyValue Extents) Token size "
                "mismatch: ");
  if (strName == "LocalPosition")
    return prop.storeVector(LocalPosition,
                            "(SceneNode_SphereCollider::setNodeSpecificPropertyValue "
                            "LocalPosition) Token size mismatch: ");
  return reportNoSuchProperty("SceneNode_SphereCollider", strName);
}

} // namespace Vorn
