#ifndef VORN_TCP_THREAD_H
#define VORN_TCP_THREAD_H

#include "Connection.h"
#include "DataPorter.h"
#include "Thread.h"

namespace Vorn {

// Serves one TCP connection: shows what arrives and greets the peer until the link fails.
class TCPThread : public Thread {
public:
  // Takes over the socket.
  explicit TCPThread(int iSocket);
  // Uses the connection without owning it; it must outlive this object.
  explicit TCPThread(Connection* conn);
  // Takes over the porter's socket: the porter is left without one, and this thread's
  // connection is the only one that closes it.
  explicit TCPThread(DataPorter* port);
  // Ends the service (shutting the socket down if the thread still runs) and joins.
  ~TCPThread() override;

  void execute() override;

private:
  static int takeSocket(DataPorter* port);

  bool m_InstCreated;
  Connection* m_Connection;
};

} // namespace Vorn

#endif
