/*
 * Declares a collision volume held as just a radius and a length, with no materials.
 */
#ifndef VORN_SCENENODE_CCYLINDERCOLLIDER_H
#define VORN_SCENENODE_CCYLINDERCOLLIDER_H

#include "SceneNode.h"

#include <ostream>
#include <string>

namespace Vorn {

// A capped-cylinder collision volume.
class SceneNode_CCylinderCollider : public SceneNode {
public:
  static bool supportsNodeType(const std::string& strType) {
    // The type name has no SceneNode_ prefix and must match in case.
    return strType == "CCylinderCollider";
  }

  bool parseNodeSpecificCommand(const StringList& tokens) override;
  void saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const override;
  void getNodeSpecificProperties(StringList& names) const override;
  bool setNodeSpecificPropertyValue(const std::string& strName, const StringList& values) override;

  // Both sizes are zero until setParams or a property gives them.
  double Radius{0};
  double Length{0};
};

} // namespace Vorn

#endif
