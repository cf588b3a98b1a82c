#include "motions/MotionTable.h"

const MotionPhaseT* MotionTableT::phaseAt(Time dt) const {
  for (const MotionPhaseT& phase : phases)
    if (dt < phase.end)
      return &phase;
  return nullptr;
}

Time MotionTableT::length() const { return phases.empty() ? 0 : phases.back().end; }
