#ifndef VORN_SCENENODE_TOUCHPERCEPTORHANDLER_H
#define VORN_SCENENODE_TOUCHPERCEPTORHANDLER_H

#include "SceneContactHandler.h"
#include "SceneNode_PerceptorBase.h"

#include <string>

namespace Vorn {

// The contact parameters of a collider that also senses touch; (setContactSlip value) keeps
// the earlier Slip2.
class SceneNode_TouchPerceptorHandler : public SceneContactHandler<SceneNode_PerceptorBase> {
public:
  SceneNode_TouchPerceptorHandler();
  static bool supportsNodeType(const std::string& strType) {
    return strType == "TouchPerceptorHandler";
  }
};

} // namespace Vorn

#endif
