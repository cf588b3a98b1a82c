#ifndef VORN_SCENENODE_BEAMEFFECTOR_H
#define VORN_SCENENODE_BEAMEFFECTOR_H

#include "SceneMarkerNode.h"
#include "SceneNode_EffectorBase.h"

#include <string>

namespace Vorn {

// The effector that places the robot before kick-off.
class SceneNode_BeamEffector : public SceneMarkerNode<SceneNode_EffectorBase> {
public:
  SceneNode_BeamEffector();
  static bool supportsNodeType(const std::string& strType) { return strType == "BeamEffector"; }
};

} // namespace Vorn

#endif
