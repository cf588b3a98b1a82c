// Motions: the timed motions (get-ups, kick, stride, turning steps) as tables of phases.
#ifndef MOTION_TABLES_H
#define MOTION_TABLES_H

#include "motions/MotionTable.h"

// What BasicAgent::who records: the kind of motion that ran last (0 before any).
namespace MotionKind {
constexpr int Turning = 1;
constexpr int Walking = 2;
constexpr int GettingUp = 3;
} // namespace MotionKind

// The base gains of the timed motions: a joint speed per degree of error, given as radians
// per second and turned into the degrees the controllers work in.
namespace MotionGains {
double standing(); // 0.02: getting up and the balancing poses
double gait();     // 0.06: walking and turning
double kick();     // 2 × 0.04: the kick
} // namespace MotionGains

// The joint-angle tables of the timed motions; each is built on first use and lives for
// the whole run.
namespace MotionTables {
// Getting up, one sequence per side the robot lies on.
const MotionTableT& frontGetUp();
const MotionTableT& backGetUp();
const MotionTableT& leftSideGetUp();
const MotionTableT& rightSideGetUp();
// Our own getting up, made for today's server's robot; a side's sequence rolls the robot onto
// its back and goes on as the back's.
const MotionTableT& ownFrontGetUp();
const MotionTableT& ownBackGetUp();
const MotionTableT& ownLeftSideGetUp();
const MotionTableT& ownRightSideGetUp();
// The gaits: a preparation phase before the start, then one stride or step.
const MotionTableT& walkStride();
const MotionTableT& leftTurnStep();
const MotionTableT& rightTurnStep();
// The short standing poses held before walking and before turning.
const MotionTableT& walkBalance();
const MotionTableT& turnBalance();
// The kick with the right leg.
const MotionTableT& rightKick();
// Our own kick with the right leg, played from our walk's stance.
const MotionTableT& ownRightKick();
} // namespace MotionTables

#endif
