#ifndef VORN_SCENENODE_FORCERESISTANCEPERCEPTOR_H
#define VORN_SCENENODE_FORCERESISTANCEPERCEPTOR_H

#include "SceneMarkerNode.h"
#include "SceneNode_PerceptorBase.h"
#include "math/VecPosition.h"

#include <string>

namespace Vorn {

// A foot-force sensor; the world model stores its latest centre and force here.
class SceneNode_ForceResistancePerceptor : public SceneMarkerNode<SceneNode_PerceptorBase> {
public:
  SceneNode_ForceResistancePerceptor();
  static bool supportsNodeType(const std::string& strType) {
    return strType == "ForceResistancePerceptor";
  }

  VecPosition Center;
  VecPosition Force;
};

typedef SceneNode_ForceResistancePerceptor FRP;

} // namespace Vorn

#endif
