#ifndef VORN_SCENENODE_SPACE_H
#define VORN_SCENENODE_SPACE_H

#include "SceneNode.h"

#include <ostream>
#include <string>

namespace Vorn {

// A collision space: the robot's bodies do not collide with each other when disabled.
class SceneNode_Space : public SceneNode {
public:
  static bool supportsNodeType(const std::string& strType) { return strType == "Space"; }

  bool parseNodeSpecificCommand(const StringList& tokens) override;
  void saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const override;
  void getNodeSpecificProperties(StringList& names) const override;
  bool setNodeSpecificPropertyValue(const std::string& strName, const StringList& values) override;

  bool DisableInnerCollision{false};
};

} // namespace Vorn

#endif
