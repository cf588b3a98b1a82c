#include "motions/MotionTables.h"

// Getting up as today's server's robot can: the targets keep within its joint stops and the
// gains ask no joint for much more than its top speed of about 350 degrees per second. The
// side sequences roll the robot onto its back and go on with the back's sequence.

using namespace Movers;

// clang-format off
const MotionTableT& MotionTables::ownBackGetUp() {
  static const MotionTableT table{"ownBackGetUp", MotionGains::standing(), {
    {0.3, // hands beside the hips, upper arms turned out, legs straight
     {
      {arm_l,         -90,  10},
      {arm_side_l,      0,   8},
      {arm_r,         -90,  10},
      {arm_side_r,      0,   8},
      {hip_l,           0,   8},
      {hip_side_l,      0,   8},
      {hip_r,           0,   8},
      {hip_side_r,      0,   8},
      {ankle_l,         0,   8},
      {ankle_side_l,    0,   8},
      {ankle_r,         0,   8},
      {ankle_side_r,    0,   8},
      {knee_l,          0,   8},
      {knee_r,          0,   8},
      {elbow_l,         0,   8},
      {elbow_r,         0,   8},
      {arm_rotate_l,    0,   8},
      {arm_rotate_r,    0,   8},
      {hip_rotate_l,    0,   8},
      {hip_rotate_r,    0,   8},
     }},
    {0.75, // the legs swing up while the arms press the hands down behind: the torso sits up
     {
      {arm_l,        -120,  12},
      {arm_r,        -120,  12},
      {hip_l,         100,   7},
      {hip_r,         100,   7},
      {arm_rotate_l,    0,   8},
      {arm_rotate_r,    0,   8},
     }},
    {1.0, // arms sweep forward along the ground past the hips while the knees begin to fold;
          // legs that open while a lower arm passes a thigh touch it, and the server holds
          // every joint of both still for a second: the robot then tips back
     {
      {arm_l,           0,   8},
      {arm_r,           0,   8},
      {hip_l,         100,   8},
      {hip_r,         100,   8},
      {ankle_l,       -20,   3},
      {ankle_r,       -20,   3},
      {knee_l,       -130,   2},
      {knee_r,       -130,   2},
     }},
    {1.6, // the legs open and slowly fold, so the torso comes forward between the knees over
          // the feet
     {
      {arm_l,           0,   3},
      {arm_r,           0,   3},
      {hip_l,         100,   8},
      {hip_side_l,    -25,   4},
      {hip_r,         100,   8},
      {hip_side_r,     25,   4},
      {ankle_l,       -20,   3},
      {ankle_r,       -20,   3},
      {knee_l,       -130,   2},
      {knee_r,       -130,   2},
      {arm_rotate_l,    0,   8},
      {arm_rotate_r,    0,   8},
      {hip_rotate_l,  -85,   6},
      {hip_rotate_r,  -85,   6},
     }},
    {2.1, // the legs close under the torso, which stays leaning forward over flat feet
     {
      {arm_l,         -60,   4},
      {arm_r,         -60,   4},
      {arm_rotate_l,    0,   6},
      {arm_rotate_r,    0,   6},
      {hip_l,          85,   6},
      {hip_side_l,      0,   6},
      {hip_r,          85,   6},
      {hip_side_r,      0,   6},
      {ankle_l,        45,   6},
      {ankle_r,        45,   6},
      {knee_l,       -110,   6},
      {knee_r,       -110,   6},
      {hip_rotate_l,    0,   6},
      {hip_rotate_r,    0,   6},
     }},
    {2.7, // up from the squat, still leaning forward
     {
      {arm_l,         -90,   4},
      {arm_r,         -90,   4},
      {hip_l,          50,   4},
      {hip_r,          50,   4},
      {ankle_l,        45,   4},
      {ankle_r,        45,   4},
      {knee_l,        -80,   4},
      {knee_r,        -80,   4},
     }},
    {3.1, // the standing pose
     {
      {arm_l,         -90,   4},
      {arm_r,         -90,   4},
      {hip_l,          25,   4},
      {hip_r,          25,   4},
      {knee_l,        -45,   4},
      {knee_r,        -45,   4},
      {ankle_l,        22,   4},
      {ankle_r,        22,   4},
     }},
  }};
  return table;
}

namespace {

// A turn onto the back, then the back's get-up from the turn's end on.
MotionTableT rollThenBack(const char* name, const std::vector<MotionPhaseT>& roll) {
  MotionTableT table{name, MotionGains::standing(), roll};
  const Time dRolled = table.length();
  for (MotionPhaseT phase : MotionTables::ownBackGetUp().phases) {
    phase.end += dRolled;
    table.phases.push_back(phase);
  }
  return table;
}

// The back's first pose: hands beside the hips, legs straight.
const std::vector<JointTargetT>& lyingFlat() {
  return MotionTables::ownBackGetUp().phases.front().targets;
}

} // namespace

const MotionTableT& MotionTables::ownFrontGetUp() {
  // Lying on the front: the legs fold while the arms swing from along the body down through
  // the ground to ahead of the head, and the robot tips over its head onto its back.
  static const MotionTableT table = rollThenBack("ownFrontGetUp", {
    {0.7,
     {
      {arm_l,          90,   8},
      {arm_side_l,      0,   8},
      {arm_r,          90,   8},
      {arm_side_r,      0,   8},
      {hip_l,         100,   6},
      {hip_side_l,    -25,   6},
      {hip_r,         100,   6},
      {hip_side_r,     25,   6},
      {ankle_l,       -20,   6},
      {ankle_side_l,    0,   6},
      {ankle_r,       -20,   6},
      {ankle_side_r,    0,   6},
      {knee_l,       -130,   6},
      {knee_r,       -130,   6},
      {elbow_l,         0,   8},
      {elbow_r,         0,   8},
      {arm_rotate_l,    0,   8},
      {arm_rotate_r,    0,   8},
      {hip_rotate_l,  -85,   6},
      {hip_rotate_r,  -85,   6},
     }},
    {1.1, // on the back: arms back beside the body, legs out straight
     {
      {arm_l,         -90,  10},
      {arm_r,         -90,  10},
      {hip_l,           0,   8},
      {hip_side_l,      0,   8},
      {hip_r,           0,   8},
      {hip_side_r,      0,   8},
      {ankle_l,         0,   8},
      {ankle_r,         0,   8},
      {knee_l,          0,   8},
      {knee_r,          0,   8},
      {hip_rotate_l,    0,   8},
      {hip_rotate_r,    0,   8},
     }}});
  return table;
}

const MotionTableT& MotionTables::ownLeftSideGetUp() {
  // Lying on the left side: the right arm swings back over the body and the left arm pushes
  // the torso over onto its back.
  static const MotionTableT table = rollThenBack("ownLeftSideGetUp", {
    {0.8,
     {
      {arm_l,         -90,   8},
      {arm_side_l,     90,   8},
      {arm_r,        -120,   8},
      {arm_side_r,      0,   8},
      {hip_l,           0,   8},
      {hip_side_l,      0,   8},
      {hip_r,         -25,   8},
      {hip_side_r,      0,   8},
      {ankle_l,         0,   8},
      {ankle_side_l,    0,   8},
      {ankle_r,         0,   8},
      {ankle_side_r,    0,   8},
      {knee_l,          0,   8},
      {knee_r,          0,   8},
      {elbow_l,         0,   8},
      {elbow_r,         0,   8},
      {hip_rotate_l,    0,   8},
      {hip_rotate_r,    0,   8},
     }},
    {1.3, // lying flat on the back a moment: rising while it still rocked from the roll, the
          // robot leaned back as it came up from the squat and fell again
     lyingFlat()}});
  return table;
}

const MotionTableT& MotionTables::ownRightSideGetUp() {
  // The mirror of the left side's.
  static const MotionTableT table = rollThenBack("ownRightSideGetUp", {
    {0.8,
     {
      {arm_l,        -120,   8},
      {arm_side_l,      0,   8},
      {arm_r,         -90,   8},
      {arm_side_r,    -90,   8},
      {hip_l,         -25,   8},
      {hip_side_l,      0,   8},
      {hip_r,           0,   8},
      {hip_side_r,      0,   8},
      {ankle_l,         0,   8},
      {ankle_side_l,    0,   8},
      {ankle_r,         0,   8},
      {ankle_side_r,    0,   8},
      {knee_l,          0,   8},
      {knee_r,          0,   8},
      {elbow_l,         0,   8},
      {elbow_r,         0,   8},
      {hip_rotate_l,    0,   8},
      {hip_rotate_r,    0,   8},
     }},
    {1.3, // lying flat on the back a moment: rising while it still rocked from the roll, the
          // robot leaned back as it came up from the squat and fell again
     lyingFlat()}});
  return table;
}
// clang-format on
