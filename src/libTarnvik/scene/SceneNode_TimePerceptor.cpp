/*
 * Constructs the time perceptor from its class name and no-commands text.
 */
#include "SceneNode_TimePerceptor.h"

namespace Vorn {

SceneNode_TimePerceptor::SceneNode_TimePerceptor()
    : SceneMarkerNode("SceneNode_TimePerceptor", "; TimePerceptor has no commands.") {}

} // namespace Vorn
