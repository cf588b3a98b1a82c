#include "walking/StepPattern.h"

#include <algorithm>
#include <cmath>

using Vorn::Matrix3;
using Vorn::VecPosition;

namespace {
// Starts and ends at rest: no jump in speed where a motion begins or ends.
double smooth(double d) {
  d = std::clamp(d, 0.0, 1.0);
  return d * d * (3 - 2 * d);
}
} // namespace

StepPattern::StepPattern(const WalkParameters& params, const LegKinematics& left,
                         const LegKinematics& right, const FeetT& from, const FootstepT& step)
    : m_Params(params), m_Left(left), m_Right(right), m_From(from), m_To(from), m_Swing(step.swing),
      m_DoubleSupport(step.turnOnly && params.turnDoubleSupport >= 0 ? params.turnDoubleSupport
                                                                     : params.doubleSupport) {
  m_To.of(step.swing) = step.land;
}

double StepPattern::swingShare(Time t) const {
  const Time dStill = m_DoubleSupport * m_Params.stepTime / 2;
  const Time dSwing = m_Params.stepTime - 2 * dStill;
  return dSwing <= 0 ? (t >= dStill ? 1 : 0) : std::clamp((t - dStill) / dSwing, 0.0, 1.0);
}

FeetT StepPattern::feetAt(Time t) const {
  FeetT feet = m_From;
  feet.of(m_Swing) = m_From.of(m_Swing).towards(m_To.of(m_Swing), smooth(swingShare(t)));
  return feet;
}

Pose2DT StepPattern::torsoAt(Time t) const {
  // Easing in and out of every step stops the torso between steps, and the jerk rocks the
  // robot; an even pace carries its speed from one step into the next.
  const double dShare = std::clamp(t / m_Params.stepTime, 0.0, 1.0);
  const double dGlide = std::clamp(m_Params.torsoGlide, 0.0, 1.0);
  Pose2DT torso =
      m_From.middle().towards(m_To.middle(), dGlide * dShare + (1 - dGlide) * smooth(dShare));
  // Facing between the feet as they are: a foot that turned ahead of the torso would be
  // turned inwards from it, which the hips cannot do.
  torso.theta = feetAt(t).middle().theta;
  // Over the standing foot while the other swings, back between the feet as it lands.
  const double dToStanding = m_Swing == LEG_LEFT ? -1 : 1;
  return torso.compose(
      {0,
       dToStanding * m_Params.sway * std::sin(M_PI * std::clamp(t / m_Params.stepTime, 0.0, 1.0)),
       0});
}

double StepPattern::liftAt(Time t) const {
  return m_Params.footLift * std::sin(M_PI * swingShare(t));
}

FootPoseT StepPattern::footInTorso(LegSideT side, Time t) const {
  const LegGeometry& leg = (side == LEG_LEFT ? m_Left : m_Right).geometry();
  const Pose2DT foot = torsoAt(t).relative(feetAt(t).of(side));
  const double dLift = side == m_Swing ? liftAt(t) : 0;
  // The torso's centre stands as far above the hips' pivot as the model puts it.
  const double dTorso = m_Params.hipHeight - leg.hip.getZ();
  FootPoseT pose;
  // The model's torso frame: x to the right, y forward.
  pose.ankle = VecPosition(-foot.y, foot.x, leg.soleDrop + dLift - dTorso);
  pose.rotation.fromAxisAngle(VecPosition(0, 0, 1), foot.theta);
  // A torso leaning forward sees the feet turned back about the hips.
  if (m_Params.torsoLean != 0) {
    Matrix3 lean;
    lean.fromAxisAngle(VecPosition(1, 0, 0), m_Params.torsoLean);
    const VecPosition hips(0, leg.hip.getY(), leg.hip.getZ());
    pose.ankle = hips + lean * (pose.ankle - hips);
    pose.rotation = lean * pose.rotation;
  }
  return pose;
}

LegSolutionT StepPattern::legAt(LegSideT side, Time t) const {
  return (side == LEG_LEFT ? m_Left : m_Right).inverse(footInTorso(side, t));
}

double StepPattern::peakSpeedShare(Time dCycle) const {
  double dPeak = 0;
  for (LegSideT side : {LEG_LEFT, LEG_RIGHT}) {
    const LegGeometry& leg = (side == LEG_LEFT ? m_Left : m_Right).geometry();
    LegAnglesT last = legAt(side, 0).angles;
    for (Time t = dCycle; t < m_Params.stepTime + dCycle / 2; t += dCycle) {
      const LegAnglesT now = legAt(side, t).angles;
      for (int i = 0; i < LegJointCount; ++i)
        dPeak = std::max(dPeak, std::fabs(now[i] - last[i]) / dCycle / leg.joints[i].topSpeed);
      last = now;
    }
  }
  return dPeak;
}
