#ifndef TARNVIK_MATCH_SCRIPTEVENT_H
#define TARNVIK_MATCH_SCRIPTEVENT_H

#include <string>
#include <vector>

// One timed event of a test scenario.
struct ScriptEvent {
  enum Kind { PlayMode, Ball, Roll, Move, Tip };
  double time = 0.0;
  Kind kind = PlayMode;
  std::string word;           // play mode name, or the posture of a tip
  bool rightSide = false;     // move and tip: the player's team side
  int unum = 0;               // move and tip: the player's number
  std::vector<double> values; // ball x y [z]; roll x y vx vy; move x y angle
};

#endif
