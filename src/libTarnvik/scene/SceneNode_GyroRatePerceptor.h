#ifndef VORN_SCENENODE_GYRORATEPERCEPTOR_H
#define VORN_SCENENODE_GYRORATEPERCEPTOR_H

#include "SceneMarkerNode.h"
#include "SceneNode_PerceptorBase.h"
#include "math/VecPosition.h"

#include <string>

namespace Vorn {

// A gyroscope; the world model stores its latest rate here.
class SceneNode_GyroRatePerceptor : public SceneMarkerNode<SceneNode_PerceptorBase> {
public:
  SceneNode_GyroRatePerceptor();
  static bool supportsNodeType(const std::string& strType) {
    return strType == "GyroRatePerceptor";
  }

  VecPosition Rate;
};

typedef SceneNode_GyroRatePerceptor Gyro;

} // namespace Vorn

#endif
