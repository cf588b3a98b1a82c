#ifndef TARNVIK_GETUP_TRIAL_TRIALTABLES_H
#define TARNVIK_GETUP_TRIAL_TRIALTABLES_H

#include "motions/MotionTable.h"
#include "soccer/SoccerEnums.h"

// The trial's own motions: a straight standing pose to put the robot down in, and one throw
// per side that tips a standing robot over that way. The throws' strength is scaled so that
// tries differ.
namespace TrialTables {
const MotionTableT& standPose();
// The throw towards `side` (a fall state other than AS_NORMAL), its targets scaled by
// dStrength (about 1).
MotionTableT throwTowards(AgentFallStateT side, double dStrength);
} // namespace TrialTables

#endif
