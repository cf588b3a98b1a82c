#ifndef TARNVIK_TESTS_SIMHARNESS_H
#define TARNVIK_TESTS_SIMHARNESS_H

#include <string>
#include <sys/types.h>
#include <vector>

// Runs tarnvik_sim as a child process on a port of its own choosing. Every wait is bounded.
class SimProcess {
public:
  SimProcess() = default;
  ~SimProcess();
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  // Starts the program with "-p 0" and args; true once it has printed its port.
  bool start(const std::vector<std::string>& args);
  int port() const { return m_Port; }
  // Waits for the program to end by itself; its exit code, or -1 after the wait ran out.
  int waitExit(int iTimeoutMs = 10000);
  // Asks the program to stop (SIGTERM) and waits for it; its exit code or -1.
  int stop();
  // Everything it wrote to standard error so far.
  std::string errors() const;

private:
  pid_t m_Pid = -1;
  int m_Port = -1;
  int m_Stdout = -1;
  std::string m_ErrorFile;
};

// A scripted player over loopback, speaking the length-prefixed framing.
class SimConnection {
public:
  SimConnection() = default;
  ~SimConnection();
  SimConnection(const SimConnection&) = delete;
  SimConnection& operator=(const SimConnection&) = delete;

  bool connect(int iPort);
  bool send(const std::string& strBody);
  bool sendRaw(const std::string& strBytes);
  // The next message body; false on end of file, an error or after the wait.
  bool receive(std::string& strBody, int iTimeoutMs = 5000);
  // True when the peer closes the connection within the wait (messages before are skipped).
  bool closedByPeer(int iTimeoutMs = 5000);
  void close();
  // Scene of our own robot model, then init.
  bool handshake(const std::string& strTeam, int iUnum);
  // Receives perceptions, answering each with strAnswer, until one holds strPart; that one
  // is returned in strBody. At most iLimit messages.
  bool receiveUntil(const std::string& strPart, std::string& strBody, int iLimit = 300,
                    const std::string& strAnswer = "");

private:
  bool readExact(size_t uiCount, std::string& strOut, int iTimeoutMs);
  int m_Socket = -1;
};

// Reading perceptions: nodes by their first word and compounds by their key.
namespace Perception {
std::vector<std::string> nodes(const std::string& strText, const std::string& strHead);
std::string node(const std::string& strText, const std::string& strHead);
// The words of the compound "(key ...)" inside a node, without the key; empty when absent.
std::vector<std::string> compound(const std::string& strNode, const std::string& strKey);
double number(const std::string& strNode, const std::string& strKey, size_t uiIndex = 0);
// The angle of a joint from its HJ node, or NaN.
double joint(const std::string& strText, const std::string& strPerceptor);
// The polar triple of a seen object: a landmark name, "B", or "P team id".
bool polar(const std::string& strSee, const std::string& strObject, double pol[3]);
} // namespace Perception

#endif
