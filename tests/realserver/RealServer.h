#ifndef REAL_SERVER_H
#define REAL_SERVER_H

#include <string>
#include <sys/types.h>

// One run of the real simulation server on free ports of its own, started and stopped by
// the project's script, by its process id; a server still running at the end is stopped.
class RealServer {
public:
  static bool installed();
  // Starts the server in a mode of the script: "normal", "sync" or "sync-fast".
  explicit RealServer(const std::string& strMode);
  ~RealServer() { stop(); }
  RealServer(const RealServer&) = delete;
  RealServer& operator=(const RealServer&) = delete;

  bool started() const { return m_Pid > 0; }
  bool running() const;
  // Why the start failed: the script's last words.
  const std::string& startReport() const { return m_Report; }
  int agentPort() const { return m_AgentPort; }
  int monitorPort() const { return m_MonitorPort; }
  // Stops it (and removes its run folder); true once it is gone.
  bool stop();

private:
  bool startOnce(const std::string& strMode);

  pid_t m_Pid = -1;
  int m_AgentPort = 0;
  int m_MonitorPort = 0;
  std::string m_Report;
};

#endif
