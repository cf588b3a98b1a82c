/*
 * Tracks whether a timed motion still owes its joints a stop.
 */
#include "skills/MotionRun.h"

void MotionRun::begin(Time t) {
  m_Start = t;
  m_Driven = false;
}

bool MotionRun::takeRest() {
  const bool bOwed = m_Driven;
  m_Driven = false;
  return bOwed;
}
