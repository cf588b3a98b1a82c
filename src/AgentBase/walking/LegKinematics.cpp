#include "walking/LegKinematics.h"

#include "math/MathHelpers.h"

#include <algorithm>
#include <cmath>

using Vorn::Matrix3;
using Vorn::VecPosition;

namespace {
const VecPosition Sideways(1, 0, 0);
const VecPosition Forward(0, 1, 0);

Matrix3 turn(const VecPosition& axis, double dRadians) {
  Matrix3 m;
  m.fromAxisAngle(axis, Vorn::Rad2Deg(dRadians));
  return m;
}

Matrix3 turnDeg(const VecPosition& axis, AngDeg ang) {
  Matrix3 m;
  m.fromAxisAngle(axis, ang);
  return m;
}

// An angle in (-pi, pi].
double wrap(double d) { return std::atan2(std::sin(d), std::cos(d)); }

// Of the two turns d and d + pi that both solve a joint, the one in (-pi/2, pi/2]: every
// joint solved so has its stops within a quarter turn of zero.
double withinQuarter(double d) {
  if (d > M_PI / 2)
    return d - M_PI;
  if (d <= -M_PI / 2)
    return d + M_PI;
  return d;
}
} // namespace

FootPoseT LegKinematics::forward(const LegAnglesT& a) const {
  const Matrix3 thigh =
      turnDeg(m_Leg.yawAxis, a[0]) * turnDeg(Forward, a[1]) * turnDeg(Sideways, a[2]);
  const Matrix3 knee = turnDeg(Sideways, a[3]);
  FootPoseT pose;
  pose.ankle = m_Leg.hip + thigh * (m_Leg.thigh + knee * m_Leg.shank);
  pose.rotation = thigh * knee * turnDeg(Sideways, a[4]) * turnDeg(Forward, a[5]);
  return pose;
}

LegSolutionT LegKinematics::inverse(const FootPoseT& target) const {
  LegSolutionT solution;
  // The ankle seen from the hip, in the foot's own frame: its length sets the knee, its
  // direction the ankle.
  const Matrix3 footTurn = target.rotation.getTranspose();
  const VecPosition toAnkle = footTurn * (target.ankle - m_Leg.hip);
  double dKnee = 0, dPitch = 0, dRoll = 0;
  solution.reachable = kneeFor(toAnkle.getMagnitude(), dKnee);
  ankleFor(toAnkle, dKnee, dPitch, dRoll);
  // What is left of the foot's turn once knee and ankle are undone belongs to the hip.
  const Matrix3 thigh = target.rotation * turn(Forward, dRoll).getTranspose() *
                        turn(Sideways, dPitch).getTranspose() *
                        turn(Sideways, dKnee).getTranspose();
  double dYaw = 0, dHipRoll = 0, dHipPitch = 0;
  hipFor(thigh, dYaw, dHipRoll, dHipPitch);
  solution.angles = {Vorn::Rad2Deg(dYaw),  Vorn::Rad2Deg(dHipRoll), Vorn::Rad2Deg(dHipPitch),
                     Vorn::Rad2Deg(dKnee), Vorn::Rad2Deg(dPitch),   Vorn::Rad2Deg(dRoll)};
  solution.withinLimits = clampToStops(solution.angles);
  return solution;
}

bool LegKinematics::kneeFor(double dDistance, double& dKnee) const {
  const VecPosition& t = m_Leg.thigh;
  const VecPosition& s = m_Leg.shank;
  // thigh · (knee turn × shank) = A cos(knee) + B sin(knee) = K cos(knee - phi)
  const double A = t.getY() * s.getY() + t.getZ() * s.getZ();
  const double B = t.getZ() * s.getY() - t.getY() * s.getZ();
  const double K = std::hypot(A, B);
  const double dCos = (dDistance * dDistance - t.dot(t) - s.dot(s)) / (2 * K);
  // The knee bends backwards only: the negative branch.
  dKnee = std::atan2(B, A) - std::acos(std::clamp(dCos, -1.0, 1.0));
  return std::fabs(dCos) <= 1;
}

void LegKinematics::ankleFor(const VecPosition& toAnkle, double dKnee, double& dPitch,
                             double& dRoll) const {
  // Roll brings the hip-ankle line into the foot's y-z plane, the hip above the ankle; pitch
  // then turns that line onto the shank's.
  dRoll = withinQuarter(std::atan2(toAnkle.getX(), -toAnkle.getZ()));
  const VecPosition rolled = turn(Forward, dRoll) * toAnkle;
  const VecPosition leg = turn(Sideways, dKnee).getTranspose() * m_Leg.thigh + m_Leg.shank;
  dPitch = wrap(std::atan2(leg.getZ(), leg.getY()) - std::atan2(rolled.getZ(), rolled.getY()));
}

void LegKinematics::hipFor(const Matrix3& thigh, double& dYaw, double& dRoll,
                           double& dPitch) const {
  // Roll and pitch keep the thigh's x axis out of the y direction, so the yaw-pitch turn is
  // the one that takes it there.
  const VecPosition& a = m_Leg.yawAxis;
  const VecPosition x = thigh * Sideways;
  dYaw = withinQuarter(std::atan2(x.getY(), a.cross(x).getY()));
  const Matrix3 rest = turn(a, dYaw).getTranspose() * thigh;
  dRoll = std::atan2(-rest[2][0], rest[0][0]);
  const Matrix3 pitch = turn(Forward, dRoll).getTranspose() * rest;
  dPitch = std::atan2(pitch[2][1], pitch[1][1]);
}

bool LegKinematics::clampToStops(LegAnglesT& angles) const {
  bool bWithin = true;
  for (int i = 0; i < LegJointCount; ++i) {
    const JointRangeT& range = m_Leg.joints[i];
    const AngDeg clamped = std::clamp(angles[i], range.low, range.high);
    bWithin = bWithin && std::fabs(clamped - angles[i]) < 1e-9;
    angles[i] = clamped;
  }
  return bWithin;
}
