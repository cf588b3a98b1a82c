#ifndef MOTION_PLAYER_H
#define MOTION_PLAYER_H

#include "motions/MotionTable.h"

class BasicAgent;

// Plays one cycle of a timed motion through the agent's joint movers.
class MotionPlayer {
public:
  // Commands the phase in force dt seconds after the start, each target with its factor times
  // the table's base gain, in the listed order. False, with nothing commanded, once the last
  // phase has passed.
  static bool play(BasicAgent& agent, const MotionTableT& table, Time dt);
};

#endif
