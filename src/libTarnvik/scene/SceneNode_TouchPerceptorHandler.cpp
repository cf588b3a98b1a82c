/*
 * Constructs the touch handler, choosing the contact base's SLIP2_KEPT mode.
 */
#include "SceneNode_TouchPerceptorHandler.h"

namespace Vorn {

SceneNode_TouchPerceptorHandler::SceneNode_TouchPerceptorHandler()
    : SceneContactHandler("SceneNode_TouchPerceptorHandler", SLIP2_KEPT) {}

} // namespace Vorn
