/*
 * Constructs the universal joint effector by handing its class name and no-commands text to the
 * marker base.
 */
#include "SceneNode_UniversalJointEffector.h"

namespace Vorn {

SceneNode_UniversalJointEffector::SceneNode_UniversalJointEffector()
    : SceneMarkerNode("SceneNode_UniversalJointEffector",
                      "; universal joint effector has no commands.") {}

} // namespace Vorn
