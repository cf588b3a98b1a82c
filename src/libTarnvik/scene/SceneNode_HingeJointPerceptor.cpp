/*
 * Constructs the marker base from its class name and a no-commands text.
 */
#include "SceneNode_HingeJointPerceptor.h"

namespace Vorn {

SceneNode_HingeJointPerceptor::SceneNode_HingeJointPerceptor()
    : SceneMarkerNode("SceneNode_HingeJointPerceptor", "; Hinge jont perceptor has no commands.") {}

} // namespace Vorn
