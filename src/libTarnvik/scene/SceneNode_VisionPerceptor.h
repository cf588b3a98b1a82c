/*
 * Declares the vision sensor that has the three sense flags and no further settings.
 */
#ifndef VORN_SCENENODE_VISIONPERCEPTOR_H
#define VORN_SCENENODE_VISIONPERCEPTOR_H

#include "SceneNode_VisionPerceptorBase.h"

#include <ostream>
#include <string>

namespace Vorn {

// The all-round vision sensor.
class SceneNode_VisionPerceptor : public SceneNode_VisionPerceptorBase {
public:
  static bool supportsNodeType(const std::string& strType) { return strType == "VisionPerceptor"; }

  bool parseNodeSpecificCommand(const StringList& tokens) override;
  void saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const override;
  void getNodeSpecificProperties(StringList& names) const override;
  bool setNodeSpecificPropertyValue(const std::string& strName, const StringList& values) override;

  // The base helpers take the flags in the order StaticSenseAxis, SenseMyPos, AddNoise. All three
  // are bool, so the compiler would not notice two of them swapped in a call.
  bool StaticSenseAxis{false};
  bool SenseMyPos{false};
  bool AddNoise{false};
};

} // namespace Vorn

#endif
