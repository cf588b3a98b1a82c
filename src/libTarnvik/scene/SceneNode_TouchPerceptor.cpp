/*
 * Constructs the touch perceptor from its class name and no-commands text.
 */
#include "SceneNode_TouchPerceptor.h"

namespace Vorn {

SceneNode_TouchPerceptor::SceneNode_TouchPerceptor()
    : SceneMarkerNode("SceneNode_TouchPerceptor", "; TouchPerceptor has no commands.") {}

} // namespace Vorn
