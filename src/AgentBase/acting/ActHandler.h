// Acting: command texts, the command queue sent each cycle, PID control, the joint movers and
// the freeing of a player program's singletons.
#ifndef ACT_HANDLER_H
#define ACT_HANDLER_H

#include "acting/SoccerCommand.h"

#include <string>
#include <vector>

namespace Vorn {
class RoboCupConnection;
}

// Collects the commands of one cycle (one per joint, one say) and sends them to the
// simulator as one message.
class ActHandler {
public:
  static ActHandler* getSingleton();
  static void freeSingleton();

  bool putCommandInQueue(const SoccerCommand& cmd);
  void emptyQueue();
  // Sends the cycle's message (an empty body when nothing is queued); always true.
  bool sendCommands();
  bool sendCommand(const SoccerCommand& cmd);
  bool sendMessage(const std::string& strMsg);

  // Lockstep with a server in sync mode: the cycle's message then ends with "(syn)".
  void setSyncMode(bool bSync) { m_SyncMode = bSync; }
  bool isSyncMode() const { return m_SyncMode; }

  // The cycle's message as it stands; what sendCommands would send.
  std::string buildMessage() const;
  const std::vector<SoccerCommand>& getJointCommands() const { return m_JointCommands; }
  const SoccerCommand& getSayCommand() const { return m_SayCommand; }

private:
  ActHandler();
  ~ActHandler() = default;
  ActHandler(const ActHandler&) = delete;
  ActHandler& operator=(const ActHandler&) = delete;
  static ActHandler* singletonOperation(bool bFree);

  Vorn::RoboCupConnection* connection;
  std::vector<SoccerCommand> m_JointCommands;
  SoccerCommand m_SayCommand;
  bool m_SyncMode = false;
};

#endif
