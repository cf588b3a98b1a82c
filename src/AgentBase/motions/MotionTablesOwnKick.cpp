#include "motions/MotionTables.h"

// Our own kick with the right leg, played from the walk's stance: the same poses as the kick
// above, reached quicker, so that the ball is struck about 1.3 s after the start instead of 3.

using namespace Movers;

// clang-format off
const MotionTableT& MotionTables::ownRightKick() {
  static const MotionTableT table{"ownRightKick", MotionGains::kick(), {
    {0.4, // up from the walk's crouch to a standing pose
     {
      {hip_l,          10, 1.5},
      {hip_side_l,      0, 1.5},
      {hip_r,          10, 1.5},
      {hip_side_r,      0, 1.5},
      {ankle_l,        19, 1.5},
      {ankle_side_l,    0, 1.5},
      {ankle_r,        19, 1.5},
      {ankle_side_r,    0, 1.5},
      {knee_l,        -29, 1.5},
      {knee_r,        -29, 1.5},
      {hip_rotate_l,    0, 1.5},
      {hip_rotate_r,    0, 1.5},
     }},
    {0.9, // onto the left leg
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
    {1.2, // the right leg drawn back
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
    {1.6, // swung through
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
    {2.2, // back onto both feet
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
    {2.6, // the standing pose
     {
      {hip_l,          10,   1},
      {hip_side_l,      0,   1},
      {hip_r,          10,   1},
      {hip_side_r,      0,   1},
      {ankle_l,        19,   1},
      {ankle_side_l,    0,   1},
      {ankle_r,        19,   1},
      {ankle_side_r,    0,   1},
      {knee_l,        -29,   1},
      {knee_r,        -29,   1},
     }},
  }};
  return table;
}
// clang-format on
