#ifndef VORN_SCENEMESHNODE_H
#define VORN_SCENEMESHNODE_H

#include "SceneNode.h"
#include "math/VecPosition.h"

#include <ostream>
#include <string>

namespace Vorn {

// The shape of the two mesh node types: a mesh file and a scale, with the same commands,
// saved lines and properties; each type reports under its own class name.
class SceneMeshNode : public SceneNode {
public:
  bool parseNodeSpecificCommand(const StringList& tokens) override;
  void saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const override;
  void getNodeSpecificProperties(StringList& names) const override;
  bool setNodeSpecificPropertyValue(const std::string& strName, const StringList& values) override;
  void updateGraphicsInternal() override {}

  std::string MeshName;
  VecPosition Scale{1, 1, 1};

protected:
  explicit SceneMeshNode(const char* strClass) : m_Class(strClass) {}

private:
  std::string where(const char* strOperation) const;

  const char* m_Class;
};

} // namespace Vorn

#endif
