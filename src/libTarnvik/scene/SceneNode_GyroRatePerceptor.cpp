/*
 * Fills in the class name and no-commands text of the marker base.
 */
#include "SceneNode_GyroRatePerceptor.h"

namespace Vorn {

SceneNode_GyroRatePerceptor::SceneNode_GyroRatePerceptor()
    : SceneMarkerNode("SceneNode_GyroRatePerceptor", "; GyroRatePerceptor has no commands.") {}

} // namespace Vorn
