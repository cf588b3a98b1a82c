#include "motions/MotionTables.h"

#include <iterator>

// Our own kick with the right leg, played from the walk's stance: the shipped kick's poses
// reached quicker, so that the ball is struck about 1.1 s after the start instead of about 3 s.
// It rises from the walk's crouch to the standing pose, plays the shipped kick's four middle
// phases (onto the left leg, the right leg drawn back, swung through, back onto both feet) as
// they are but for their ends, and bends into the standing pose again.

using namespace Movers;

namespace {
// The ends of the shipped kick's middle phases in our kick, in their order.
constexpr Time MiddleEnds[] = {0.9, 1.2, 1.6, 2.2};
constexpr size_t FirstMiddle = 1;

// clang-format off
const MotionPhaseT Rise{0.4, // up from the walk's crouch to the standing pose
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
  }};

const MotionPhaseT Stand{2.6, // the standing pose again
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
  }};
// clang-format on

MotionTableT quickened(const MotionTableT& kick) {
  MotionTableT own{"ownRightKick", kick.baseGain, {Rise}};
  for (size_t i = 0; i < std::size(MiddleEnds); ++i)
    own.phases.push_back({MiddleEnds[i], kick.phases.at(FirstMiddle + i).targets});
  own.phases.push_back(Stand);
  return own;
}
} // namespace

const MotionTableT& MotionTables::ownRightKick() {
  static const MotionTableT table = quickened(rightKick());
  return table;
}
