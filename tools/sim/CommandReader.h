#ifndef TARNVIK_SIM_COMMANDREADER_H
#define TARNVIK_SIM_COMMANDREADER_H

#include "SimCommand.h"

#include <string>
#include <vector>

// Splits the body of one player message into commands. Nothing here knows the robot: whether
// an effector exists is the world's question.
class CommandReader {
public:
  // Appends the commands of strBody; every command that cannot be read adds a line to
  // problems and is left out. False when the body is not a sequence of lists at all.
  static bool read(const std::string& strBody, std::vector<SimCommand>& commands,
                   std::vector<std::string>& problems);

private:
  static bool readOne(const std::string& strNode, SimCommand& command, std::string& strProblem);
  static bool readNumbers(const std::vector<std::string>& tokens, size_t uiFirst,
                          std::vector<double>& values);
  static bool readInit(const std::vector<std::string>& tokens, SimCommand& command);
};

#endif
