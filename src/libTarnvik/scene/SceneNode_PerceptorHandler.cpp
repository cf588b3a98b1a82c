/*
 * Provides the marker base with a class name and a no-commands text.
 */
#include "SceneNode_PerceptorHandler.h"

namespace Vorn {

SceneNode_PerceptorHandler::SceneNode_PerceptorHandler()
    : SceneMarkerNode("SceneNode_PerceptorHandler", "; PerceptorHandler has no commands.") {}

} // namespace Vorn
