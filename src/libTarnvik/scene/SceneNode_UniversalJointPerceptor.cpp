/*
 * Constructs the universal joint perceptor by handing its class name and no-commands text to the
 * marker base.
 */
#include "SceneNode_UniversalJointPerceptor.h"

namespace Vorn {

SceneNode_UniversalJointPerceptor::SceneNode_UniversalJointPerceptor()
    : SceneMarkerNode("SceneNode_UniversalJointPerceptor",
                      "; Universal joint perceptor has no commands.") {}

} // namespace Vorn
