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
    if (isStop(cmd) && feetTogether())
      return standAngles();
  } else {
    if (isStop(cmd))
      return standAngles();
    m_Swing = firstSide(cmd);
  }
  beginStep(cmd);
  return anglesAt(*m_Pattern, m_T);
}

void WalkEngine::beginStep(const WalkCommandT& cmd) {
  m_Pattern.emplace(m_Planner.parameters(), m_Planner.kinematics(LEG_LEFT),
                    m_Planner.kinematics(LEG_RIGHT), m_Feet,
                    m_Planner.nextStep(cmd, m_Feet, m_Swing));
  m_T = 0;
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
