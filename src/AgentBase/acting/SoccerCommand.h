#ifndef SOCCER_COMMAND_H
#define SOCCER_COMMAND_H

#include "soccer/SoccerTypes.h"

#include <ostream>
#include <string>

// One effector command: a speed for a joint, or a short spoken message, and its wire text.
class SoccerCommand {
public:
  SoccerCommand(CommandT com, std::string str, double d1, double d2);

  void clear();
  void makeCommand(CommandT com, const std::string& str, double d1, double d2);
  bool isIllegal() const { return commandType == CMD_ILLEGAL; }

  // The wire text; false (and strMsg untouched) when none can be built.
  bool makeCommandString(std::string& strMsg) const;
  bool getCommandString(std::string& strCmd) const { return makeCommandString(strCmd); }
  void show(std::ostream& os) const;

  CommandT commandType;
  std::string str_joint;
  double dSpeed1;
  double dSpeed2;
  std::string str_say_msg;

private:
  bool makeJointString(std::string& strMsg) const;
};

std::ostream& operator<<(std::ostream& os, const SoccerCommand& cmd);

#endif
