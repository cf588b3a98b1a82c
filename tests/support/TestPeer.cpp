/*
 * Plays the listening end of a loopback TCP connection for a client under test. The constructor
 * opens the listener, acceptClient takes a client from it, and the framed calls wrap the raw ones
 * with a four-byte length prefix. Reads run against a deadline and sends have a timeout on the
 * socket, so a stuck client shows up as a false return. Check listening() first, because a failed
 * setup leaves the listener at -1.
 */
#include "TestPeer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// Clamped to 0 because poll takes a negative timeout as a wait without end.
int msLeft(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool waitReadable(int fd, int iTimeoutMs) {
  pollfd pfd = {fd, POLLIN, 0};
  return poll(&pfd, 1, iTimeoutMs) > 0;
}

// Port 0 lets the system choose, and getsockname reads the choice back; iPort is written only on
// success.
int listenOnLoopback(int& iPort) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0)
    return -1;
  sockaddr_in addr = {};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof(addr);
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) < 0 || listen(fd, 4) < 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) < 0) {
    close(fd);
    return -1;
  }
  iPort = ntohs(addr.sin_port);
  return fd;
}

} // namespace

TestPeer::TestPeer() : m_ListenFD(-1), m_ClientFD(-1), m_Port(0) {
  m_ListenFD = listenOnLoopback(m_Port);
}

TestPeer::~TestPeer() {
  closeClient();
  closeListener();
}

bool TestPeer::acceptClient(int iTimeoutMs) {
  if (m_ListenFD < 0 || !waitReadable(m_ListenFD, iTimeoutMs))
    return false;
  m_ClientFD = accept(m_ListenFD, nullptr, nullptr);
  if (m_ClientFD < 0)
    return false;
  // A client that stops reading makes sends fail after a while instead of blocking for good.
  const timeval tv = {5, 0};
  setsockopt(m_ClientFD, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
  return true;
}

bool TestPeer::sendRaw(const std::string& strBytes) {
  size_t uiSent = 0;
  while (uiSent < strBytes.size()) {
    // send may take just part of the bytes, so the loop goes on from uiSent. MSG_NOSIGNAL turns a
    // closed client into a false return instead of a SIGPIPE that would end the test program.
    const ssize_t n =
        send(m_ClientFD, strBytes.data() + uiSent, strBytes.size() - uiSent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    uiSent += static_cast<size_t>(n);
  }
  return true;
}

bool TestPeer::sendFramed(const std::string& strBody) { return sendRaw(frame(strBody)); }

bool TestPeer::receiveExact(size_t uiCount, std::string& strOut, int iTimeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(iTimeoutMs);
  strOut.clear();
  char buf[65536];
  while (strOut.size() < uiCount) {
    if (!waitReadable(m_ClientFD, msLeft(deadline)))
      return false;
    // Asking for no more than is missing leaves the bytes of the next message in the socket.
    const size_t uiWant = std::min(sizeof(buf), uiCount - strOut.size());
    const ssize_t n = recv(m_ClientFD, buf, uiWant, 0);
    if (n <= 0)
      return false;
    strOut.append(buf, static_cast<size_t>(n));
  }
  return true;
}

bool TestPeer::receiveFramed(std::string& strBody, int iTimeoutMs) {
  std::string strPrefix;
  if (!receiveExact(4, strPrefix, iTimeoutMs))
    return false;
  const auto* p = reinterpret_cast<const unsigned char*>(strPrefix.data());
  // Big-endian, so the bytes 0 0 1 4 give 256 + 4 = 260; the unsigned view keeps bytes from 0x80
  // up from turning negative.
  const size_t uiLength = (size_t(p[0]) << 24) | (size_t(p[1]) << 16) | (size_t(p[2]) << 8) | p[3];
  return receiveExact(uiLength, strBody, iTimeoutMs);
}

bool TestPeer::clientClosed(int iTimeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(iTimeoutMs);
  char buf[4096];
  // Unread data is thrown away here, so receive the expected messages first.
  while (waitReadable(m_ClientFD, msLeft(deadline))) {
    const ssize_t n = recv(m_ClientFD, buf, sizeof(buf), 0);
    if (n <= 0)
      return true;
  }
  return false;
}

void TestPeer::closeClient() {
  if (m_ClientFD >= 0)
    close(m_ClientFD);
  m_ClientFD = -1;
}

void TestPeer::closeListener() {
  if (m_ListenFD >= 0)
    close(m_ListenFD);
  m_ListenFD = -1;
}

std::string TestPeer::frame(const std::string& strBody) {
  const uint32_t uiLength = static_cast<uint32_t>(strBody.size());
  std::string strFramed;
  for (int iShift = 24; iShift >= 0; iShift -= 8)
    strFramed.push_back(static_cast<char>((uiLength >> iShift) & 0xff));
  return strFramed + strBody;
}

int TestPeer::unusedPort() {
  int iPort = 0;
  // The port was free a moment ago and is released again; a result of 0 means that no listener
  // could be opened.
  const int fd = listenOnLoopback(iPort);
  if (fd >= 0)
    close(fd);
  return iPort;
}
