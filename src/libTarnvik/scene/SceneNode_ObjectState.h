/*
 * Declares a node whose single field, ID, is reached both by a command and by a property.
 */
#ifndef VORN_SCENENODE_OBJECTSTATE_H
#define VORN_SCENENODE_OBJECTSTATE_H

#include "SceneNode.h"

#include <ostream>
#include <string>

namespace Vorn {

// The identity the simulator reports for the robot.
class SceneNode_ObjectState : public SceneNode {
public:
  static bool supportsNodeType(const std::string& strType) { return strType == "ObjectState"; }

  bool parseNodeSpecificCommand(const StringList& tokens) override;
  void saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const override;
  void getNodeSpecificProperties(StringList& names) const override;
  bool setNodeSpecificPropertyValue(const std::string& strName, const StringList& values) override;

  // Empty until set. It is text, so an ID such as 007 keeps its zeros.
  std::string ID;
};

} // namespace Vorn

#endif
