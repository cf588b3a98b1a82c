#ifndef VORN_DATA_PORTER_H
#define VORN_DATA_PORTER_H

#include "ConnectionT.h"

#include <netinet/in.h>
#include <sys/select.h>

namespace Vorn {

// One TCP or UDP socket, owned, and the raw operations on it.
class DataPorter {
public:
  DataPorter(ConnectionT conn, int iSocketFD);
  ~DataPorter();
  DataPorter(const DataPorter&) = delete;
  DataPorter& operator=(const DataPorter&) = delete;

  ConnectionT getConnectionType() const;
  int getSocketFD() const;
  bool setSocketFD(int socket_fd, ConnectionT conn);
  bool active() const;

  bool open();
  bool closeAll();
  bool reOpen();

  // Sends all iLength bytes (repeating after partial sends); the count sent, or -1.
  int sendMessage(const void* msg, int iLength) const;
  int sendMessageUDP(const void* msg, int iLength, const sockaddr_in* remote) const;
  // msg must have room for iMaxLength + 1 bytes: a zero byte follows the data.
  int recvMessage(void* msg, int iMaxLength, int time_out) const;
  int waitForData(fd_set& fds, int iSecs) const;
  int readMessage(void* msg, int iLength) const;
  int writeMessage(const void* msg, int iLength) const;
  int writeMessage(const char* msg) const;

private:
  int m_SocketFD;
  ConnectionT m_ConnectionType;
};

} // namespace Vorn

#endif
