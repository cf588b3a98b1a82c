#ifndef VORN_CONNECTION_H
#define VORN_CONNECTION_H

#include "DataPorter.h"

#include <atomic>
#include <memory>
#include <netinet/in.h>
#include <pthread.h>
#include <string>
#include <sys/types.h>

namespace Vorn {

// A connection over one DataPorter: resolve and connect, send, receive; listen and accept;
// receive on a thread of its own.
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

  // The local port in host byte order; after startServer the port actually bound, so that
  // a server started on port 0 can tell which port the system picked.
  int getLocalPort() const;
  bool setLocalPort(int iPort);

  bool startServer(int iPort);
  // Accepts until accept fails; always returns false, at once for a connection that is not TCP.
  bool waitForConnection();
  void setNewConnectionHandler(void (*starter)(int));

  // Starts the receiver thread; refused while one still runs on this connection.
  void recvMessage(bool (*msgRecvCallback)(std::string), int time_out);
  void synchRecv();
  void stopReceiving();
  // True from recvMessage until the receiver loop has ended.
  bool receiving() const;

protected:
  const DataPorter& porter() const { return *m_Socket; }

private:
  bool resolveRemote(const char* str, int iPort);
  void rememberBoundPort();
  // Hands the new socket to a child process that greets the peer; returns the child.
  pid_t greetAndClose(int iNewSocket);
  // Stops the receiver thread, waking a blocked read, and joins it.
  void endReceiver();

  sockaddr_in m_SelfAddress;
  sockaddr_in m_Remote;
  std::unique_ptr<DataPorter> m_Socket;
  void (*m_ThreadStarter)(int);
  bool (*m_SynchRecvCallback)(std::string);
  int m_Timeout;
  std::atomic<bool> bContinue;
  // The receiver thread, joined before the socket is closed or the connection destroyed.
  pthread_t m_ReceiverThread;
  bool m_ReceiverStarted;
  std::atomic<bool> m_Receiving;
};

} // namespace Vorn

#endif
