/*
 * Constructs the marker base with a class name and a no-commands text.
 */
#include "SceneNode_HingeJointEffector.h"

namespace Vorn {

SceneNode_HingeJointEffector::SceneNode_HingeJointEffector()
    : SceneMarkerNode("SceneNode_HingeJointEffector", "; Hinge Joint Effector has no commands.") {}

} // namespace Vorn
