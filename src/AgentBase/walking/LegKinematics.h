#ifndef LEG_KINEMATICS_H
#define LEG_KINEMATICS_H

#include "math/Matrix3.h"
#include "walking/LegGeometry.h"

#include <array>

// The six joint angles of a leg in chain order, degrees.
typedef std::array<AngDeg, LegJointCount> LegAnglesT;

// Where a foot is, in the torso frame of the robot model: the point about which both ankle
// joints turn, and the foot's turn from its pose with every joint at zero.
struct FootPoseT {
  Vorn::VecPosition ankle;
  Vorn::Matrix3 rotation;
};

struct LegSolutionT {
  LegAnglesT angles{};
  bool reachable = true;    // false: the target lies beyond the stretched or folded leg
  bool withinLimits = true; // false: an angle had to be clamped to its joint's stops
};

// Forward and inverse kinematics of one leg: hip yaw-pitch about a slanted axis, hip roll,
// hip pitch, knee, ankle pitch and ankle roll, with the model's own segment lengths.
class LegKinematics {
public:
  explicit LegKinematics(const LegGeometry& leg) : m_Leg(leg) {}

  FootPoseT forward(const LegAnglesT& angles) const;
  // The angles that put the foot where `target` says. A target out of reach gets the leg
  // stretched (or folded) towards it; angles beyond a joint's stops are clamped to them.
  LegSolutionT inverse(const FootPoseT& target) const;

  const LegGeometry& geometry() const { return m_Leg; }

private:
  // Knee angle (radians) for a hip-ankle distance; false when the distance is out of reach.
  bool kneeFor(double dDistance, double& dKnee) const;
  // Ankle pitch and roll (radians) that line the shank up with the hip, seen from the foot.
  void ankleFor(const Vorn::VecPosition& footToHip, double dKnee, double& dPitch,
                double& dRoll) const;
  // Hip yaw-pitch, roll and pitch (radians) giving the thigh the turn `thigh`.
  void hipFor(const Vorn::Matrix3& thigh, double& dYaw, double& dRoll, double& dPitch) const;
  bool clampToStops(LegAnglesT& angles) const;

  LegGeometry m_Leg;
};

#endif
