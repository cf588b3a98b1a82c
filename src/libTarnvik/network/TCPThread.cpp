#include "TCPThread.h"

#include "ThreadCallbacks.h"

#include <sys/socket.h>
#include <unistd.h>

namespace Vorn {

TCPThread::TCPThread(int iSocket)
    : m_InstCreated(true), m_Connection(new Connection(TCP, "", -1, iSocket)) {}

TCPThread::TCPThread(Connection* conn) : m_InstCreated(false), m_Connection(conn) {}

TCPThread::TCPThread(DataPorter* port)
    : m_InstCreated(true), m_Connection(new Connection(TCP, "", -1, takeSocket(port))) {}

int TCPThread::takeSocket(DataPorter* port) {
  // A porter cannot let go of its socket without closing it, so the socket moves to a
  // duplicate descriptor; it stays open until this thread's connection closes it.
  if (!port->active())
    return -1;
  const int fd = dup(port->getSocketFD());
  if (fd >= 0)
    port->closeAll();
  return fd;
}

TCPThread::~TCPThread() {
  terminate();
  // A send to a peer that does not read blocks; only a shutdown wakes it.
  if (running() && m_Connection->connected())
    shutdown(m_Connection->getSocketFD(), SHUT_RDWR);
  join();
  if (m_InstCreated)
    delete m_Connection;
}

void TCPThread::execute() {
  m_Connection->recvMessage(ShowData, -1);
  while (!m_Terminated && m_Connection->connected() &&
         m_Connection->sendMessage("Hello World!\n") > 0) {
  }
}

} // namespace Vorn
