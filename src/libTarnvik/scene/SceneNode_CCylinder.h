/*
 * Declares a drawable capped cylinder that keeps its sizes and materials in public fields.
 */
#ifndef VORN_SCENENODE_CCYLINDER_H
#define VORN_SCENENODE_CCYLINDER_H

#include "SceneNode.h"
#include "parse/StringList.h"

#include <ostream>
#include <string>

namespace Vorn {

// A capped cylinder shape for drawing.
class SceneNode_CCylinder : public SceneNode {
public:
  static bool supportsNodeType(const std::string& strType) { return strType == "CCylinder"; }

  bool parseNodeSpecificCommand(const StringList& tokens) override;
  void saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const override;
  void getNodeSpecificProperties(StringList& names) const override;
  bool setNodeSpecificPropertyValue(const std::string& strName, const StringList& values) override;
  // Does nothing, so this node adds no work to a graphics update.
  void updateGraphicsInternal() override {}

  StringList Materials;
  // Radius and Length start at 1, where the collider's start at 0.
  double Radius{1};
  double Length{1};
};

} // namespace Vorn

#endif
