#ifndef MOTION_TABLE_H
#define MOTION_TABLE_H

#include "acting/JointMover.h"
#include "soccer/SoccerTypes.h"

#include <vector>

// The movers under the names of BasicAgent's joint movers, so that a table reads like the
// calls it makes.
namespace Movers {
constexpr JointMoverT head_side = MOVER_HEAD_SIDE;
constexpr JointMoverT head_up = MOVER_HEAD_UP;
constexpr JointMoverT arm_l = MOVER_ARM_L;
constexpr JointMoverT arm_r = MOVER_ARM_R;
constexpr JointMoverT arm_side_l = MOVER_ARM_SIDE_L;
constexpr JointMoverT arm_side_r = MOVER_ARM_SIDE_R;
constexpr JointMoverT arm_rotate_l = MOVER_ARM_ROTATE_L;
constexpr JointMoverT arm_rotate_r = MOVER_ARM_ROTATE_R;
constexpr JointMoverT elbow_l = MOVER_ELBOW_L;
constexpr JointMoverT elbow_r = MOVER_ELBOW_R;
constexpr JointMoverT hip_rotate_l = MOVER_HIP_ROTATE_L;
constexpr JointMoverT hip_rotate_r = MOVER_HIP_ROTATE_R;
constexpr JointMoverT hip_side_l = MOVER_HIP_SIDE_L;
constexpr JointMoverT hip_side_r = MOVER_HIP_SIDE_R;
constexpr JointMoverT hip_l = MOVER_HIP_L;
constexpr JointMoverT hip_r = MOVER_HIP_R;
constexpr JointMoverT knee_l = MOVER_KNEE_L;
constexpr JointMoverT knee_r = MOVER_KNEE_R;
constexpr JointMoverT ankle_l = MOVER_ANKLE_L;
constexpr JointMoverT ankle_r = MOVER_ANKLE_R;
constexpr JointMoverT ankle_side_l = MOVER_ANKLE_SIDE_L;
constexpr JointMoverT ankle_side_r = MOVER_ANKLE_SIDE_R;
} // namespace Movers

// One joint target of a phase: the mover, its target angle and the factor k of the gain
// k × base gain of the motion.
struct JointTargetT {
  JointMoverT mover;
  AngDeg angle;
  double factor;
};

// A phase lasts until `end` seconds after the motion's start (exclusive); its targets are
// listed in call order, which is the order of the joint commands on the wire.
struct MotionPhaseT {
  Time end;
  std::vector<JointTargetT> targets;
};

// A timed motion: phases in time order, following one another without gaps. The first
// phase also covers every time before its end, negative times included.
struct MotionTableT {
  const char* name;
  double baseGain;
  std::vector<MotionPhaseT> phases;

  // The phase in force dt seconds after the start, or null once the last phase has passed.
  const MotionPhaseT* phaseAt(Time dt) const;
  // When the last phase ends.
  Time length() const;
  // Every mover some phase calls, once each, in the order of their first calls.
  std::vector<JointMoverT> movers() const;
};

#endif
