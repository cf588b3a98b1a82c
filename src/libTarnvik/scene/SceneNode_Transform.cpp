/*
 * Reads, saves and edits a translation and a rotation. Scene commands and named properties fill
 * the same two vectors, though under different names, and saving writes only those that are not
 * zero.
 */
#include "SceneNode_Transform.h"

#include "SceneCommand.h"

namespace Vorn {

bool SceneNode_Transform::isTransformCommand(const std::string& strWord) {
  // This list mirrors the words handled in parseNodeSpecificCommand, so a command added to one
  // belongs in the other too.
  return strWord == "setLocalPos" || strWord == "setLocalRotation";
}

bool SceneNode_Transform::parseNodeSpecificCommand(const StringList& tokens) {
  const SceneCommand cmd = SceneCommand::command(*this, tokens);
  if (cmd.is("setLocalPos"))
    return cmd.storeVector(Translation,
                           "(SceneNode_Transform::parseSetLocalPos) Token size mismatch: ");
  if (cmd.is("setLocalRotation"))
    return cmd.storeVector(Rotation,
                           "(SceneNode_Transform::parseSetLocalRotation) Token size mismatch: ");
  return reportUnknownCommand("SceneNode_Transform", tokens);
}

void SceneNode_Transform::saveNodeSpecificCommands(std::ostream& os,
                                                   const std::string& strGap) const {
  // Zero is the default of both vectors, so a transform that moves and turns nothing saves no
  // commands, and loading that into a new node gives the same placement.
  if (Translation != 0.0)
    saveVector(os, strGap, "setLocalPos", Translation);
  if (Rotation != 0.0)
    saveVector(os, strGap, "setLocalRotation", Rotation);
}

void SceneNode_Transform::getNodeSpecificProperties(StringList& names) const {
  // The property names differ from the fields: DefaultPosition stands for Translation and
  // DefaultRotation for Rotation.
  names.insert(names.end(), {"DefaultPosition", "VecPosition", "DefaultRotation", "VecRotation"});
}

bool SceneNode_Transform::setNodeSpecificPropertyValue(const std::string& strName,
                                                       const StringList& values) {
  // The name only picks the field, and one store below serves both. An unknown name returns early,
  // so the pointer is set by the time it is used.
  VecPosition* target = nullptr;
  if (strName == "DefaultPosition")
    target = &Translation;
  else if (strName == "DefaultRotation")
    target = &Rotation;
  else
    return reportNoSuchProperty("SceneNode_Transform", strName);
  // Three values are read, so fewer are refused like every other vector property.
  return SceneCommand::property(*this, values)
      .storeVector(*target, "(SceneNode_Transform::setNodeSpecificPropertyValue " + strName +
                                ") Token size mismatch: ");
}

} // namespace Vorn
