#include "skills/MotionPlayer.h"

#include "skills/BasicAgent.h"

bool MotionPlayer::play(BasicAgent& agent, const MotionTableT& table, Time dt) {
  const MotionPhaseT* phase = table.phaseAt(dt);
  if (phase == nullptr)
    return false;
  for (const JointTargetT& target : phase->targets)
    agent.moveJoint(target.mover, target.angle, target.factor * table.baseGain);
  return true;
}
