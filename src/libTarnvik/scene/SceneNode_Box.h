/*
 * Declares a drawable box whose extents and materials are kept as public fields, filled by
 * commands or properties.
 */
#ifndef VORN_SCENENODE_BOX_H
#define VORN_SCENENODE_BOX_H

#include "SceneNode.h"
#include "math/VecPosition.h"
#include "parse/StringList.h"

#include <ostream>
#include <string>

namespace Vorn {

// A box shape for drawing.
class SceneNode_Box : public SceneNode {
public:
  static bool supportsNodeType(const std::string& strType) { return strType == "Box"; }

  bool parseNodeSpecificCommand(const StringList& tokens) override;
  void saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const override;
  void getNodeSpecificProperties(StringList& names) const override;
  bool setNodeSpecificPropertyValue(const std::string& strName, const StringList& values) override;
  // This node has nothing of its own to do on a graphics update.
  void updateGraphicsInternal() override {}

  // Starts at 1 in each component, unlike the box collider's zeros.
  VecPosition Extents{1, 1, 1};
  StringList Materials;
};

} // namespace Vorn

#endif
