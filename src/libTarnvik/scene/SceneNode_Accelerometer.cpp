/*
 * Builds the accelerometer node by passing two fixed texts to its marker base.
 */
#include "SceneNode_Accelerometer.h"

namespace Vorn {

SceneNode_Accelerometer::SceneNode_Accelerometer()
    : SceneMarkerNode("SceneNode_Accelerometer", "; Accelerometer has no commands.") {}

} // namespace Vorn
