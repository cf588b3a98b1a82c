/*
 * Manages an IPv4 socket as a client or a server, with an optional receiver thread. A client
 * resolves the host and opens the socket; a server binds through startServer and then serves peers
 * in waitForConnection, so a handler has to be registered before that call blocks. Received data
 * can be fetched directly or passed to a callback by the thread. That thread reads through the
 * same m_Socket, so it is stopped and joined before the socket is reopened or closed.
 */
#include "Connection.h"

#include "../logger/Logger.h"
#include "NetworkError.h"
#include "ThreadCallbacks.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Vorn {

Connection::Connection(ConnectionT conn, const char* strHost, int iPort, int iSocketFD)
    : m_SelfAddress(), m_Remote(), m_Socket(new DataPorter(conn, iSocketFD)),
      m_ThreadStarter(nullptr), m_SynchRecvCallback(nullptr), m_Timeout(-1), bContinue(false),
      m_ReceiverThread(), m_ReceiverStarted(false), m_Receiving(false) {
  m_SelfAddress.sin_family = AF_INET;
  m_SelfAddress.sin_port = 0;
  m_SelfAddress.sin_addr.s_addr = htonl(INADDR_ANY);
  // A descriptor passed in is used as it is; a new connection is opened only without one and with
  // both host and port given.
  if (iSocketFD == -1 && strHost != nullptr && iPort != -1)
    openConnection(strHost, iPort);
}

Connection::~Connection() {
  // The receiver thread uses this object: it must be gone before the object is.
  endReceiver();
  closeConnection();
}

bool Connection::connected() const { return m_Socket->active(); }

ConnectionT Connection::getConnectionType() const { return m_Socket->getConnectionType(); }

int Connection::getSocketFD() const { return m_Socket->getSocketFD(); }

// Looks up IPv4 addresses only and takes the first result. The port is filled in separately, as
// the lookup is given no service name.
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
  // The address is copied out before the result list is freed.
  m_Remote.sin_addr = reinterpret_cast<sockaddr_in*>(pResult->ai_addr)->sin_addr;
  freeaddrinfo(pResult);
  return true;
}

bool Connection::openConnection(const char* str, int iPort) {
  // Resolving comes first, so an unknown host leaves the current socket and receiver untouched.
  if (!resolveRemote(str, iPort))
    return false;
  endReceiver();
  m_Socket->reOpen();
  // Without TCP there is no handshake: the stored address is handed over with each message in
  // sendData.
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
  // The receiver has to end while the socket is still open, because endReceiver wakes a blocked
  // read by shutting that socket down.
  endReceiver();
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
  // One byte of the buffer is held back, leaving room for a terminating zero.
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

bool Connection::startServer(int iPort) {
  if (connected())
    return false;
  m_Socket->reOpen();
  m_SelfAddress.sin_port = htons(static_cast<uint16_t>(iPort));
  const int fd = getSocketFD();
  // Only TCP listens; other types are ready once bound. Up to about 5 pending connections may
  // queue.
  if (bind(fd, reinterpret_cast<const sockaddr*>(&m_SelfAddress), sizeof(m_SelfAddress)) < 0 ||
      (getConnectionType() == TCP && listen(fd, 5) < 0)) {
    PrintLastNetworkError("(Connection::startServer) ");
    // Like a failed connect: no half-made socket stays behind to block the next attempt.
    m_Socket->closeAll();
    return false;
  }
  rememberBoundPort();
  return true;
}

// Binding to port 0 lets the system choose a free port; reading it back makes getLocalPort return
// the real number. If the query fails, the requested port stays.
void Connection::rememberBoundPort() {
  sockaddr_in bound = {};
  socklen_t len = sizeof(bound);
  if (getsockname(getSocketFD(), reinterpret_cast<sockaddr*>(&bound), &len) == 0)
    m_SelfAddress.sin_port = bound.sin_port;
}

namespace {

void announcePeer(const sockaddr_in& peer) {
  char strAddress[INET_ADDRSTRLEN] = "";
  inet_ntop(AF_INET, &peer.sin_addr, strAddress, sizeof(strAddress));
  std::cout << "server: got connection from " << strAddress << std::endl;
}

// Collects greeting children that have ended; with bBlock, waits for all of them.
void reapChildren(std::vector<pid_t>& children, bool bBlock) {
  std::vector<pid_t> stillRunning;
  for (const pid_t pid : children) {
    pid_t iResult;
    do {
      // With WNOHANG the result is 0 while the child still runs, and only such children are kept.
      // Calls interrupted by a signal are repeated.
      iResult = waitpid(pid, nullptr, bBlock ? 0 : WNOHANG);
    } while (iResult < 0 && errno == EINTR);
    if (iResult == 0)
      stillRunning.push_back(pid);
  }
  children.swap(stillRunning);
}

} // namespace

// Accepts peers until accept fails, so the result is false on every path and simply marks the end
// of serving. Remaining greeting children are waited for before returning.
bool Connection::waitForConnection() {
  if (getConnectionType() != TCP)
    return false;
  std::vector<pid_t> children;
  for (;;) {
    sockaddr_in peer = {};
    socklen_t len = sizeof(peer);
    const int iNewSocket = accept(getSocketFD(), reinterpret_cast<sockaddr*>(&peer), &len);
    if (iNewSocket < 0) {
      PrintLastNetworkError("(Connection::waitForConnection) ");
      reapChildren(children, true);
      return false;
    }
    announcePeer(peer);
    if (m_ThreadStarter != nullptr) {
      // The handler takes over the descriptor, which this loop does not close. It runs on this
      // thread, so the next peer waits until it returns.
      m_ThreadStarter(iNewSocket);
    } else {
      const pid_t child = greetAndClose(iNewSocket);
      if (child > 0)
        children.push_back(child);
    }
    // Collecting finished children after each peer keeps zombies from piling up without holding up
    // the loop.
    reapChildren(children, false);
  }
}

// Returns the child's process id in the parent, or -1 if the fork failed; the caller records only
// real children.
pid_t Connection::greetAndClose(int iNewSocket) {
  std::cerr << "No handler registered for handling incoming connection, Connection will be killed"
            << std::endl;
  const pid_t child = fork();
  if (child == 0) {
    // The child of a possibly multithreaded process: send, close and leave at once, without
    // running the parent's exit handlers or destructors.
    close(getSocketFD());
    DataPorter porter(TCP, iNewSocket);
    porter.sendMessage("Hello, world!\n", 14);
    porter.closeAll();
    _exit(0);
  }
  // The parent's copy must go too, since the peer sees the end of the stream only when no process
  // holds the socket open.
  close(iNewSocket);
  return child;
}

void Connection::setNewConnectionHandler(void (*starter)(int)) { m_ThreadStarter = starter; }

void Connection::recvMessage(bool (*msgRecvCallback)(std::string), int time_out) {
  if (!connected() || msgRecvCallback == nullptr)
    return;
  // One receiver per connection: a second one would race the first for the data.
  if (m_Receiving)
    return;
  // Joins an earlier receiver that ended by itself. This must precede setting bContinue, which
  // endReceiver clears.
  endReceiver();
  bContinue = true;
  m_Timeout = time_out;
  m_SynchRecvCallback = msgRecvCallback;
  // Set before the thread starts: a short-lived receiver may clear it before pthread_create
  // returns, and setting it afterwards would leave it true for good.
  m_Receiving = true;
  m_ReceiverStarted = pthread_create(&m_ReceiverThread, nullptr, SynchRecvCallback, this) == 0;
  if (!m_ReceiverStarted)
    m_Receiving = false;
}

// Runs until stopReceiving clears the flag, the callback returns false or a receive brings no
// data.
void Connection::synchRecv() {
  char buf[4096];
  std::memset(buf, 0, sizeof(buf));
  bool bGoOn = true;
  while (bContinue && bGoOn) {
    const int iReceived = m_Socket->recvMessage(buf, sizeof(buf) - 1, m_Timeout);
    if (iReceived <= 0)
      break;
    // The explicit length keeps zero bytes inside the data.
    bGoOn = m_SynchRecvCallback(std::string(buf, static_cast<size_t>(iReceived)));
  }
  m_Receiving = false;
}

// Only clears the flag; a receive already waiting is not interrupted, unlike in endReceiver.
void Connection::stopReceiving() { bContinue = false; }

bool Connection::receiving() const { return m_Receiving; }

// Must be called from a thread other than the receiver, because a thread cannot join itself.
void Connection::endReceiver() {
  stopReceiving();
  if (!m_ReceiverStarted)
    return;
  // A read blocked without time-out only wakes up when the socket is shut down.
  if (m_Receiving && connected())
    shutdown(getSocketFD(), SHUT_RDWR);
  // Needed even if the thread has already finished, as joining releases its resources.
  pthread_join(m_ReceiverThread, nullptr);
  m_ReceiverStarted = false;
}

} // namespace Vorn
