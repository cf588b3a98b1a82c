/*
 * Paces the init messages by whichever runs further, the simulation clock or the cycles counted
 * since the last one.
 */
#include "JoinWatch.h"

#include <algorithm>

JoinWatch::Step JoinWatch::next(Time now) {
  ++m_CyclesSince;
  const Time waited = std::max(now - m_SentAt, m_CyclesSince * CycleTime);
  // The 1e-9 absorbs rounding, so 50 cycles of 0.02 make the second.
  if (m_Tries > 0 && waited < RetryAfter - 1e-9)
    return Step::Wait;
  if (m_Tries >= MaxTries)
    return Step::GiveUp;
  ++m_Tries;
  m_SentAt = now;
  m_CyclesSince = 0;
  return Step::SendInit;
}
