/*
 * Constructs the scene root and gives it a fixed type name.
 */
#include "SceneNode_Root.h"

namespace Vorn {

SceneNode_Root::SceneNode_Root()
    : SceneMarkerNode("SceneNode_Root", "; space node has no commands.") {
  Type = "SceneNode_Root";
}

} // namespace Vorn
