#include "walking/StepPlanner.h"

#include "walking/StepPattern.h"

#include <algorithm>
#include <cmath>

namespace {
// The simulator's cycle: joint speeds are checked at the rate they are commanded.
constexpr Time Cycle = 0.02;
// Each try shortens a step too quick for the joints by this factor...
constexpr double Shorten = 0.85;
// ...until it is this short a share of the step asked for.
constexpr double ShortestShare = 0.05;
} // namespace

StepPlanner::StepPlanner(const WalkParameters& params, const LegGeometry& left,
                         const LegGeometry& right)
    : m_Params(params), m_Left(left), m_Right(right),
      m_Stance(std::fabs(left.hip.getX()) + std::fabs(right.hip.getX()) + 2 * params.footSpread) {}

std::vector<FootstepT> StepPlanner::plan(const WalkCommandT& cmd, FeetT feet, LegSideT first,
                                         int count) const {
  std::vector<FootstepT> steps;
  for (LegSideT swing = first; static_cast<int>(steps.size()) < count; swing = otherSide(swing)) {
    steps.push_back(nextStep(cmd, feet, swing));
    feet.of(swing) = steps.back().land;
  }
  return steps;
}

Pose2DT StepPlanner::wantedStep(const WalkCommandT& cmd, LegSideT swing) const {
  const double dSide = swing == LEG_LEFT ? 1 : -1;
  const Time T = m_Params.stepTime;
  Pose2DT rel;
  rel.x = std::clamp(cmd.forward * T, -m_Params.maxStepBackward, m_Params.maxStepForward);
  // An opening step takes two steps' worth, as the closing one brings nothing.
  const bool bOpensSideways = dSide * cmd.left > 0;
  const bool bOpensTurning = dSide * cmd.turn > 0;
  const double dOpen =
      bOpensSideways ? std::min(2 * std::fabs(cmd.left) * T, m_Params.maxStepSide) : 0;
  rel.y = dSide * (m_Stance + dOpen);
  rel.theta =
      bOpensTurning ? dSide * std::min(2 * std::fabs(cmd.turn) * T, m_Params.maxStepTurn) : 0;
  return rel;
}

FootstepT StepPlanner::nextStep(const WalkCommandT& cmd, const FeetT& feet, LegSideT swing) const {
  const Pose2DT& support = feet.of(otherSide(swing));
  const Pose2DT wanted = wantedStep(cmd, swing);
  // The place a step of nothing would land: beside the standing foot.
  const Pose2DT beside{0, wanted.y > 0 ? m_Stance : -m_Stance, 0};
  const bool bTurnOnly = cmd.forward == 0 && cmd.left == 0 && cmd.turn != 0;
  FootstepT step{swing, support.compose(wanted), bTurnOnly};
  for (double dShare = Shorten; !withinSpeeds(feet, step) && dShare > ShortestShare;
       dShare *= Shorten)
    step.land = support.compose(beside.towards(wanted, dShare));
  return step;
}

bool StepPlanner::withinSpeeds(const FeetT& feet, const FootstepT& step) const {
  return StepPattern(m_Params, m_Left, m_Right, feet, step).peakSpeedShare(Cycle) <=
         m_Params.speedMargin;
}
