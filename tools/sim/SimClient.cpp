/*
 * Buffers one connection's bytes in both directions, so the caller deals in whole messages.
 * Received bytes collect in m_In until nextFrame() cuts a message off the front; queue() adds to
 * m_Out and flush() drains it. The socket has to be non-blocking, since receive() keeps reading
 * until a read would block.
 */
#include "SimClient.h"

#include "network/MessageFraming.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

SimClient::SimClient(int iId, int iSocket) : m_Id(iId), m_Socket(iSocket) {}

SimClient::~SimClient() {
  if (m_Socket >= 0)
    close(m_Socket);
}

bool SimClient::receive(std::string& strReason) {
  char buf[65536];
  for (;;) {
    const ssize_t n = recv(m_Socket, buf, sizeof(buf), 0);
    if (n > 0) {
      m_In.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n == 0) {
      strReason = "disconnected";
      return false;
    }
    if (errno == EINTR)
      continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK)
      return true;
    strReason = std::string("read failed: ") + std::strerror(errno);
    return false;
  }
}

SimClient::Result SimClient::nextFrame(std::string& strBody, std::string& strReason) {
  if (m_In.size() < Vorn::LENGTH_PREFIX_SIZE)
    return NeedMore;
  const size_t uiLength = Vorn::readLengthPrefix(m_In.data());
  // Tested before the wait for the body, so a huge announced length is refused without buffering
  // it.
  if (uiLength > MaxFrame) {
    strReason = "oversize frame of " + std::to_string(uiLength) + " bytes";
    return Failed;
  }
  // The prefix stays in m_In and is read again on the next call.
  if (m_In.size() < Vorn::LENGTH_PREFIX_SIZE + uiLength)
    return NeedMore;
  strBody = m_In.substr(Vorn::LENGTH_PREFIX_SIZE, uiLength);
  m_In.erase(0, Vorn::LENGTH_PREFIX_SIZE + uiLength);
  return Frame;
}

// The message is appended even when the result is false.
bool SimClient::queue(const std::string& strBody) {
  Vorn::appendFramedMessage(m_Out, strBody.data(), strBody.size());
  return m_Out.size() <= MaxBacklog;
}

// True can also mean the socket is full; the rest then stays in m_Out and wantsToSend() holds.
bool SimClient::flush(std::string& strReason) {
  while (!m_Out.empty()) {
    const ssize_t n = send(m_Socket, m_Out.data(), m_Out.size(), MSG_NOSIGNAL);
    if (n > 0) {
      m_Out.erase(0, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
      return true;
    strReason = std::string("send failed: ") + std::strerror(errno);
    return false;
  }
  return true;
}
