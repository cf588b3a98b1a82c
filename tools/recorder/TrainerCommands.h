#ifndef TARNVIK_RECORDER_TRAINERCOMMANDS_H
#define TARNVIK_RECORDER_TRAINERCOMMANDS_H

#include "ScriptEvent.h"

#include <string>

// The server's trainer commands for the events of a scenario script, so that one script sets
// up a situation on the stand-in and on the real server alike.
class TrainerCommands {
public:
  // The command for an event, or false (with the reason) for one the server has no command for.
  static bool text(const ScriptEvent& event, std::string& strCommand, std::string& strError);
  // Height at which the trainer puts a robot down: its torso, standing.
  static constexpr double TORSO_HEIGHT = 0.38;
  static constexpr double BALL_RADIUS = 0.042;
};

#endif
