#ifndef VORN_SCENENODE_EFFECTORBASE_H
#define VORN_SCENENODE_EFFECTORBASE_H

#include "SceneNode.h"

namespace Vorn {

// An effector: its setName also gives a parent joint the name under which the simulator
// accepts the joint's speed commands.
class SceneNode_EffectorBase : public SceneNode {
public:
  bool parseName(const StringList& tokens) override;
};

} // namespace Vorn

#endif
