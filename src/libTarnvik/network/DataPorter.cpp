/*
 * Owns one socket descriptor, with -1 meaning none, and does the raw I/O on it. A socket comes
 * from open() or setSocketFD(), and both refuse while one is held, so closeAll() has to come
 * first. Sends and receives without a socket return -1. Only the TCP sendMessage loops until
 * everything is out; the other transfers make one call and may move fewer bytes than asked.
 */
#include "DataPorter.h"

#include "NetworkError.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Vorn {

namespace {
// A send that could not go on now (a send time-out on the socket) waits until it can.
bool waitUntilWritable(int fd) {
  pollfd pfd = {fd, POLLOUT, 0};
  int iResult;
  do {
    // The wait has no time limit, and a signal that interrupts it only starts it again.
    iResult = poll(&pfd, 1, -1);
  } while (iResult < 0 && errno == EINTR);
  // poll reports errors and hang-ups even though only POLLOUT was asked for; they count as
  // failure, so the sender gives up instead of retrying on a dead socket.
  return iResult > 0 && (pfd.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
}
} // namespace

// The descriptor must be -1 before the body runs, because setSocketFD tests it and refuses when a
// socket seems to be held.
DataPorter::DataPorter(ConnectionT conn, int iSocketFD) : m_SocketFD(-1), m_ConnectionType(conn) {
  setSocketFD(iSocketFD, conn);
}

DataPorter::~DataPorter() {
  if (m_SocketFD != -1)
    close(m_SocketFD);
}

ConnectionT DataPorter::getConnectionType() const { return m_ConnectionType; }

int DataPorter::getSocketFD() const { return m_SocketFD; }

bool DataPorter::setSocketFD(int socket_fd, ConnectionT conn) {
  if (active())
    return false;
  m_SocketFD = socket_fd;
  m_ConnectionType = conn;
  return true;
}

bool DataPorter::active() const { return m_SocketFD != -1; }

bool DataPorter::open() {
  if (active())
    return false;
  m_SocketFD = socket(AF_INET, m_ConnectionType == TCP ? SOCK_STREAM : SOCK_DGRAM, 0);
  if (m_SocketFD < 0) {
    m_SocketFD = -1;
    PrintLastNetworkError("(DataPorter::open) ");
    return false;
  }
  // Lets a server bind its port again while old connections on it still linger in TIME_WAIT.
  const int iReuse = 1;
  if (setsockopt(m_SocketFD, SOL_SOCKET, SO_REUSEADDR, &iReuse, sizeof(iReuse)) < 0) {
    PrintLastNetworkError("(DataPorter::open) ");
    return false;
  }
  return true;
}

bool DataPorter::closeAll() {
  if (!active())
    return false;
  close(m_SocketFD);
  // Forgetting the number keeps the destructor from closing it a second time, when the system may
  // have given it to another file.
  m_SocketFD = -1;
  return true;
}

bool DataPorter::reOpen() {
  closeAll();
  open();
  return true;
}

int DataPorter::sendMessage(const void* msg, int iLength) const {
  if (!active())
    return -1;
  if (m_ConnectionType != TCP) {
    std::cerr << "DataPorter::sendMessage(TCP): attempted to send to a UDP packet via a TCP socket"
              << std::endl;
    return -1;
  }
  // A framed message must never stay half on the wire, so a short send is continued;
  // MSG_NOSIGNAL turns a closed peer into an error result instead of SIGPIPE.
  const char* pData = static_cast<const char*>(msg);
  int iSent = 0;
  while (iSent < iLength) {
    // Resumes at the first unsent byte: if 60 of 100 bytes went out, the next call sends 40 from
    // offset 60.
    const ssize_t iResult = send(m_SocketFD, pData + iSent, iLength - iSent, MSG_NOSIGNAL);
    if (iResult >= 0) {
      iSent += static_cast<int>(iResult);
    } else if (errno == EINTR) {
      continue;
    } else if ((errno == EAGAIN || errno == EWOULDBLOCK) && waitUntilWritable(m_SocketFD)) {
      continue;
    } else {
      PrintLastNetworkError("(DataPorter::sendMessage) ");
      return -1;
    }
  }
  return iSent;
}

int DataPorter::sendMessageUDP(const void* msg, int iLength, const sockaddr_in* remote) const {
  if (!active())
    return -1;
  if (m_ConnectionType != UDP) {
    std::cerr << "DataPorter::sendMessage(UDP): attempted to send to a TCP packet via a UDP socket"
              << std::endl;
    return 0;
  }
  const ssize_t iResult = sendto(m_SocketFD, msg, iLength, MSG_NOSIGNAL,
                                 reinterpret_cast<const sockaddr*>(remote), sizeof(sockaddr_in));
  if (iResult < 0)
    PrintLastNetworkError("(DataPorter::sendMessage) ");
  return static_cast<int>(iResult);
}

int DataPorter::recvMessage(void* msg, int iMaxLength, int time_out) const {
  if (!active())
    return -1;
  // Only a positive time-out bounds the wait; with zero or less the receive itself blocks, on a
  // blocking socket, until something comes.
  if (time_out > 0) {
    fd_set fds;
    const int iReady = waitForData(fds, time_out);
    if (iReady < 0) {
      PrintLastNetworkError("(DataPorter::recvMessage) ");
      return -1;
    }
    if (iReady == 0) {
      std::cerr << "(DataPorter::recvMessage) Wait for data timed out (" << time_out << " secs)"
                << std::endl;
      // On TCP a peer's orderly close also gives 0, so the result alone does not tell the two
      // apart.
      return 0;
    }
  }
  const ssize_t iResult = m_ConnectionType == TCP
                              ? recv(m_SocketFD, msg, iMaxLength, 0)
                              : recvfrom(m_SocketFD, msg, iMaxLength, 0, nullptr, nullptr);
  if (iResult < 0) {
    PrintLastNetworkError("(DataPorter::recvMessage) ");
    return -1;
  }
  // iResult can equal iMaxLength, which is why the buffer needs one byte more.
  static_cast<char*>(msg)[iResult] = '\0';
  return static_cast<int>(iResult);
}

int DataPorter::waitForData(fd_set& fds, int iSecs) const {
  FD_ZERO(&fds);
  // An fd_set holds only descriptors below FD_SETSIZE; anything higher cannot be waited on.
  if (m_SocketFD < 0 || m_SocketFD >= FD_SETSIZE) {
    errno = EBADF;
    return -1;
  }
  FD_SET(m_SocketFD, &fds);
  // The wait lasts one second longer than asked.
  timeval tv = {(iSecs < 0 ? 0 : iSecs) + 1, 0};
  // select takes the highest descriptor plus one. An iSecs of 5 waits up to 6 seconds, and 0 or
  // less up to 1.
  return select(m_SocketFD + 1, &fds, nullptr, nullptr, &tv);
}

int DataPorter::readMessage(void* msg, int iLength) const {
  if (!active() || m_ConnectionType != TCP)
    return -1;
  static_cast<char*>(msg)[0] = '\0';
  pollfd pfd = {m_SocketFD, POLLIN, 0};
  if (poll(&pfd, 1, -1) < 0)
    return -1;
  // Unlike recvMessage, no zero byte is put after the data, so the caller has to go by the count.
  return static_cast<int>(read(m_SocketFD, msg, iLength));
}

int DataPorter::writeMessage(const void* msg, int iLength) const {
  if (!active() || m_ConnectionType != TCP)
    return -1;
  return static_cast<int>(send(m_SocketFD, msg, iLength, MSG_NOSIGNAL));
}

int DataPorter::writeMessage(const char* msg) const {
  return writeMessage(msg, static_cast<int>(std::strlen(msg)));
}

} // namespace Vorn
