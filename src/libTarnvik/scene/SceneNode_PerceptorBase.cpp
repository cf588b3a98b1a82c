/*
 * Lets SceneNode read the name first, then passes it to any parent as the perceptor name.
 */
#include "SceneNode_PerceptorBase.h"

namespace Vorn {

bool SceneNode_PerceptorBase::parseName(const StringList& tokens) {
  if (!SceneNode::parseName(tokens))
    return false;
  if (Parent != nullptr)
    Parent->setJointPerceptorName(Name);
  return true;
}

} // namespace Vorn
