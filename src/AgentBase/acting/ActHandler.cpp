/*
 * Gathers joint and say commands during a cycle and sends them as one message. putCommandInQueue
 * fills the queue, buildMessage turns it into text, and sendCommands sends that text and clears
 * the queue for the next cycle. sendCommand and sendMessage go straight to the connection and
 * leave the queue alone.
 */
#include "acting/ActHandler.h"

#include "logger/Logger.h"
#include "logger/SingletonOperation.h"
#include "network/RoboCupConnection.h"

#include <algorithm>
#include <iostream>

namespace {
// A say command without text builds no command string, so this value stands for "nothing to say".
SoccerCommand emptySay() {
  return SoccerCommand(CMD_SAY, "", UnknownDoubleValue, UnknownDoubleValue);
}
} // namespace

ActHandler* ActHandler::getSingleton() { return singletonOperation(false); }

void ActHandler::freeSingleton() { singletonOperation(true); }

ActHandler* ActHandler::singletonOperation(bool bFree) {
  static ActHandler* instance = nullptr;
  return Vorn::SingletonOperation(
      instance, bFree, "ActHandler", [] { return new ActHandler(); },
      [](ActHandler* p) { delete p; });
}

ActHandler::ActHandler()
    : connection(Vorn::RoboCupConnection::getSingleton()), m_SayCommand(emptySay()) {
  m_JointCommands.reserve(32); // one per joint of the biggest robot, so queueing never grows it
}

bool ActHandler::putCommandInQueue(const SoccerCommand& cmd) {
  // There is one say slot: a second message in the same cycle replaces the first.
  if (cmd.commandType == CMD_SAY) {
    m_SayCommand = cmd;
    return true;
  }
  if (cmd.commandType != CMD_JOINT)
    return false;
  // A later command for the same joint replaces the earlier one in its place.
  auto it = std::find_if(m_JointCommands.begin(), m_JointCommands.end(),
                         [&](const SoccerCommand& c) { return c.str_joint == cmd.str_joint; });
  if (it != m_JointCommands.end())
    *it = cmd;
  else
    m_JointCommands.push_back(cmd);
  return true;
}

void ActHandler::emptyQueue() {
  m_JointCommands.clear();
  m_SayCommand = emptySay();
}

std::string ActHandler::buildMessage() const {
  std::string strMsg;
  std::string strCmd;
  // A command that yields no text is left out and the others still go.
  for (const SoccerCommand& cmd : m_JointCommands)
    if (cmd.getCommandString(strCmd))
      strMsg += strCmd;
  if (m_SayCommand.getCommandString(strCmd))
    strMsg += strCmd;
  // After every command of the cycle: the server may advance once it has read this.
  if (m_SyncMode)
    strMsg += "(syn)";
  return strMsg;
}

bool ActHandler::sendCommands() {
  Vorn::Logger::getSingleton()->setHeader("");
  sendMessage(buildMessage());
  // Done whatever sendMessage returned, so commands from a failed send do not go out a cycle late.
  emptyQueue();
  return true;
}

bool ActHandler::sendCommand(const SoccerCommand& cmd) {
  std::string strCmd;
  if (!cmd.getCommandString(strCmd))
    return false;
  // Sent at once and without the closing "(syn)", even in sync mode.
  return sendMessage(strCmd);
}

bool ActHandler::sendMessage(const std::string& strMsg) {
  if (connection == nullptr) {
    std::cerr << "(ActHandler::sendMessage) No connection to simulator" << std::endl;
    return false;
  }
  return connection->sendCommand(strMsg.c_str());
}
