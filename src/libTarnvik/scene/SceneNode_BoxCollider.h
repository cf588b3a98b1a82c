/*
 * Declares a box collider with its size, placement and exception lists as public fields.
 */
#ifndef VORN_SCENENODE_BOXCOLLIDER_H
#define VORN_SCENENODE_BOXCOLLIDER_H

#include "SceneNode.h"
#include "math/VecPosition.h"
#include "parse/StringList.h"

#include <ostream>
#include <string>
#include <vector>

namespace Vorn {

// A box-shaped collision volume with the colliders it must not collide with.
class SceneNode_BoxCollider : public SceneNode {
public:
  static bool supportsNodeType(const std::string& strType) { return strType == "BoxCollider"; }

  bool parseNodeSpecificCommand(const StringList& tokens) override;
  void saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const override;
  void getNodeSpecificProperties(StringList& names) const override;
  bool setNodeSpecificPropertyValue(const std::string& strName, const StringList& values) override;

  // Must stay the same length as ExceptionsEnabled, which is indexed alongside it when saving.
  StringList ColliderExceptions;
  // Entry i is the flag given with ColliderExceptions[i], saved as 1 or 0.
  std::vector<bool> ExceptionsEnabled;
  VecPosition Extents{0, 0, 0};
  // While this or LocalRotation is zero, saving writes no line for it.
  VecPosition LocalPosition{0, 0, 0};
  VecPosition LocalRotation{0, 0, 0};
};

} // namespace Vorn

#endif
