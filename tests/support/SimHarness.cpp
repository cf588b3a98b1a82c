/*
 * Runs the simulator as a child process, talks to it over loopback TCP and picks values out of the
 * messages it sends. SimProcess::start() learns the port from the first line the child prints, and
 * a SimConnection is then connected to that port. Messages go both ways with a length in front,
 * which send() adds through TestPeer and receive() strips. The functions in Perception work on the
 * text of a received body and keep no state. The waits are bounded by deadlines on the steady
 * clock, so a silent simulator makes a call fail instead of hanging the test.
 */
#include "SimHarness.h"

#include "TestPeer.h"

#include "parse/SLangParser.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Milliseconds left until the deadline, never negative.
int msLeft(std::chrono::steady_clock::time_point deadline) {
  // The result goes to poll(), which takes a negative timeout as "wait without limit"; hence the
  // floor at 0. Parts of a millisecond are cut off.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Reads single bytes so that nothing after the newline is taken from the pipe. The deadline covers
// the whole line, and the newline stays in strLine. A timeout, an error or the end of the stream
// gives false.
bool readLine(int fd, std::string& strLine, int iTimeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(iTimeoutMs);
  char c = 0;
  while (c != '\n') {
    pollfd pfd = {fd, POLLIN, 0};
    if (poll(&pfd, 1, msLeft(deadline)) <= 0 || read(fd, &c, 1) != 1)
      return false;
    strLine += c;
  }
  return true;
}

} // namespace

SimProcess::~SimProcess() {
  // The child is stopped before its pipe is closed, as writing to a pipe without a reader would
  // raise SIGPIPE in it.
  stop();
  if (m_Stdout >= 0)
    ::close(m_Stdout);
  if (!m_ErrorFile.empty())
    std::remove(m_ErrorFile.c_str());
}

// Gives true only when the child has announced its port, so a test may connect right after it. A
// failure after the fork leaves the child to stop() or the destructor.
bool SimProcess::start(const std::vector<std::string>& args) {
  char strTemplate[] = "/tmp/tarnvik-sim-err-XXXXXX";
  const int iErr = mkstemp(strTemplate);
  int out[2];
  if (iErr < 0 || pipe(out) != 0)
    return false;
  m_ErrorFile = strTemplate;
  std::vector<std::string> argv = {TARNVIK_SIM, "-p", "0"};
  argv.insert(argv.end(), args.begin(), args.end());
  m_Pid = fork();
  if (m_Pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(iErr, STDERR_FILENO);
    std::vector<char*> cargs;
    for (std::string& s : argv)
      cargs.push_back(&s[0]);
    cargs.push_back(nullptr);
    execv(cargs[0], cargs.data());
    // Reached only when execv() fails. _exit() leaves without running the exit handlers or
    // flushing the buffers copied from the test process.
    _exit(127);
  }
  ::close(out[1]);
  ::close(iErr);
  // The parent has closed its copy of the write end, so readLine() sees the end of the stream at
  // once if the child dies before printing anything.
  m_Stdout = out[0];
  std::string strLine;
  if (m_Pid < 0 || !readLine(m_Stdout, strLine, 10000))
    return false;
  std::istringstream in(strLine);
  std::string strWord1, strWord2;
  in >> strWord1 >> strWord2 >> m_Port;
  // The first word must be "listening", the second is skipped and the third is the port. Text that
  // is not a number leaves a port of 0 and so gives false.
  return strWord1 == "listening" && m_Port > 0;
}

// Gives -1 for a child that is still running as well as for one ended by a signal or not there;
// m_Pid tells them apart, as it stays positive only while the child has not been reaped.
int SimProcess::waitExit(int iTimeoutMs) {
  if (m_Pid <= 0)
    return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(iTimeoutMs);
  // The test comes after the body, so a timeout of 0 still checks once.
  do {
    int status = 0;
    if (waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
      m_Pid = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (msLeft(deadline) > 0);
  return -1;
}

// Asks with SIGTERM first and kills after five seconds. The exit code is that of an orderly end,
// -1 otherwise; a second call finds no child and gives -1 too, so the destructor may follow an
// explicit stop().
int SimProcess::stop() {
  if (m_Pid <= 0)
    return -1;
  kill(m_Pid, SIGTERM);
  const int iCode = waitExit(5000);
  // Still positive only if waitExit() ran out of time.
  if (m_Pid > 0) {
    kill(m_Pid, SIGKILL);
    waitpid(m_Pid, nullptr, 0);
    m_Pid = -1;
  }
  return iCode;
}

// The file stays until the destructor, so this can be read after stop() as well; while the child
// runs it gives what has been written so far.
std::string SimProcess::errors() const {
  std::ifstream in(m_ErrorFile);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

SimConnection::~SimConnection() { close(); }

// A socket whose connection fails stays in m_Socket until close() or the destructor releases it.
bool SimConnection::connect(int iPort) {
  m_Socket = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(iPort));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return m_Socket >= 0 &&
         ::connect(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
}

// One send() may take only part of the bytes, so the loop goes on from where it stopped.
// MSG_NOSIGNAL turns a closed connection into an error result, where SIGPIPE would end the test
// process.
bool SimConnection::sendRaw(const std::string& strBytes) {
  size_t uiSent = 0;
  while (uiSent < strBytes.size()) {
    const ssize_t n =
        ::send(m_Socket, strBytes.data() + uiSent, strBytes.size() - uiSent, MSG_NOSIGNAL);
    if (n <= 0)
      return false;
    uiSent += static_cast<size_t>(n);
  }
  return true;
}

bool SimConnection::send(const std::string& strBody) { return sendRaw(TestPeer::frame(strBody)); }

bool SimConnection::readExact(size_t uiCount, std::string& strOut, int iTimeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(iTimeoutMs);
  strOut.clear();
  char buf[4096];
  while (strOut.size() < uiCount) {
    pollfd pfd = {m_Socket, POLLIN, 0};
    if (poll(&pfd, 1, msLeft(deadline)) <= 0)
      return false;
    // Asks for no more than is missing, so the start of the next message stays in the socket: of
    // 5000 bytes the first call takes at most 4096, and 904 are left after a full one.
    const ssize_t n = recv(m_Socket, buf, std::min(sizeof(buf), uiCount - strOut.size()), 0);
    if (n <= 0)
      return false;
    strOut.append(buf, static_cast<size_t>(n));
  }
  return true;
}

// The length is four bytes, highest first: 0, 0, 1, 44 give 1 * 256 + 44 = 300. The cast to
// unsigned char keeps bytes from 128 up from becoming negative. Prefix and body each have the full
// timeout, so the call may take twice iTimeoutMs.
bool SimConnection::receive(std::string& strBody, int iTimeoutMs) {
  std::string strPrefix;
  if (!readExact(4, strPrefix, iTimeoutMs))
    return false;
  uint32_t uiLength = 0;
  for (const char c : strPrefix)
    uiLength = uiLength << 8 | static_cast<unsigned char>(c);
  return readExact(uiLength, strBody, iTimeoutMs);
}

// Throws away data that still arrives, since the close shows only after it has been read. An error
// such as a reset counts as closed; false means still open at the deadline.
bool SimConnection::closedByPeer(int iTimeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(iTimeoutMs);
  char buf[4096];
  for (;;) {
    pollfd pfd = {m_Socket, POLLIN, 0};
    if (poll(&pfd, 1, msLeft(deadline)) <= 0)
      return false;
    if (recv(m_Socket, buf, sizeof(buf), 0) <= 0)
      return true;
  }
}

void SimConnection::close() {
  if (m_Socket >= 0)
    ::close(m_Socket);
  // Makes a second close(), such as the destructor's, do nothing.
  m_Socket = -1;
}

// Sends both messages without waiting for a reply, so true means sent, not accepted.
bool SimConnection::handshake(const std::string& strTeam, int iUnum) {
  return send("(scene rsg/agent/nao/nao.rsg)") &&
         send("(init (unum " + std::to_string(iUnum) + ")(teamname " + strTeam + "))");
}

// Each message without strPart is answered with strAnswer to keep the exchange going. The one that
// matches is left in strBody unanswered, so the answer to it is up to the caller.
bool SimConnection::receiveUntil(const std::string& strPart, std::string& strBody, int iLimit,
                                 const std::string& strAnswer) {
  for (int i = 0; i < iLimit; ++i) {
    if (!receive(strBody))
      return false;
    if (strBody.find(strPart) != std::string::npos)
      return true;
    if (!send(strAnswer))
      return false;
  }
  return false;
}

namespace Perception {

std::vector<std::string> nodes(const std::string& strText, const std::string& strHead) {
  Vorn::StringList tokens, result;
  // The added brackets make one list of the expressions that follow each other in the text. The
  // head is compared with the space or bracket after it, so "HJ" does not match a longer name that
  // begins with it.
  Vorn::SLangParser::parseSExpression("(" + strText + ")", tokens, nullptr);
  for (const std::string& strToken : tokens)
    if (strToken.rfind("(" + strHead + " ", 0) == 0 || strToken == "(" + strHead + ")")
      result.push_back(strToken);
  return result;
}

std::string node(const std::string& strText, const std::string& strHead) {
  const std::vector<std::string> found = nodes(strText, strHead);
  return found.empty() ? "" : found.front();
}

// From "(HJ (n hj1) (ax -12.3))" the key "ax" gives the single word "-12.3". The first match
// counts; an empty result means either no such key or a key without words.
std::vector<std::string> compound(const std::string& strNode, const std::string& strKey) {
  Vorn::StringList tokens;
  Vorn::SLangParser::parseSExpression(strNode, tokens, nullptr);
  for (const std::string& strToken : tokens) {
    Vorn::StringList words;
    if (strToken.front() == '(' && Vorn::SLangParser::parseSExpression(strToken, words, nullptr) &&
        !words.empty() && words[0] == strKey)
      return std::vector<std::string>(words.begin() + 1, words.end());
  }
  return {};
}

// NaN marks a missing value and is unequal even to itself, so test for it with std::isnan(). A
// word that is not a number gives 0 through atof().
double number(const std::string& strNode, const std::string& strKey, size_t uiIndex) {
  const std::vector<std::string> words = compound(strNode, strKey);
  return uiIndex < words.size() ? std::atof(words[uiIndex].c_str()) : std::nan("");
}

double joint(const std::string& strText, const std::string& strPerceptor) {
  for (const std::string& strNode : nodes(strText, "HJ"))
    if (compound(strNode, "n") == std::vector<std::string>{strPerceptor})
      return number(strNode, "ax");
  return std::nan("");
}

// strObject is a head alone or, for a player, "P", team and number, as in "P Solvane 3"; team and
// number are compared only for "P". Without a match `pol` is left as it was.
bool polar(const std::string& strSee, const std::string& strObject, double pol[3]) {
  Vorn::StringList tokens;
  Vorn::SLangParser::parseSExpression(strSee, tokens, nullptr);
  std::istringstream in(strObject);
  std::string strHead, strTeam, strId;
  in >> strHead >> strTeam >> strId;
  for (const std::string& strToken : tokens) {
    if (strToken.rfind("(" + strHead + " ", 0) != 0)
      continue;
    if (strHead == "P" && (compound(strToken, "team") != std::vector<std::string>{strTeam} ||
                           compound(strToken, "id") != std::vector<std::string>{strId}))
      continue;
    for (size_t i = 0; i < 3; ++i)
      pol[i] = number(strToken, "pol", i);
    // number() gives NaN for a missing entry, so a third value that is there shows that all three
    // were given. The first match decides, and later ones are not tried.
    return !std::isnan(pol[2]);
  }
  return false;
}

} // namespace Perception
