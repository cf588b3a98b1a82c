#ifndef TARNVIK_SIM_SIMCOMMAND_H
#define TARNVIK_SIM_SIMCOMMAND_H

#include <string>
#include <vector>

// One command read from a player's message.
struct SimCommand {
  // Sync: the real server's lockstep mark; here every answer already counts, so it only answers.
  enum Kind { Joint, Beam, Say, Scene, Init, Sync };
  Kind kind = Joint;
  std::string name;                   // effector name, scene path, say text or team name
  std::vector<double> values;         // joint speeds; beam x, y and angle
  std::vector<std::string> arguments; // scene: the model's arguments, such as the robot type
  int unum = 0;                       // init: the number asked for
};

#endif
