#ifndef VORN_SCENENODE_ACCELEROMETER_H
#define VORN_SCENENODE_ACCELEROMETER_H

#include "SceneMarkerNode.h"
#include "SceneNode.h"
#include "math/VecPosition.h"

#include <string>

namespace Vorn {

// An accelerometer; the world model stores its latest reading here. Not a perceptor,
// so its name never names a joint.
class SceneNode_Accelerometer : public SceneMarkerNode<SceneNode> {
public:
  SceneNode_Accelerometer();
  static bool supportsNodeType(const std::string& strType) { return strType == "Accelerometer"; }

  VecPosition Rate;
};

typedef SceneNode_Accelerometer Accelerometer;

} // namespace Vorn

#endif
