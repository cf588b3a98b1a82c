#ifndef VORN_SCENENODE_SINGLEMATNODE_H
#define VORN_SCENENODE_SINGLEMATNODE_H

#include "SceneNode.h"
#include "math/VecPosition.h"

#include <ostream>
#include <string>

namespace Vorn {

// A mesh drawn with a single material.
class SceneNode_SingleMatNode : public SceneNode {
public:
  static bool supportsNodeType(const std::string& strType) { return strType == "SingleMatNode"; }

  bool parseNodeSpecificCommand(const StringList& tokens) override;
  void saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const override;
  void getNodeSpecificProperties(StringList& names) const override;
  bool setNodeSpecificPropertyValue(const std::string& strName, const StringList& values) override;
  void updateGraphicsInternal() override {}

  std::string MeshName;
  VecPosition Scale{1, 1, 1};
};

} // namespace Vorn

#endif
