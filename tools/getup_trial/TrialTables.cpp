/*
 * Builds the trial's two motions: a standing pose of one phase, and a throw made from a set of
 * ankle and hip targets chosen by side. The pose never changes, so it is built once and handed out
 * by reference; a throw is a new table at each call because its angles are scaled.
 */
#include "TrialTables.h"

#include "motions/MotionTables.h"

using namespace Movers;

const MotionTableT& TrialTables::standPose() {
  static const MotionTableT table{
      "trialStand",
      MotionGains::standing(),
      {
          {1.0,
           {
               {arm_l, -90, 6},      {arm_side_l, 10, 6},  {arm_r, -90, 6},
               {arm_side_r, -10, 6}, {hip_l, 0, 6},        {hip_side_l, 0, 6},
               {hip_r, 0, 6},        {hip_side_r, 0, 6},   {ankle_l, 0, 6},
               {ankle_side_l, 0, 6}, {ankle_r, 0, 6},      {ankle_side_r, 0, 6},
               {knee_l, 0, 6},       {knee_r, 0, 6},       {elbow_l, 0, 6},
               {elbow_r, 0, 6},      {arm_rotate_l, 0, 6}, {arm_rotate_r, 0, 6},
               {hip_rotate_l, 0, 6}, {hip_rotate_r, 0, 6},
           }},
      }};
  return table;
}

namespace {

// Each throw tilts the legs under the torso the other way, hard, for a moment.
std::vector<JointTargetT> throwTargets(AgentFallStateT side) {
  switch (side) {
  case AS_FALLEN_BACK:
    return {{ankle_l, -45, 20}, {ankle_r, -45, 20}, {hip_l, -25, 20}, {hip_r, -25, 20}};
  case AS_FALLEN_FRONT:
    return {{ankle_l, 45, 20}, {ankle_r, 45, 20}, {hip_l, 60, 20}, {hip_r, 60, 20}};
  case AS_FALLEN_LEFT:
    return {{ankle_side_l, 25, 20},
            {ankle_side_r, 25, 20},
            {hip_side_l, -25, 20},
            {hip_side_r, -25, 20}};
  // Mirrors the left throw by turning its signs; every state not named above lands here, AS_NORMAL
  // included.
  default:
    return {{ankle_side_l, -25, 20},
            {ankle_side_r, -25, 20},
            {hip_side_l, 25, 20},
            {hip_side_r, 25, 20}};
  }
}

} // namespace

MotionTableT TrialTables::throwTowards(AgentFallStateT side, double dStrength) {
  std::vector<JointTargetT> targets = throwTargets(side);
  for (JointTargetT& target : targets)
    target.angle *= dStrength;
  return MotionTableT{"trialThrow", MotionGains::standing(), {{0.6, targets}}};
}
