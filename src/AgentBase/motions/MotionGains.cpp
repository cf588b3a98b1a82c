/*
 * Turns gains from radians into degrees; the kick's 0.08 becomes about 4.58.
 */
#include "motions/MotionTables.h"

#include "math/MathHelpers.h"

double MotionGains::standing() { return Vorn::Rad2Deg(0.02); }
double MotionGains::gait() { return Vorn::Rad2Deg(0.06); }
double MotionGains::kick() { return 2 * Vorn::Rad2Deg(0.04); }
