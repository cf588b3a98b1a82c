#ifndef VORN_SCENENODE_VISIONPERCEPTORBASE_H
#define VORN_SCENENODE_VISIONPERCEPTORBASE_H

#include "SceneNode_PerceptorBase.h"
#include "math/Quaternion.h"
#include "math/VecPosition.h"

#include <string>

namespace Vorn {

// A vision sensor: the anchor of the physics tree, placed with the agent's global pose.
class SceneNode_VisionPerceptorBase : public SceneNode_PerceptorBase {
public:
  // Stores the pose and walks the tree from here; without a parent it reports and stores only.
  void updateSceneTransformations(const VecPosition& position, const Quaternion& orientation);

  VecPosition GlobalPosition;
  Quaternion GlobalOrientation;

protected:
  // The three sensing flags that both vision perceptors accept, with their class's messages.
  // Sets `handled` when the command is one of them.
  bool parseSenseFlag(const StringList& tokens, const std::string& strClass, bool& handled,
                      bool& staticSenseAxis, bool& senseMyPos, bool& addNoise) const;
  static void saveSenseFlags(std::ostream& os, const std::string& strGap, bool staticSenseAxis,
                             bool senseMyPos, bool addNoise);
};

typedef SceneNode_VisionPerceptorBase VisionPerceptor;

} // namespace Vorn

#endif
