/*
 * Gives each joint mover its name and the perceptor of its joint from one constant table.
 */
#include "acting/JointMover.h"

namespace {
// The right elbow is "raj4" in both robot models: the right-hand twin of "laj4".
constexpr JointMoverInfo Movers[MOVER_COUNT] = {
    {"head_side", "hj1"},     {"head_up", "hj2"},       {"arm_l", "laj1"},
    {"arm_r", "raj1"},        {"arm_side_l", "laj2"},   {"arm_side_r", "raj2"},
    {"arm_rotate_l", "laj3"}, {"arm_rotate_r", "raj3"}, {"elbow_l", "laj4"},
    {"elbow_r", "raj4"},      {"hip_rotate_l", "llj1"}, {"hip_rotate_r", "rlj1"},
    {"hip_side_l", "llj2"},   {"hip_side_r", "rlj2"},   {"hip_l", "llj3"},
    {"hip_r", "rlj3"},        {"knee_l", "llj4"},       {"knee_r", "rlj4"},
    {"ankle_l", "llj5"},      {"ankle_r", "rlj5"},      {"ankle_side_l", "llj6"},
    {"ankle_side_r", "rlj6"},
};
} // namespace

// The enum value is the row number, so rows must stay in enum order. The index is not checked:
// MOVER_COUNT lies one past the last row.
const JointMoverInfo& getJointMoverInfo(JointMoverT mover) { return Movers[mover]; }
