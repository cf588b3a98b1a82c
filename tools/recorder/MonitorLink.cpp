/*
 * Carries length-prefixed messages over one TCP socket, collecting received bytes in m_Pending
 * until a whole message is there. receive() alternates between takeMessage(), which cuts a message
 * off the front, and fill(), which appends what the socket has. An oversized length sets m_Broken,
 * which lasts until open() gets through to a new connection attempt.
 */
#include "MonitorLink.h"

#include "network/MessageFraming.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

MonitorLink::~MonitorLink() { close(); }

bool MonitorLink::open(const std::string& strHost, int iPort, std::string& strError) {
  // Besides freeing the old socket, this sets m_Socket to -1, without which the loop below would
  // not try a single address.
  close();
  if (iPort <= 0 || iPort > 65535) {
    strError = "bad port " + std::to_string(iPort);
    return false;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const int iLookup = getaddrinfo(strHost.c_str(), std::to_string(iPort).c_str(), &hints, &found);
  if (iLookup != 0) {
    strError = "cannot resolve " + strHost + ": " + gai_strerror(iLookup);
    return false;
  }
  for (addrinfo* a = found; a != nullptr && m_Socket < 0; a = a->ai_next) {
    m_Socket = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (m_Socket >= 0 && connect(m_Socket, a->ai_addr, a->ai_addrlen) != 0) {
      strError = "cannot connect to " + strHost + ":" + std::to_string(iPort) + ": " +
                 std::strerror(errno);
      ::close(m_Socket);
      // Back to -1 so that the loop goes on to the next address; after the last one, strError
      // holds the latest connect failure.
      m_Socket = -1;
    }
  }
  freeaddrinfo(found);
  // Bytes left from an earlier connection would otherwise be read as a length prefix.
  m_Pending.clear();
  m_Broken = false;
  return m_Socket >= 0;
}

void MonitorLink::close() {
  if (m_Socket >= 0)
    ::close(m_Socket);
  m_Socket = -1;
}

bool MonitorLink::send(const std::string& strBody) {
  if (m_Socket < 0)
    return false;
  std::string strFrame;
  Vorn::appendFramedMessage(strFrame, strBody.data(), strBody.size());
  std::size_t uiSent = 0;
  // The socket may take only part of the frame, so the rest is offered again. MSG_NOSIGNAL makes a
  // vanished peer an error return instead of a SIGPIPE that ends the process.
  while (uiSent < strFrame.size()) {
    const ssize_t n =
        ::send(m_Socket, strFrame.data() + uiSent, strFrame.size() - uiSent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    uiSent += static_cast<std::size_t>(n);
  }
  return true;
}

bool MonitorLink::takeMessage(std::string& strBody) {
  if (m_Pending.size() < Vorn::LENGTH_PREFIX_SIZE)
    return false;
  const std::size_t uiLength = Vorn::readLengthPrefix(m_Pending.data());
  // Checked before the body is waited for, since m_Pending would otherwise grow towards whatever
  // length was announced.
  if (uiLength > MAX_BODY) {
    m_Broken = true;
    return false;
  }
  if (m_Pending.size() < Vorn::LENGTH_PREFIX_SIZE + uiLength)
    return false;
  strBody.assign(m_Pending, Vorn::LENGTH_PREFIX_SIZE, uiLength);
  // Bytes after this message stay, as they begin the next one.
  m_Pending.erase(0, Vorn::LENGTH_PREFIX_SIZE + uiLength);
  return true;
}

bool MonitorLink::fill(int iTimeoutMs) {
  pollfd fd{m_Socket, POLLIN, 0};
  const int iReady = poll(&fd, 1, iTimeoutMs);
  // A timeout or an interrupting signal is no loss of the link, so both give true with nothing
  // added.
  if (iReady <= 0)
    return iReady == 0 || errno == EINTR;
  char buf[65536];
  const ssize_t n = recv(m_Socket, buf, sizeof(buf), 0);
  if (n < 0 && errno == EINTR)
    return true;
  if (n <= 0)
    return false;
  m_Pending.append(buf, static_cast<std::size_t>(n));
  return true;
}

MonitorLink::Read MonitorLink::receive(std::string& strBody, int iTimeoutMs) {
  if (m_Socket < 0)
    return Read::Closed;
  // A message arrives in pieces; the wait is for the whole of it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(iTimeoutMs);
  for (;;) {
    if (takeMessage(strBody))
      return Read::Message;
    if (m_Broken)
      return Read::Closed;
    // Worked out anew each round, so that a message trickling in cannot restart the wait.
    const long long iLeft = std::chrono::duration_cast<std::chrono::milliseconds>(
                                deadline - std::chrono::steady_clock::now())
                                .count();
    if (!fill(static_cast<int>(std::max(iLeft, 0LL))))
      return Read::Closed;
    // The last fill() may have completed a message, so it is looked for once more before a timeout
    // is reported.
    if (iLeft <= 0)
      return takeMessage(strBody) ? Read::Message : m_Broken ? Read::Closed : Read::Timeout;
  }
}
