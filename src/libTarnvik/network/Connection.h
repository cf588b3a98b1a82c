#ifndef VORN_CONNECTION_H
#define VORN_CONNECTION_H

#include "DataPorter.h"

#include <memory>
#include <netinet/in.h>

namespace Vorn {

// A connection over one DataPorter: resolve and connect, send, receive.
class Connection {
public:
  Connection(ConnectionT conn, const char* strHost, int iPort, int iSocketFD);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool connected() const;
  ConnectionT getConnectionType() const;
  int getSocketFD() const;

  bool openConnection(const char* str, int iPort);
  bool closeConnection();
  bool waitForData(int time_out) const;

  int sendData(const void* data, int iLength) const;
  int sendMessage(const char* strMsg) const;
  int recvMessage(char* strMsg, int iMaxLen, int time_out) const;
  bool readMessage(void* msg, int iMaxLength) const;
  bool writeMessage(const void* msg, int iLength) const;
  bool writeMessage(const char* msg) const;

  // The local port in host byte order.
  int getLocalPort() const;
  bool setLocalPort(int iPort);

protected:
  const DataPorter& porter() const { return *m_Socket; }

private:
  bool resolveRemote(const char* str, int iPort);

  sockaddr_in m_SelfAddress;
  sockaddr_in m_Remote;
  std::unique_ptr<DataPorter> m_Socket;
};

} // namespace Vorn

#endif
