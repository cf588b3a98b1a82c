#ifndef VORN_ROBOCUP_CONNECTION_H
#define VORN_ROBOCUP_CONNECTION_H

#include "Connection.h"

#include <string>

namespace Vorn {

// The simulator link: every message in both directions is a 4-byte big-endian length
// followed by that many bytes of text.
class RoboCupConnection : public Connection {
public:
  static RoboCupConnection* getSingleton();
  static void freeSingleton();

  bool connectToSimulator(const char* strHost, int iPort);
  bool sendCommand(const char* msg) const;
  // Delivers the body wrapped in one extra pair of parentheses. Not reentrant.
  bool getMessage(std::string& msg) const;
  bool getSizedData(char* buf, int size) const;

  static constexpr int BUFFER_SIZE = 16384;
  // The longest body that fits the buffer with its two parentheses and terminator.
  static constexpr unsigned int MAX_BODY = BUFFER_SIZE - 3;

private:
  RoboCupConnection();
  ~RoboCupConnection();
  static RoboCupConnection* singletonOperation(bool bFree);
  // Reads and drops the body of a message too big to deliver, so the next read starts
  // at the next length prefix.
  bool skipData(unsigned int uiSize) const;

  static char s_Buffer[BUFFER_SIZE];
};

} // namespace Vorn

#endif
