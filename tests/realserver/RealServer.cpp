#include "RealServer.h"

#include "CommandRun.h"
#include "TestPeer.h"
#include "TestWaits.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

// Runs a shell command and returns its output (standard error joined) and exit code.
int runCommand(const std::string& strCommand, std::string& strOutput) {
  const CommandRun run = CommandRun::of(strCommand);
  strOutput = run.output;
  return run.exitCode;
}

std::string lastLine(const std::string& strText) {
  std::string strTrimmed = strText;
  while (!strTrimmed.empty() && strTrimmed.back() == '\n')
    strTrimmed.pop_back();
  return strTrimmed.substr(strTrimmed.rfind('\n') + 1);
}

const std::string Script = "bash " REAL_SERVER_SCRIPT;

// A process that has ended but not been reaped (the server is nobody's child here) counts as
// gone.
bool alive(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string strStat;
  if (pid <= 0 || !std::getline(in, strStat))
    return false;
  const std::size_t uiParen = strStat.rfind(')');
  return uiParen != std::string::npos && uiParen + 2 < strStat.size() &&
         strStat[uiParen + 2] != 'Z' && strStat[uiParen + 2] != 'X';
}

} // namespace

bool RealServer::installed() {
  std::string strOut;
  return runCommand(Script + " installed", strOut) == 0;
}

RealServer::RealServer(const std::string& strMode) {
  // A free port can be taken by someone else before the server binds it: try again.
  for (int iTry = 0; iTry < 3 && !startOnce(strMode); ++iTry) {
  }
}

bool RealServer::startOnce(const std::string& strMode) {
  m_AgentPort = TestPeer::unusedPort();
  do
    m_MonitorPort = TestPeer::unusedPort();
  while (m_MonitorPort == m_AgentPort);
  std::string strOut;
  const int iCode = runCommand(Script + " start " + strMode + " " + std::to_string(m_AgentPort) +
                                   " " + std::to_string(m_MonitorPort),
                               strOut);
  const std::string strPid = lastLine(strOut);
  if (iCode != 0 || strPid.empty() || strPid.find_first_not_of("0123456789") != std::string::npos) {
    m_Report = lastLine(strOut);
    return false;
  }
  m_Pid = static_cast<pid_t>(std::atol(strPid.c_str()));
  return true;
}

bool RealServer::running() const { return alive(m_Pid); }

bool RealServer::stop() {
  if (m_Pid <= 0)
    return true;
  std::string strOut;
  runCommand(Script + " stop " + std::to_string(m_Pid), strOut);
  const bool bGone = waitUntil([this] { return !alive(m_Pid); }, 10000);
  if (!bGone)
    kill(m_Pid, SIGKILL);
  m_Pid = -1;
  return bGone;
}
