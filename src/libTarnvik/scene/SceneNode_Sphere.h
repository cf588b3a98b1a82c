/*
 * Declares a drawable sphere node whose size and materials come from scene commands or named
 * properties.
 */
#ifndef VORN_SCENENODE_SPHERE_H
#define VORN_SCENENODE_SPHERE_H

#include "SceneNode.h"
#include "parse/StringList.h"

#include <ostream>
#include <string>

namespace Vorn {

// A sphere shape for drawing.
class SceneNode_Sphere : public SceneNode {
public:
  static bool supportsNodeType(const std::string& strType) { return strType == "Sphere"; }

  bool parseNodeSpecificCommand(const StringList& tokens) override;
  void saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const override;
  void getNodeSpecificProperties(StringList& names) const override;
  bool setNodeSpecificPropertyValue(const std::string& strName, const StringList& values) override;
  void updateGraphicsInternal() override {}

  // Stays 1 when the scene gives no setRadius.
  double Radius{1};
  // Each setMaterial command or property edit replaces the whole list instead of adding to it.
  StringList Materials;
};

} // namespace Vorn

#endif
