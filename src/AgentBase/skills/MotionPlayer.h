#ifndef MOTION_PLAYER_H
#define MOTION_PLAYER_H

#include "motions/MotionTable.h"

class BasicAgent;
class MotionRun;

// Plays one cycle of a timed motion through the agent's joint movers.
class MotionPlayer {
public:
  // Commands the phase in force dt seconds after the run's start, each target with its factor
  // times the table's base gain, in the listed order. Once the last phase has passed: false;
  // the first such call after the run drove joints stops every joint the table drives.
  static bool play(BasicAgent& agent, const MotionTableT& table, MotionRun& run, Time dt);
  // Speed 0 for every joint the table drives, in the order of their first calls.
  static void rest(BasicAgent& agent, const MotionTableT& table);
};

#endif
