/*
 * Lets SceneNode read the name first, then passes it to any parent as the effector name.
 */
#include "SceneNode_EffectorBase.h"

namespace Vorn {

bool SceneNode_EffectorBase::parseName(const StringList& tokens) {
  if (!SceneNode::parseName(tokens))
    return false;
  if (Parent != nullptr)
    Parent->setJointEffectorName(Name);
  return true;
}

} // namespace Vorn
