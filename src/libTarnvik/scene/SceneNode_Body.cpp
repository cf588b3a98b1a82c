/*
 * Reads a body's mass and shape from scene commands, writes them back and sets them by property
 * name. Every set command stores into the same three fields, Mass, Extents and BodyType, through
 * parseSetBox or parseRound. BodyType holds the command's name without its leading "set", and
 * saving relies on that to rebuild the command.
 */
#include "SceneNode_Body.h"

#include "SceneCommand.h"

#include <iostream>

namespace Vorn {

bool SceneNode_Body::parseNodeSpecificCommand(const StringList& tokens) {
  const SceneCommand cmd = SceneCommand::command(*this, tokens);
  if (cmd.is("setBox") || cmd.is("setBoxTotal"))
    return parseSetBox(tokens, cmd.is("setBox") ? "Box" : "BoxTotal");
  if (cmd.is("setSphere"))
    return parseRound(tokens, "Sphere", {3},
                      "(SceneNode_Body::parseSetSphere) Token size mismatch: ", 1);
  if (cmd.is("setSphereTotal"))
    return parseRound(tokens, "SphereTotal", {3, 9},
                      "(SceneNode_Body::parseSetSphereTotal) Token size mismatch: ", 1);
  if (cmd.is("setCappedCylinderTotal"))
    return parseRound(tokens, "CappedCylinderTotal", {4},
                      "(SceneNode_Body::parseSetCCylinderTotal) Token size mismatch:", 2);
  if (cmd.is("addBox"))
    return true;
  return reportUnknownCommand("SceneNode_Body", tokens);
}

// Checks for four arguments before storing, so a refused command leaves the body unchanged.
// Argument 0 is the mass and 1 to 3 are the extents.
bool SceneNode_Body::parseSetBox(const StringList& tokens, const std::string& strBodyType) {
  const SceneCommand cmd = SceneCommand::command(*this, tokens);
  if (!cmd.expectArgs(4, "(SceneNode_Body::parseSetBox) Token size mismatch: "))
    return false;
  BodyType = strBodyType;
  Mass = cmd.number(0);
  Extents = cmd.vector(1);
  return true;
}

// iShapeValues decides how many shape numbers are kept: setCappedCylinderTotal passes 2 and fills
// x and y, while setSphereTotal passes 1 and fills x. The other components of Extents keep their
// former values.
bool SceneNode_Body::parseRound(const StringList& tokens, const std::string& strBodyType,
                                std::initializer_list<std::size_t> counts,
                                const std::string& strMessage, int iShapeValues) {
  const SceneCommand cmd = SceneCommand::command(*this, tokens);
  if (!cmd.expectCount(counts, strMessage))
    return false;
  BodyType = strBodyType;
  Mass = cmd.number(0);
  Extents.setX(cmd.number(1));
  if (iShapeValues > 1)
    Extents.setY(cmd.number(2));
  return true;
}

void SceneNode_Body::saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const {
  // With BodyType Sphere, Mass 2 and an x extent of 0.5 this writes (setSphere 2 0.5).
  os << strGap << "(set" << BodyType << " " << Mass << " ";
  if (BodyType == "Box" || BodyType == "BoxTotal")
    os << Extents.getX() << " " << Extents.getY() << " " << Extents.getZ();
  else if (BodyType == "Sphere" || BodyType == "SphereTotal")
    os << Extents.getX();
  else if (BodyType == "CappedCylinderTotal")
    os << Extents.getX() << " " << Extents.getY();
  os << ")\n";
}

void SceneNode_Body::getNodeSpecificProperties(StringList& names) const {
  names.insert(names.end(), {"Mass", "double", "Extents", "VecPosition", "BodyType", "string"});
}

bool SceneNode_Body::setNodeSpecificPropertyValue(const std::string& strName,
                                                  const StringList& values) {
  const SceneCommand prop = SceneCommand::property(*this, values);
  if (strName == "Extents")
    return prop.storeVector(
        Extents, "(SceneNode_Body::setNodeSpecificPropertyValue Extents) Token size mismatch",
        false);
  // Unknown names stop here, so the final else can only mean BodyType.
  if (strName != "Mass" && strName != "BodyType")
    return reportNoSuchProperty("SceneNode_Body", strName);
  // Both branches below read the first value, so there must be one; later values are not read.
  if (values.empty()) {
    std::cerr << "(SceneNode_Body::setNodeSpecificPropertyValue " << strName << ") no values\n";
    return false;
  }
  if (strName == "Mass")
    Mass = prop.number(0);
  else
    BodyType = prop.text(0);
  return true;
}

} // namespace Vorn
