#ifndef VORN_SCENENODE_CONTACTJOINTHANDLER_H
#define VORN_SCENENODE_CONTACTJOINTHANDLER_H

#include "SceneContactHandler.h"
#include "SceneNode.h"

#include <string>

namespace Vorn {

// The contact parameters of a collider; (setContactSlip value) makes Slip2 unknown.
class SceneNode_ContactJointHandler : public SceneContactHandler<SceneNode> {
public:
  SceneNode_ContactJointHandler();
  static bool supportsNodeType(const std::string& strType) {
    return strType == "ContactJointHandler";
  }
};

} // namespace Vorn

#endif
