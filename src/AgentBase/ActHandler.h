#ifndef ACT_HANDLER_H
#define ACT_HANDLER_H

#include <string>

namespace Vorn {
class RoboCupConnection;
}

// Collects the commands of one cycle and sends them to the simulator as one message.
class ActHandler {
public:
  static ActHandler* getSingleton();
  static void freeSingleton();

  // Sends the cycle's message (an empty body when nothing is queued); always true.
  bool sendCommands();
  bool sendMessage(const std::string& strMsg);

private:
  ActHandler();
  ~ActHandler() = default;
  ActHandler(const ActHandler&) = delete;
  ActHandler& operator=(const ActHandler&) = delete;
  static ActHandler* singletonOperation(bool bFree);

  Vorn::RoboCupConnection* connection;
};

#endif
