#ifndef VORN_SCENENODE_TRANSFORM_H
#define VORN_SCENENODE_TRANSFORM_H

#include "SceneNode.h"
#include "math/VecPosition.h"

#include <ostream>
#include <string>

namespace Vorn {

// A placement of its subtree: a translation and Euler angles in degrees.
class SceneNode_Transform : public SceneNode {
public:
  static bool supportsNodeType(const std::string& strType) { return strType == "Transform"; }

  bool parseNodeSpecificCommand(const StringList& tokens) override;
  void saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const override;
  void getNodeSpecificProperties(StringList& names) const override;
  bool setNodeSpecificPropertyValue(const std::string& strName, const StringList& values) override;
  void updateGraphicsInternal() override {}

  VecPosition Translation{0, 0, 0};
  VecPosition Rotation{0, 0, 0};

protected:
  // Whether the transform's own handler knows the word.
  static bool isTransformCommand(const std::string& strWord);
};

} // namespace Vorn

#endif
