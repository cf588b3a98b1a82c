#ifndef STEP_PATTERN_H
#define STEP_PATTERN_H

#include "walking/Footstep.h"
#include "walking/LegKinematics.h"
#include "walking/WalkParameters.h"

// How one step moves the body over its time: the torso glides from above the middle of the
// feet where they stood to above the middle of where they will stand, always facing between
// the feet; the swinging foot
// lifts after half the double support, moves on a smooth curve and sets down half the double
// support before the step's end; the other foot stays.
class StepPattern {
public:
  StepPattern(const WalkParameters& params, const LegKinematics& left, const LegKinematics& right,
              const FeetT& from, const FootstepT& step);

  FeetT feetAt(Time t) const;
  Pose2DT torsoAt(Time t) const;
  // How high the swinging sole is above the ground at time t.
  double liftAt(Time t) const;
  // The angles of one leg at time t of the step.
  LegSolutionT legAt(LegSideT side, Time t) const;
  // The highest share of its motor's top speed that any leg joint needs, the angles sampled
  // once per cycle of `dCycle` seconds.
  double peakSpeedShare(Time dCycle) const;
  Time length() const { return m_Params.stepTime; }

private:
  // How far (0 to 1) the swinging foot has come at time t.
  double swingShare(Time t) const;
  FootPoseT footInTorso(LegSideT side, Time t) const;

  const WalkParameters& m_Params;
  const LegKinematics& m_Left;
  const LegKinematics& m_Right;
  FeetT m_From;
  FeetT m_To;
  LegSideT m_Swing;
  // Share of this step with both feet on the ground.
  double m_DoubleSupport;
};

#endif
