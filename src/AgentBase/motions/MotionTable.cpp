/*
 * Answers questions about a motion by scanning its phases in order, relying on their ends to rise.
 */
#include "motions/MotionTable.h"

#include <algorithm>

const MotionPhaseT* MotionTableT::phaseAt(Time dt) const {
  // The end is exclusive: with ends 0 and 0.4, dt = 0 gives the second phase.
  for (const MotionPhaseT& phase : phases)
    if (dt < phase.end)
      return &phase;
  return nullptr;
}

Time MotionTableT::length() const { return phases.empty() ? 0 : phases.back().end; }

std::vector<JointMoverT> MotionTableT::movers() const {
  std::vector<JointMoverT> out;
  for (const MotionPhaseT& phase : phases)
    for (const JointTargetT& target : phase.targets)
      if (std::find(out.begin(), out.end(), target.mover) == out.end())
        out.push_back(target.mover);
  return out;
}
