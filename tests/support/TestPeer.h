#ifndef TEST_PEER_H
#define TEST_PEER_H

#include <string>

// A stand-in for the simulator in tests: listens on 127.0.0.1 at a port the system picks,
// accepts one client and speaks the length-prefixed framing. Every wait is bounded.
class TestPeer {
public:
  TestPeer();
  ~TestPeer();
  TestPeer(const TestPeer&) = delete;
  TestPeer& operator=(const TestPeer&) = delete;

  int port() const { return m_Port; }
  bool listening() const { return m_ListenFD >= 0; }

  bool acceptClient(int iTimeoutMs = 5000);
  bool sendRaw(const std::string& strBytes);
  bool sendFramed(const std::string& strBody);
  // Reads exactly uiCount bytes, or fails when the client closes or the wait runs out.
  bool receiveExact(size_t uiCount, std::string& strOut, int iTimeoutMs = 5000);
  bool receiveFramed(std::string& strBody, int iTimeoutMs = 5000);
  // True when the client has closed its end (a read gives end of file) within the wait.
  bool clientClosed(int iTimeoutMs = 5000);
  void closeClient();
  void closeListener();

  static std::string frame(const std::string& strBody);
  // A port on 127.0.0.1 with nobody listening on it.
  static int unusedPort();

private:
  int m_ListenFD;
  int m_ClientFD;
  int m_Port;
};

#endif
