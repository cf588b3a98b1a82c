/*
 * Declares a node holding two drag numbers that commands fill and saving writes out.
 */
#ifndef VORN_SCENENODE_DRAGCONTROLLER_H
#define VORN_SCENENODE_DRAGCONTROLLER_H

#include "SceneNode.h"

#include <ostream>
#include <string>

namespace Vorn {

// The air drag of a body.
class SceneNode_DragController : public SceneNode {
public:
  static bool supportsNodeType(const std::string& strType) { return strType == "DragController"; }

  bool parseNodeSpecificCommand(const StringList& tokens) override;
  void saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const override;
  void getNodeSpecificProperties(StringList& names) const override;
  // Refuses every name; the values are not looked at.
  bool setNodeSpecificPropertyValue(const std::string& strName, const StringList& values) override;

  // Both drags start at zero and are saved even then.
  double AngularDrag{0};
  double LinearDrag{0};
};

} // namespace Vorn

#endif
