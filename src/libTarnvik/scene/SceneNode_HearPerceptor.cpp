/*
 * Tells the marker base its class name and no-commands text.
 */
#include "SceneNode_HearPerceptor.h"

namespace Vorn {

SceneNode_HearPerceptor::SceneNode_HearPerceptor()
    : SceneMarkerNode("SceneNode_HearPerceptor", "; HearPerceptor has no commands.") {}

} // namespace Vorn
