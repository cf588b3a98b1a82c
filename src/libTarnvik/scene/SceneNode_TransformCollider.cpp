/*
 * Constructs the transform collider from its class name and no-commands text.
 */
#include "SceneNode_TransformCollider.h"

namespace Vorn {

SceneNode_TransformCollider::SceneNode_TransformCollider()
    : SceneMarkerNode("SceneNode_TransformCollider", "; TansformCollider has no commands.") {}

} // namespace Vorn
