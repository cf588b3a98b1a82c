#ifndef VORN_SCENENODE_PERCEPTORBASE_H
#define VORN_SCENENODE_PERCEPTORBASE_H

#include "SceneNode.h"

namespace Vorn {

// A perceptor: its setName also gives a parent joint the name under which the simulator
// reports the joint's angle.
class SceneNode_PerceptorBase : public SceneNode {
public:
  bool parseName(const StringList& tokens) override;
};

} // namespace Vorn

#endif
