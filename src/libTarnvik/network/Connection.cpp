#include "Connection.h"

#include "../logger/Logger.h"
#include "NetworkError.h"

#include <arpa/inet.h>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>

namespace Vorn {

Connection::Connection(ConnectionT conn, const char* strHost, int iPort, int iSocketFD)
    : m_SelfAddress(), m_Remote(), m_Socket(new DataPorter(conn, iSocketFD)) {
  m_SelfAddress.sin_family = AF_INET;
  m_SelfAddress.sin_port = 0;
  m_SelfAddress.sin_addr.s_addr = htonl(INADDR_ANY);
  if (iSocketFD == -1 && strHost != nullptr && iPort != -1)
    openConnection(strHost, iPort);
}

Connection::~Connection() { closeConnection(); }

bool Connection::connected() const { return m_Socket->active(); }

ConnectionT Connection::getConnectionType() const { return m_Socket->getConnectionType(); }

int Connection::getSocketFD() const { return m_Socket->getSocketFD(); }

bool Connection::resolveRemote(const char* str, int iPort) {
  addrinfo hints = {};
  hints.ai_family = AF_INET;
  addrinfo* pResult = nullptr;
  const int iError = getaddrinfo(str, nullptr, &hints, &pResult);
  if (iError != 0 || pResult == nullptr) {
    // Resolution failures carry their own text, not an errno.
    Logger::getSingleton()->log(1, "%s%s", "(Connection::openConnection) ", gai_strerror(iError));
    return false;
  }
  m_Remote = sockaddr_in();
  m_Remote.sin_family = AF_INET;
  m_Remote.sin_port = htons(static_cast<uint16_t>(iPort));
  m_Remote.sin_addr = reinterpret_cast<sockaddr_in*>(pResult->ai_addr)->sin_addr;
  freeaddrinfo(pResult);
  return true;
}

bool Connection::openConnection(const char* str, int iPort) {
  if (!resolveRemote(str, iPort))
    return false;
  m_Socket->reOpen();
  if (getConnectionType() != TCP)
    return true;
  if (connect(m_Socket->getSocketFD(), reinterpret_cast<const sockaddr*>(&m_Remote),
              sizeof(m_Remote)) < 0) {
    PrintLastNetworkError("(Connection::openConnection) ");
    m_Socket->closeAll();
    return false;
  }
  return true;
}

bool Connection::closeConnection() {
  if (!connected())
    return false;
  m_Socket->closeAll();
  return true;
}

bool Connection::waitForData(int time_out) const {
  fd_set fds;
  return m_Socket->waitForData(fds, time_out) >= 0;
}

int Connection::sendData(const void* data, int iLength) const {
  if (!connected())
    return -1;
  if (getConnectionType() == TCP)
    return m_Socket->sendMessage(data, iLength);
  return m_Socket->sendMessageUDP(data, iLength, &m_Remote);
}

int Connection::sendMessage(const char* strMsg) const {
  return sendData(strMsg, static_cast<int>(std::strlen(strMsg)));
}

int Connection::recvMessage(char* strMsg, int iMaxLen, int time_out) const {
  if (!connected())
    return -1;
  return m_Socket->recvMessage(strMsg, iMaxLen - 1, time_out);
}

bool Connection::readMessage(void* msg, int iMaxLength) const {
  return m_Socket->readMessage(msg, iMaxLength) > 0;
}

bool Connection::writeMessage(const void* msg, int iLength) const {
  return m_Socket->writeMessage(msg, iLength) > 0;
}

bool Connection::writeMessage(const char* msg) const { return m_Socket->writeMessage(msg) > 0; }

int Connection::getLocalPort() const { return ntohs(m_SelfAddress.sin_port); }

bool Connection::setLocalPort(int iPort) {
  if (connected())
    return false;
  m_SelfAddress.sin_port = htons(static_cast<uint16_t>(iPort));
  return true;
}

} // namespace Vorn
