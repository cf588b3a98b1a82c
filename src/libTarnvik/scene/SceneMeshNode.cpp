/*
 * Reads, saves and edits a mesh name and a scale for node types that differ in the class name they
 * report. Commands and property values are both wrapped in a SceneCommand, which stores into the
 * two members, and saving writes the same two command words that parsing accepts.
 */
#include "SceneMeshNode.h"

#include "SceneCommand.h"

namespace Vorn {

// The parenthesis is left open on purpose: callers close it, some after adding a detail such as "
// MeshName)".
std::string SceneMeshNode::where(const char* strOperation) const {
  return "(" + std::string(m_Class) + "::" + strOperation;
}

bool SceneMeshNode::parseNodeSpecificCommand(const StringList& tokens) {
  const SceneCommand cmd = SceneCommand::command(*this, tokens);
  if (cmd.is("load"))
    return cmd.storeText(MeshName, where("parseLoadMesh") + ") Token size mismatch: ");
  if (cmd.is("setScale"))
    return cmd.storeVector(Scale, where("parseSetScale") + ") Token size mismatch: ");
  return reportUnknownCommand(m_Class, tokens);
}

void SceneMeshNode::saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const {
  saveVector(os, strGap, "setScale", Scale);
  os << strGap << "(load '" << MeshName << "')\n";
}

void SceneMeshNode::getNodeSpecificProperties(StringList& names) const {
  names.insert(names.end(), {"Scale", "VecPosition", "MeshName", "string"});
}

bool SceneMeshNode::setNodeSpecificPropertyValue(const std::string& strName,
                                                 const StringList& values) {
  const SceneCommand prop = SceneCommand::property(*this, values);
  const std::string strWhere = where("setNodeSpecificPropertyValue");
  if (strName == "MeshName") {
    // The count is checked before rawText(0) is read, so a wrong count leaves MeshName unchanged.
    if (!prop.expectArgs(1, strWhere + " MeshName) values.size != 1", false))
      return false;
    MeshName = prop.rawText(0);
    return true;
  }
  if (strName == "Scale")
    return prop.storeVector(Scale, strWhere + " scale) values size mismatch : ");
  return reportNoSuchProperty(m_Class, strName);
}

} // namespace Vorn
