#include "walking/WalkEngine.h"

#include <cmath>

namespace {
// How close two feet must be to their places side by side to count as closed up.
constexpr double Together = 1e-6;
} // namespace

WalkEngine::WalkEngine(const WalkParameters& params, const LegGeometry& left,
                       const LegGeometry& right)
    : m_Planner(params, left, right) {
  m_Feet.left = {0, m_Planner.stance() / 2, 0};
  m_Feet.right = {0, -m_Planner.stance() / 2, 0};
}

bool WalkEngine::isStop(const WalkCommandT& cmd) {
  return cmd.forward == 0 && cmd.left == 0 && cmd.turn == 0;
}

LegSideT WalkEngine::firstSide(const WalkCommandT& cmd) {
  if (cmd.left != 0)
    return cmd.left > 0 ? LEG_LEFT : LEG_RIGHT;
  return cmd.turn < 0 ? LEG_RIGHT : LEG_LEFT;
}

bool WalkEngine::feetTogether() const {
  const Pose2DT rel = m_Feet.right.relative(m_Feet.left);
  return std::fabs(rel.x) < Together && std::fabs(rel.y - m_Planner.stance()) < Together &&
         std::fabs(rel.theta) < Together;
}

LegTargetsT WalkEngine::next(const WalkCommandT& cmd) {
  m_StepEnded = false;
  if (m_Pattern) {
    m_T += Cycle;
    // A step ends on the cycle that reaches its length; rounding must not add a cycle.
    if (m_T < m_Pattern->length() - Cycle / 2)
      return anglesAt(*m_Pattern, m_T);
    endStep();
    if (isStop(cmd) && feetTogether()) {
      m_StepsWalked = 0;
      return standAngles();
    }
  } else {
    if (isStop(cmd))
      return standAngles();
    m_Swing = firstSide(cmd);
  }
  beginStep(cmd);
  return anglesAt(*m_Pattern, m_T);
}

WalkCommandT WalkEngine::rampedUp(const WalkCommandT& cmd) const {
  // Set off at full length, the torso is thrown forward and the robot tips within a few
  // steps; growing the steps one by one lets the sway settle into its rhythm first.
  const double dSteps = m_Planner.parameters().startSteps;
  if (m_StepsWalked >= dSteps)
    return cmd;
  const double dShare = (m_StepsWalked + 1) / (dSteps + 1);
  return {cmd.forward * dShare, cmd.left * dShare, cmd.turn};
}

void WalkEngine::beginStep(const WalkCommandT& cmd) {
  m_Pattern.emplace(m_Planner.parameters(), m_Planner.kinematics(LEG_LEFT),
                    m_Planner.kinematics(LEG_RIGHT), m_Feet,
                    m_Planner.nextStep(rampedUp(cmd), m_Feet, m_Swing));
  m_T = 0;
  if (m_StepsWalked < m_Planner.parameters().startSteps)
    ++m_StepsWalked;
}

void WalkEngine::endStep() {
  m_Feet = m_Pattern->feetAt(m_Pattern->length());
  m_Pattern.reset();
  m_Swing = otherSide(m_Swing);
  m_StepEnded = true;
}

LegTargetsT WalkEngine::anglesAt(const StepPattern& pattern, Time t) const {
  return {pattern.legAt(LEG_LEFT, t).angles, pattern.legAt(LEG_RIGHT, t).angles};
}

LegTargetsT WalkEngine::standAngles() const {
  // A step that lands where the foot already stands, at its start: both soles down, the
  // torso between them.
  const StepPattern still(m_Planner.parameters(), m_Planner.kinematics(LEG_LEFT),
                          m_Planner.kinematics(LEG_RIGHT), m_Feet, {m_Swing, m_Feet.of(m_Swing)});
  return anglesAt(still, 0);
}
