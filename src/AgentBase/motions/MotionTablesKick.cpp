#include "motions/MotionTables.h"

// The kick with the right leg. Each phase lists its targets {mover, degrees, factor of the base
// gain} in call order; the arms move only in the first and the last phase.

using namespace Movers;

// clang-format off
const MotionTableT& MotionTables::rightKick() {
  // Stand, shift onto the left leg, draw the right leg back, swing it through, stand again;
  // done after 6.5 s.
  static const MotionTableT table{"rightKick", MotionGains::kick(), {
    {2, // 0-2 s
     {
      {arm_l,         -90, 0.5},
      {arm_side_l,      0, 0.5},
      {arm_r,         -90, 0.5},
      {arm_side_r,      0, 0.5},
      {hip_l,          10, 0.5},
      {hip_side_l,      0, 0.5},
      {hip_r,          10, 0.5},
      {hip_side_r,      0, 0.5},
      {ankle_l,        19, 0.5},
      {ankle_side_l,    0, 0.5},
      {ankle_r,        19, 0.5},
      {ankle_side_r,    0, 0.5},
      {knee_l,        -29, 0.5},
      {knee_r,        -29, 0.5},
     }},
    {3, // 2-3 s
     {
      {hip_l,           0, 1.5},
      {hip_side_l,      0, 1.5},
      {hip_r,         -20,   1},
      {hip_side_r,     -5,   1},
      {ankle_l,         0,   1},
      {ankle_side_l,   10,   1},
      {ankle_r,        24,   5},
      {ankle_side_r,   15,   5},
      {knee_l,          0,   1},
      {knee_r,        -37,   1},
     }},
    {4, // 3-4 s
     {
      {hip_l,           0, 1.5},
      {hip_side_l,      0, 1.5},
      {hip_r,         -15,   1},
      {hip_side_r,     -5,   1},
      {ankle_l,         0,   1},
      {ankle_side_l,   10,   1},
      {ankle_r,        30,   5},
      {ankle_side_r,   15,   5},
      {knee_l,          0,   1},
      {knee_r,        -40,   1},
     }},
    {5, // 4-5 s
     {
      {hip_l,           0, 1.5},
      {hip_side_l,      0, 1.5},
      {hip_r,          40,   4},
      {hip_side_r,      0,   4},
      {ankle_l,         0,   2},
      {ankle_side_l,   10,   2},
      {ankle_r,       -30,   2},
      {ankle_side_r,    0,   2},
      {knee_l,          0,   1},
      {knee_r,          0,   6},
     }},
    {6, // 5-6 s
     {
      {hip_l,           0, 1.5},
      {hip_side_l,      0, 1.5},
      {hip_r,           0,   1},
      {hip_side_r,      0,   1},
      {knee_l,          0, 1.5},
      {knee_r,          0,   3},
      {ankle_l,         0,   1},
      {ankle_side_l,    0,   1},
      {ankle_r,         0,   6},
      {ankle_side_r,    0,   6},
     }},
    {6.5, // 6-6.5 s
     {
      {arm_l,         -90, 0.5},
      {arm_side_l,      0, 0.5},
      {arm_r,         -90, 0.5},
      {arm_side_r,      0, 0.5},
      {hip_l,          10, 0.5},
      {hip_side_l,      0, 0.5},
      {hip_r,          10, 0.5},
      {hip_side_r,      0, 0.5},
      {ankle_l,        19, 0.5},
      {ankle_side_l,    0, 0.5},
      {ankle_r,        19, 0.5},
      {ankle_side_r,    0, 0.5},
      {knee_l,        -29, 0.5},
      {knee_r,        -29, 0.5},
     }},
  }};
  return table;
}
// clang-format on
