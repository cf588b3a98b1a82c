#include "motions/MotionTables.h"

// The gaits and their balancing poses. Each phase lists its targets {mover, degrees, factor of
// the base gain} in call order. A gait's first phase is its preparation pose, held until the
// start time (dt < 0); the step phases follow from dt = 0.

using namespace Movers;

// clang-format off
const MotionTableT& MotionTables::walkStride() {
  // A stride of 2 s; only the legs move.
  static const MotionTableT table{"walkStride", MotionGains::gait(), {
    {0, // preparation, dt < 0
     {
      {hip_r,          10, 0.5},
      {hip_side_r,      0, 0.5},
      {hip_l,          10, 0.5},
      {hip_side_l,      0, 0.5},
      {knee_r,        -29, 0.5},
      {knee_l,        -29, 0.5},
      {ankle_r,        19, 0.5},
      {ankle_side_r,    0, 0.5},
      {ankle_l,        19, 0.5},
      {ankle_side_l,    0, 0.5},
     }},
    {0.4, // 0-0.4 s
     {
      {hip_l,          25,   1},
      {hip_side_l,      0,   1},
      {hip_r,          50,   2},
      {hip_side_r,     -2,   2},
      {knee_l,        -53,   1},
      {knee_r,        -50,   2},
      {ankle_l,        30,   1},
      {ankle_side_l,    0,   1},
      {ankle_r,         0,   2},
      {ankle_side_r,    2,   2},
     }},
    {1.2, // 0.4-1.2 s
     {
      {hip_l,          10,   1},
      {hip_side_l,      0,   1},
      {hip_r,          13,   2},
      {hip_side_r,     -2,   2},
      {knee_l,        -26,   1},
      {knee_r,        -25,   2},
      {ankle_l,        16,   1},
      {ankle_side_l,    0,   1},
      {ankle_r,        16,   2},
      {ankle_side_r,  -10,   2},
     }},
    {1.6, // 1.2-1.6 s
     {
      {hip_l,          50,   1},
      {hip_side_l,      0,   1},
      {hip_r,          25,   1},
      {hip_side_r,      2,   1},
      {knee_r,        -53,   1},
      {knee_l,        -50,   1},
      {ankle_r,        30,   1},
      {ankle_side_r,    0,   1},
      {ankle_l,         0,   2},
      {ankle_side_l,    2,   1},
     }},
    {2, // 1.6-2 s
     {
      {hip_r,          10,   1},
      {hip_side_r,      0,   1},
      {hip_l,          13,   2},
      {hip_side_l,      2,   2},
      {knee_l,        -25,   2},
      {knee_r,        -26,   1},
      {ankle_r,        16,   1},
      {ankle_side_r,    0,   1},
      {ankle_l,        16,   2},
      {ankle_side_l,   10,   2},
     }},
  }};
  return table;
}

const MotionTableT& MotionTables::leftTurnStep() {
  // A step of 0.8 s to the left: preparation right side first, the step left leg first.
  static const MotionTableT table{"leftTurnStep", MotionGains::gait(), {
    {0, // preparation, dt < 0
     {
      {arm_r,         -90,   3},
      {arm_side_r,      0,   3},
      {arm_l,         -90,   3},
      {arm_side_l,      0,   3},
      {hip_r,          10,   3},
      {hip_side_r,      0,   3},
      {hip_l,          10,   3},
      {hip_side_l,      0,   3},
      {knee_r,        -29,   3},
      {knee_l,        -29,   3},
      {ankle_r,        19,   3},
      {ankle_side_r,    0,   3},
      {ankle_l,        19,   3},
      {ankle_side_l,    0,   3},
     }},
    {0.4, // 0-0.4 s
     {
      {hip_l,          20,   3},
      {hip_side_l,      0,   3},
      {hip_r,          30,   3},
      {hip_side_r,      0,   3},
      {knee_l,        -30,   3},
      {knee_r,        -35,   3},
      {ankle_l,        10,   3},
      {ankle_side_l,    0,   3},
      {ankle_r,        10,   3},
      {ankle_side_r,    0,   3},
     }},
    {0.8, // 0.4-0.8 s
     {
      {hip_l,          25,   3},
      {hip_side_l,      0,   3},
      {hip_r,          10,   3},
      {hip_side_r,      0,   3},
      {knee_l,        -25,   3},
      {knee_r,        -29,   3},
      {ankle_l,        15,   3},
      {ankle_side_l,  -15,   3},
      {ankle_r,        19,   3},
      {ankle_side_r,   15,   3},
     }},
  }};
  return table;
}

const MotionTableT& MotionTables::rightTurnStep() {
  // The mirror image, a step to the right: preparation left side first, the step right leg first.
  static const MotionTableT table{"rightTurnStep", MotionGains::gait(), {
    {0, // preparation, dt < 0
     {
      {arm_l,         -90,   3},
      {arm_side_l,      0,   3},
      {arm_r,         -90,   3},
      {arm_side_r,      0,   3},
      {hip_l,          10,   3},
      {hip_side_l,      0,   3},
      {hip_r,          10,   3},
      {hip_side_r,      0,   3},
      {knee_l,        -29,   3},
      {knee_r,        -29,   3},
      {ankle_l,        19,   3},
      {ankle_side_l,    0,   3},
      {ankle_r,        19,   3},
      {ankle_side_r,    0,   3},
     }},
    {0.4, // 0-0.4 s
     {
      {hip_r,          20,   3},
      {hip_side_r,      0,   3},
      {hip_l,          30,   3},
      {hip_side_l,      0,   3},
      {knee_r,        -30,   3},
      {knee_l,        -35,   3},
      {ankle_r,        10,   3},
      {ankle_side_r,    0,   3},
      {ankle_l,        10,   3},
      {ankle_side_l,    0,   3},
     }},
    {0.8, // 0.4-0.8 s
     {
      {hip_r,          25,   3},
      {hip_side_r,      0,   3},
      {hip_l,          10,   3},
      {hip_side_l,      0,   3},
      {knee_r,        -25,   3},
      {knee_l,        -29,   3},
      {ankle_r,        15,   3},
      {ankle_side_r,   15,   3},
      {ankle_l,        19,   3},
      {ankle_side_l,  -15,   3},
     }},
  }};
  return table;
}

const MotionTableT& MotionTables::walkBalance() {
  // The standing pose, held for 0.21 s before a stride that follows turning or getting up.
  static const MotionTableT table{"walkBalance", MotionGains::standing(), {
    {0.21, // 0-0.21 s
     {
      {arm_l,         -90,   1},
      {arm_side_l,      0,   1},
      {arm_r,         -90,   1},
      {arm_side_r,      0,   1},
      {hip_l,          10,   1},
      {hip_side_l,      0,   1},
      {hip_r,          10,   1},
      {hip_side_r,      0,   1},
      {knee_l,        -29,   1},
      {knee_r,        -29,   1},
      {ankle_l,        19,   1},
      {ankle_side_l,    0,   1},
      {ankle_r,        19,   1},
      {ankle_side_r,    0,   1},
     }},
  }};
  return table;
}

const MotionTableT& MotionTables::turnBalance() {
  // The same pose right side first, held for 0.21 s before turning after another motion.
  static const MotionTableT table{"turnBalance", MotionGains::standing(), {
    {0.21, // 0-0.21 s
     {
      {arm_r,         -90,   1},
      {arm_side_r,      0,   1},
      {arm_l,         -90,   1},
      {arm_side_l,      0,   1},
      {hip_r,          10,   1},
      {hip_side_r,      0,   1},
      {hip_l,          10,   1},
      {hip_side_l,      0,   1},
      {knee_r,        -29,   1},
      {knee_l,        -29,   1},
      {ankle_r,        19,   1},
      {ankle_side_r,    0,   1},
      {ankle_l,        19,   1},
      {ankle_side_l,    0,   1},
     }},
  }};
  return table;
}
// clang-format on
