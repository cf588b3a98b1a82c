/*
 * Starts the contact handler base with its class name and SLIP2_UNKNOWN.
 */
#include "SceneNode_ContactJointHandler.h"

namespace Vorn {

SceneNode_ContactJointHandler::SceneNode_ContactJointHandler()
    : SceneContactHandler("SceneNode_ContactJointHandler", SLIP2_UNKNOWN) {}

} // namespace Vorn
