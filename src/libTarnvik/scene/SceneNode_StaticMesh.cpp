/*
 * Reads, saves and edits the name and scale of a static mesh. The scene commands "load" and
 * "setScale" fill the same inherited fields as the MeshName and Scale properties, and saving
 * writes both commands back.
 */
#include "SceneNode_StaticMesh.h"

#include "SceneCommand.h"

namespace Vorn {

bool SceneNode_StaticMesh::parseNodeSpecificCommand(const StringList& tokens) {
  const SceneCommand cmd = SceneCommand::command(*this, tokens);
  if (cmd.is("load"))
    return cmd.storeText(MeshName, "(SceneNode_StaticMesh::parseLoadMesh) Token size mismatch: ");
  if (cmd.is("setScale"))
    return cmd.storeVector(Scale, "(SceneNode_StaticMesh::parseSetScale) Token size mismatch: ");
  return reportUnknownCommand("SceneNode_StaticMesh", tokens);
}

void SceneNode_StaticMesh::saveNodeSpecificCommands(std::ostream& os,
                                                    const std::string& strGap) const {
  // The scale is written without a test against a default, unlike the vectors of a transform, so
  // it appears for each saved mesh.
  saveVector(os, strGap, "setScale", Scale);
  os << strGap << "(load '" << MeshName << "')\n";
}

void SceneNode_StaticMesh::getNodeSpecificProperties(StringList& names) const {
  names.insert(names.end(), {"Scale", "VecPosition", "MeshName", "string"});
}

bool SceneNode_StaticMesh::setNodeSpecificPropertyValue(const std::string& strName,
                                                        const StringList& values) {
  const SceneCommand prop = SceneCommand::property(*this, values);
  if (strName == "MeshName") {
    // The count is checked before the name is stored, so a refused edit leaves the old mesh name
    // in place.
    if (!prop.expectArgs(
            1, "(SceneNode_StaticMesh::setNodeSpecificPropertyValue MeshName) values.size != 1",
            false))
      return false;
    MeshName = prop.rawText(0);
    return true;
  }
  if (strName == "Scale")
    return prop.storeVector(
        Scale,
        "(SceneNode_StaticMesh::setNodeSpecificPropertyValue scale) values size mismatch : ");
  return reportNoSuchProperty("SceneNode_StaticMesh", strName);
}

} // namespace Vorn
