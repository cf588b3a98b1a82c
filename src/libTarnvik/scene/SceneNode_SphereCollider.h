/*
 * Declares a collision sphere node that is set up by scene commands or named properties.
 */
#ifndef VORN_SCENENODE_SPHERECOLLIDER_H
#define VORN_SCENENODE_SPHERECOLLIDER_H

#include "SceneNode.h"
#include "math/VecPosition.h"

#include <ostream>
#include <string>

namespace Vorn {

// A sphere-shaped collision volume.
class SceneNode_SphereCollider : public SceneNode {
public:
  static bool supportsNodeType(const std::string& strType) { return strType == "SphereCollider"; }

  bool parseNodeSpecificCommand(const StringList& tokens) override;
  void saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const override;
  void getNodeSpecificProperties(StringList& names) const override;
  bool setNodeSpecificPropertyValue(const std::string& strName, const StringList& values) override;

  // Starts at 0, unlike the drawn sphere, whose radius starts at 1.
  double Radius{0};
  // This default must stay zero, because saving leaves out a zero position and relies on it when
  // the text is loaded again.
  VecPosition LocalPosition{0, 0, 0};
};

} // namespace Vorn

#endif
