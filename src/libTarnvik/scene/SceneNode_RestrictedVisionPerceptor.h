/*
 * Declares the sensor's node, which adds an interval and a pair of view cone values to the three
 * sense flags. The flags live here, and the base class's parser fills them by reference.
 */
#ifndef VORN_SCENENODE_RESTRICTEDVISIONPERCEPTOR_H
#define VORN_SCENENODE_RESTRICTEDVISIONPERCEPTOR_H

#include "SceneNode_VisionPerceptorBase.h"

#include <ostream>
#include <string>

namespace Vorn {

// The vision sensor with a restricted field of view, seeing every Interval cycles.
class SceneNode_RestrictedVisionPerceptor : public SceneNode_VisionPerceptorBase {
public:
  static bool supportsNodeType(const std::string& strType) {
    return strType == "RestrictedVisionPerceptor";
  }

  bool parseNodeSpecificCommand(const StringList& tokens) override;
  void saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const override;
  void getNodeSpecificProperties(StringList& names) const override;
  bool setNodeSpecificPropertyValue(const std::string& strName, const StringList& values) override;

  bool StaticSenseAxis{false};
  bool SenseMyPos{false};
  bool AddNoise{false};
  int Interval{0};
  // Commands, properties and saved text all handle the two values together and in this order.
  double ViewCones[2]{0, 0};
};

} // namespace Vorn

#endif
