#ifndef JOIN_WATCH_H
#define JOIN_WATCH_H

#include "soccer/SoccerTypes.h"

// When to send the init message while the server has given no shirt number. An init is
// answered in the next game state; one that is refused (team full, number taken, too many
// robots of one type) must not be repeated every cycle: the server aborts under that. So the
// init is repeated only after a second without a number, and after three tries the player
// gives up.
class JoinWatch {
public:
  static constexpr Time RetryAfter = 1.0;
  static constexpr int MaxTries = 3;
  // A cycle's share of simulation time: cycles count where the clock does not move.
  static constexpr Time CycleTime = 0.02;

  enum class Step { SendInit, Wait, GiveUp };
  // What to do in this cycle, at simulation time `now`, still without a number.
  Step next(Time now);
  int tries() const { return m_Tries; }

private:
  int m_Tries = 0;
  Time m_SentAt = 0;
  int m_CyclesSince = 0;
};

#endif
