// Walking: our own walk engine's pure parts: leg measures, leg kinematics, footsteps, step
// patterns and the step planner (StepPlanner), with the engine's parameters.
#ifndef STEP_PLANNER_H
#define STEP_PLANNER_H

#include "walking/Footstep.h"
#include "walking/LegKinematics.h"
#include "walking/WalkParameters.h"

#include <vector>

// Turns a commanded walk into footsteps. Each step lands the swinging foot ahead of the
// standing one by what the command asks for in a step's time, within the longest steps of
// the parameters. Sideways and turning steps are made by the foot on that side, which opens
// (it is the only way the hips' yaw-pitch joints turn a foot: outwards); the other foot then
// closes up beside it. A step whose motion would ask a joint for more than the parameters'
// share of its top speed is shortened until it does not.
class StepPlanner {
public:
  StepPlanner(const WalkParameters& params, const LegGeometry& left, const LegGeometry& right);

  // The next `count` steps from the feet where they stand, the first one swinging `first`.
  std::vector<FootstepT> plan(const WalkCommandT& cmd, FeetT feet, LegSideT first, int count) const;
  // One step of the `swing` foot from the feet where they stand.
  FootstepT nextStep(const WalkCommandT& cmd, const FeetT& feet, LegSideT swing) const;
  // How far apart the ankles stand side by side.
  double stance() const { return m_Stance; }

  const LegKinematics& kinematics(LegSideT side) const {
    return side == LEG_LEFT ? m_Left : m_Right;
  }
  const WalkParameters& parameters() const { return m_Params; }

private:
  // Where the command would put the swinging foot, seen from the standing one.
  Pose2DT wantedStep(const WalkCommandT& cmd, LegSideT swing) const;
  bool withinSpeeds(const FeetT& feet, const FootstepT& step) const;

  WalkParameters m_Params;
  LegKinematics m_Left;
  LegKinematics m_Right;
  double m_Stance;
};

#endif
