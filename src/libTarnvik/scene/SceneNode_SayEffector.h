/*
 * Declares the node type chosen by the word "SayEffector", a marker over the effector base with no
 * fields of its own.
 */
#ifndef VORN_SCENENODE_SAYEFFECTOR_H
#define VORN_SCENENODE_SAYEFFECTOR_H

#include "SceneMarkerNode.h"
#include "SceneNode_EffectorBase.h"

#include <string>

namespace Vorn {

// The effector that says messages.
class SceneNode_SayEffector : public SceneMarkerNode<SceneNode_EffectorBase> {
public:
  SceneNode_SayEffector();
  static bool supportsNodeType(const std::string& strType) { return strType == "SayEffector"; }
};

} // namespace Vorn

#endif
