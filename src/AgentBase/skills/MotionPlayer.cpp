/*
 * Finds the table's phase for the elapsed time and passes its targets to the agent's joint
 * controllers.
 */
#include "skills/MotionPlayer.h"

#include "skills/BasicAgent.h"
#include "skills/MotionRun.h"

bool MotionPlayer::play(BasicAgent& agent, const MotionTableT& table, MotionRun& run, Time dt) {
  const MotionPhaseT* phase = table.phaseAt(dt);
  if (phase == nullptr) {
    // Later calls past the end send nothing, leaving the joints to other motions.
    if (run.takeRest())
      rest(agent, table);
    return false;
  }
  for (const JointTargetT& target : phase->targets)
    agent.moveJoint(target.mover, target.angle, target.factor * table.baseGain);
  run.markDriven();
  return true;
}

void MotionPlayer::rest(BasicAgent& agent, const MotionTableT& table) {
  agent.restJoints(table.movers());
}
