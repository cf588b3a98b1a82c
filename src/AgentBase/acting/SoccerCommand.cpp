/*
 * Holds one joint or say command and turns it into the text the simulator reads. makeCommand
 * stores the fields of its kind; makeCommandString later checks them and builds the text, asking
 * AgentObject for the joint's effector and whether it takes two speeds.
 */
#include "acting/SoccerCommand.h"

#include "world/AgentObject.h"

#include <cmath>
#include <cstdio>

namespace {
// Speeds always travel with two decimals.
void appendSpeed(std::string& str, double d) {
  char buf[64];
  std::snprintf(buf, sizeof(buf), " %.2f", d);
  str += buf;
}

// The simulator reads only the first ten characters of a spoken message.
constexpr std::size_t MaxSayLength = 10;
} // namespace

SoccerCommand::SoccerCommand(CommandT com, std::string str, double d1, double d2) {
  // Needed first: makeCommand ignores other command types, and the object then stays CMD_ILLEGAL
  // with unknown speeds.
  clear();
  makeCommand(com, str, d1, d2);
}

void SoccerCommand::clear() {
  commandType = CMD_ILLEGAL;
  str_joint.clear();
  dSpeed1 = UnknownDoubleValue;
  dSpeed2 = UnknownDoubleValue;
  str_say_msg.clear();
}

void SoccerCommand::makeCommand(CommandT com, const std::string& str, double d1, double d2) {
  if (com == CMD_JOINT) {
    commandType = com;
    str_joint = str;
    dSpeed1 = d1;
    dSpeed2 = d2;
  } else if (com == CMD_SAY) {
    commandType = com;
    str_say_msg = str;
  }
}

bool SoccerCommand::makeCommandString(std::string& strMsg) const {
  if (commandType == CMD_JOINT)
    return makeJointString(strMsg);
  if (commandType != CMD_SAY || str_say_msg.empty())
    return false;
  // Longer text is cut here: "HelloWorld123" goes out as "(say HelloWorld)".
  strMsg = "(say " + str_say_msg.substr(0, MaxSayLength) + ")";
  return true;
}

bool SoccerCommand::makeJointString(std::string& strMsg) const {
  const AgentObject* body = AgentObject::getSingleton();
  const std::string strEffector = body->getEffectorFromPerceptor(str_joint);
  // A joint name the body has no effector for gives no command.
  if (strEffector.empty())
    return false;
  // A speed that is not a number (from a corrupt perception) would reach the server's physics.
  const bool bUniversal = body->isJointUniversal(str_joint);
  // The second speed is checked just for universal joints, since others never send it.
  if (!std::isfinite(dSpeed1) || (bUniversal && !std::isfinite(dSpeed2)))
    return false;
  std::string str = "(" + strEffector;
  appendSpeed(str, dSpeed1);
  if (bUniversal)
    appendSpeed(str, dSpeed2);
  // Assigned last, so a refusal above leaves the caller's text as it was. Effector "e1" at speed
  // 1.5 gives "(e1 1.50)".
  strMsg = str + ")";
  return true;
}

void SoccerCommand::show(std::ostream& os) const {
  std::string str;
  if (makeCommandString(str))
    os << str;
}

std::ostream& operator<<(std::ostream& os, const SoccerCommand& cmd) {
  cmd.show(os);
  return os;
}
