#ifndef VORN_SCENEJOINT_H
#define VORN_SCENEJOINT_H

#include "JointParamsT.h"
#include "JointTypeT.h"
#include "SceneNode.h"
#include "math/Units.h"
#include "math/VecPosition.h"

#include <array>
#include <ostream>
#include <string>
#include <utility>

namespace Vorn {

class SceneCommand;
class SceneNode_Body;

// A joint between two bodies: a hinge (one motor), a universal joint (two motors) or a fixed
// joint (none). It keeps the geometry and motor limits read from the file and the latest
// angles and rates the simulator reported. Motor 0 is the first motor.
class SceneJoint : public SceneNode {
public:
  static bool supportsNodeType(const std::string& strType);
  static JointTypeT getTypeFromString(const std::string& strType);
  static std::string getStringFromType(JointTypeT type);

  bool parseNodeSpecificCommand(const StringList& tokens) override;
  void saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const override;
  void getNodeSpecificProperties(StringList& names) const override;
  bool setNodeSpecificPropertyValue(const std::string& strName, const StringList& values) override;
  void updateGraphicsInternal() override {}

  bool setJointKind(const std::string& strTypeWord) override;
  bool setJointPerceptorName(const std::string& strName) override;
  bool setJointEffectorName(const std::string& strName) override;

  // No motor of an illegal or fixed joint is valid; 0 is valid otherwise, 1 only for a
  // universal joint.
  bool isMotorValid(int iMotor) const;

  JointTypeT getJointType() const { return JointType; }
  // Also sets the node's type word.
  bool setJointType(JointTypeT type);
  VecPosition getAnchor() const { return Anchor; }
  bool setAnchor(const VecPosition& anchor);
  // UnknownPosition for an invalid motor.
  VecPosition getAxel(int iMotor) const;
  bool setAxis(const VecPosition& axis, int iMotor);

  // Angles and stops are degrees. Getters answer 0 for an invalid motor.
  AngDeg getCurrentAngle(int iMotor) const;
  bool setCurrentAngle(AngDeg angle, int iMotor);
  // Both motors of a universal joint at once.
  bool setCurrentAngle(AngDeg angle0, AngDeg angle1);
  double getCurrentRate(int iMotor) const;
  bool setCurrentRate(double rate, int iMotor);
  bool setCurrentRate(double rate0, double rate1);
  double getMaxMotorForce(int iMotor) const;
  bool setMaxMotorForce(double force, int iMotor);
  double getMaxSpeed(int iMotor) const;
  bool setMaxSpeed(double speed, int iMotor);
  // The low and high stop of the motor; unchanged outputs for an invalid motor.
  bool getRange(int iMotor, AngDeg& low, AngDeg& high) const;
  bool setRange(int iMotor, AngDeg low, AngDeg high);

  SceneNode_Body* getAttachedBody1() const { return AttachedNode1; }
  SceneNode_Body* getAttachedBody2() const { return AttachedNode2; }
  // The attached body that hangs from this joint in the physics tree, or null before the tree
  // is built.
  const SceneNode_Body* getBodyBelow() const;
  JointParamsT getJointPhysics() const { return JointParams; }
  bool setJointPhysics(const JointParamsT& params);
  std::string getPerceptorName() const { return PerceptorName; }
  std::string getEffectorName() const { return EffectorName; }

  // "(name angle0 [angle1])" with as many angles as the joint has motors.
  std::string str() const;

  // A path relative to this joint: "..", "." and child names separated by "/"; a leading "/"
  // starts at the root. Null, with a message, when any step fails.
  SceneNode* getRelativeNode(const std::string& strPath);
  // The path of `node` as saveAttach writes it, measured from the first attached body.
  std::string getRelativeAddress(const SceneNode* node) const;
  // The nearest of `second` and its ancestors that is also `first` or one of its ancestors.
  static const SceneNode* getMutualParent(const SceneNode* first, const SceneNode* second);
  // The path from this joint to `node` as an attach command reads it ("../body" for a body
  // beside the joint); empty when they share no ancestor.
  std::string getPathFromJoint(const SceneNode* node) const;
  // One attach command naming both bodies, measured from the first body.
  bool saveAttach(std::ostream& os, const std::string& strGap) const;

  JointTypeT JointType = JOINT_ILLEGAL;
  VecPosition Anchor{0, 0, 0};
  std::array<VecPosition, 2> Axis{{VecPosition(0, 0, 0), VecPosition(0, 0, 0)}};
  std::array<AngDeg, 2> Angles{{0, 0}};
  std::array<double, 2> Rates{{0, 0}};
  std::array<double, 2> MaxMotorForce{{0, 0}};
  std::array<double, 2> MaxSpeed{{0, 0}};
  // Per motor the low and the high stop, degrees.
  std::array<std::pair<AngDeg, AngDeg>, 2> Ranges{{{0, 0}, {0, 0}}};
  JointParamsT JointParams;
  SceneNode_Body* AttachedNode1 = nullptr;
  SceneNode_Body* AttachedNode2 = nullptr;
  std::string PerceptorName;
  std::string EffectorName;

private:
  // A command that sets one number of the motor named by its first argument.
  struct MotorSetting {
    const char* strWord;
    const char* strOperation;
    const char* strMotorMessage;
    bool bRound;
    double& (*slot)(SceneJoint& joint, int iMotor);
  };
  static const MotorSetting motorSettings[7];

  bool parseMotorSetting(const SceneCommand& cmd, const MotorSetting& setting);
  bool parseBounce(const SceneCommand& cmd);
  bool parseAxis(const SceneCommand& cmd);
  bool parseAttach(const SceneCommand& cmd);
  bool parseJointMaxSpeed(const SceneCommand& cmd);
  // The element count must be 3 and the first argument a valid motor, truncated or rounded.
  bool readMotorArgument(const SceneCommand& cmd, const std::string& strOperation,
                         const std::string& strMotorMessage, bool bRound, int& iMotor) const;
  bool checkMotor(int iMotor, const char* strOperation) const;
  void saveHinge(std::ostream& os, const std::string& strGap) const;
  void saveUniversal(std::ostream& os, const std::string& strGap) const;
};

} // namespace Vorn

#endif
