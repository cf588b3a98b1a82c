/*
 * Holds what the vision sensors share: taking a global pose and starting the physics update from
 * it, and reading and writing the three sense flags. The flags belong to the derived classes,
 * which pass them in, so the helpers here keep no flag state.
 */
#include "SceneNode_VisionPerceptorBase.h"

#include "SceneCommand.h"

#include <iostream>

namespace Vorn {

void SceneNode_VisionPerceptorBase::updateSceneTransformations(const VecPosition& position,
                                                               const Quaternion& orientation) {
  GlobalPosition = position;
  GlobalOrientation = orientation;
  if (Parent == nullptr) {
    std::cerr << "(SceneNode_VisionPerceptorBase::updateSceneTransformations) No parent node, "
                 "not updating.\n";
    return;
  }
  // The pose has to be stored before this call, because this node is the anchor from which the
  // tree is placed.
  updatePhysics(this);
}

bool SceneNode_VisionPerceptorBase::parseSenseFlag(const StringList& tokens,
                                                   const std::string& strClass, bool& handled,
                                                   bool& staticSenseAxis, bool& senseMyPos,
                                                   bool& addNoise) const {
  const SceneCommand cmd = SceneCommand::command(*this, tokens);
  const std::string strPrefix = "(" + strClass + "::";
  // Set in advance so that each match can return directly. A flag command with a wrong argument
  // count therefore still counts as handled, and only a word that matches nothing resets it.
  handled = true;
  if (cmd.is("setSenseMyPos"))
    return cmd.storeFlag(senseMyPos, strPrefix + "parseSetSenseMyPos) Token size mismatch: ");
  if (cmd.is("setStaticSenseAxis"))
    return cmd.storeFlag(staticSenseAxis,
                         strPrefix + "parseSetStaticSenseAxis) Token size mismatch: ");
  if (cmd.is("addNoise"))
    return cmd.storeFlag(addNoise, strPrefix + "parseAddNoise) Token size mismatch: ");
  handled = false;
  return false;
}

void SceneNode_VisionPerceptorBase::saveSenseFlags(std::ostream& os, const std::string& strGap,
                                                   bool staticSenseAxis, bool senseMyPos,
                                                   bool addNoise) {
  // These words must stay the ones that parseSenseFlag accepts, or saved scenes would not load.
  os << strGap << "(setStaticSenseAxis " << trueFalse(staticSenseAxis) << ")\n";
  os << strGap << "(setSenseMyPos " << trueFalse(senseMyPos) << ")\n";
  os << strGap << "(addNoise " << trueFalse(addNoise) << ")\n";
}

} // namespace Vorn
