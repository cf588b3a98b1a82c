/*
 * Tests the listening side of Connection over loopback: starting on a chosen or kernel-picked
 * port, refusing a start or an accept that does not apply, and handling accepted clients with and
 * without a handler. The accept loop blocks, so the tests that need it run it on a second thread
 * through AcceptLoop while Client plays the remote end. A registered handler passes the accepted
 * socket back to the test thread through the atomic g_HandedSocket. The fixture captures the log
 * and compares descriptor and thread counts before and after the test body, so sockets and threads
 * must be gone when the body's locals are destroyed.
 */
#include "network/Connection.h"

#include "LogCapture.h"
#include "TestPeer.h"
#include "TestWaits.h"
#include "logger/Logger.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <initializer_list>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using Vorn::Connection;
using Vorn::Logger;

namespace {

// Sent to the client over the socket; of the two texts below, the first is expected on stderr and
// the second on stdout.
const char* const GREETING = "Hello, world!\n";
const char* const NO_HANDLER =
    "No handler registered for handling incoming connection, Connection will be killed\n";
const char* const GOT_CONNECTION = "server: got connection from 127.0.0.1\n";

// Counts matches that do not overlap. strPart must not be empty, or the search would find the same
// position forever.
size_t countOccurrences(const std::string& strText, const std::string& strPart) {
  size_t uiCount = 0;
  for (size_t i = strText.find(strPart); i != std::string::npos;
       i = strText.find(strPart, i + strPart.size()))
    ++uiCount;
  return uiCount;
}

// A client socket on 127.0.0.1 whose reads give up after a few seconds.
class Client {
public:
  // Does not connect yet: the stored address serves both connectToServer and sendDatagram.
  Client(int iType, int iPort) : m_FD(socket(AF_INET, iType, 0)) {
    const timeval tv = {5, 0};
    setsockopt(m_FD, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
    m_Address.sin_family = AF_INET;
    m_Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    m_Address.sin_port = htons(static_cast<uint16_t>(iPort));
  }
  ~Client() {
    if (m_FD >= 0)
      close(m_FD);
  }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  int fd() const { return m_FD; }
  bool connectToServer() {
    return connect(m_FD, reinterpret_cast<const sockaddr*>(&m_Address), sizeof(m_Address)) == 0;
  }
  bool sendDatagram(const std::string& str) {
    return sendto(m_FD, str.data(), str.size(), 0, reinterpret_cast<const sockaddr*>(&m_Address),
                  sizeof(m_Address)) == static_cast<ssize_t>(str.size());
  }
  // Everything until the server closes; false when the close does not come in time.
  bool readUntilClosed(std::string& strOut) {
    strOut.clear();
    char buf[256];
    for (;;) {
      // Zero means an orderly close; a time-out or a reset gives a negative result and so counts
      // as not closed.
      const ssize_t n = recv(m_FD, buf, sizeof(buf), 0);
      if (n == 0)
        return true;
      if (n < 0)
        return false;
      strOut.append(buf, static_cast<size_t>(n));
    }
  }

private:
  int m_FD;
  sockaddr_in m_Address = {};
};

// Runs the accept loop on a thread of its own; stopping it shuts the listening socket down,
// which makes the blocked accept fail: the loop's only way out.
class AcceptLoop {
public:
  // The result starts as true, so a false from stop() can only have come from waitForConnection.
  explicit AcceptLoop(Connection& server)
      : m_Server(server), m_Result(true),
        m_Thread([this] { m_Result = m_Server.waitForConnection(); }) {}
  ~AcceptLoop() { stop(); }
  AcceptLoop(const AcceptLoop&) = delete;
  AcceptLoop& operator=(const AcceptLoop&) = delete;

  // May be called again, as the destructor does: after the first join it just returns the stored
  // result. The server must still be alive, since its descriptor is used here.
  bool stop() {
    if (m_Thread.joinable()) {
      // Shutdown leaves the descriptor open, so the server still owns it and closes it later.
      shutdown(m_Server.getSocketFD(), SHUT_RDWR);
      m_Thread.join();
    }
    return m_Result;
  }

private:
  Connection& m_Server;
  std::atomic<bool> m_Result;
  // Declared last so that the server reference and the result are initialised before the thread
  // starts using them.
  std::thread m_Thread;
};

// -1 means that nothing has been handed over. Atomic because the accept thread writes it while the
// test thread polls it.
std::atomic<int> g_HandedSocket(-1);

void takeSocket(int iSocket) { g_HandedSocket = iSocket; }

// Every test must leave as many descriptors and threads as it found.
class ServerConnectionTest : public testing::Test {
protected:
  ServerConnectionTest() : m_Log({1}) {}

  void SetUp() override {
    g_HandedSocket = -1;
    m_iDescriptors = countEntries("/proc/self/fd");
    m_iThreads = countEntries("/proc/self/task");
  }
  // Runs after the test body's locals are destroyed, so their sockets and threads no longer count.
  void TearDown() override {
    // A joined thread may linger in the task list for a moment.
    waitUntil([this] { return countEntries("/proc/self/task") == m_iThreads; });
    EXPECT_EQ(m_iThreads, countEntries("/proc/self/task"));
    EXPECT_EQ(m_iDescriptors, countEntries("/proc/self/fd"));
  }

  LogCapture m_Log;

private:
  int m_iDescriptors = 0;
  int m_iThreads = 0;
};

TEST_F(ServerConnectionTest, StartedOnPortZeroItReportsThePickedPort) {
  for (Vorn::ConnectionT type : {Vorn::TCP, Vorn::UDP}) {
    SCOPED_TRACE(type == Vorn::TCP ? "TCP" : "UDP");
    Connection server(type, nullptr, -1, -1);
    ASSERT_TRUE(server.startServer(0));
    EXPECT_TRUE(server.connected());
    sockaddr_in bound = {};
    socklen_t len = sizeof(bound);
    ASSERT_EQ(0, getsockname(server.getSocketFD(), reinterpret_cast<sockaddr*>(&bound), &len));
    EXPECT_NE(0, server.getLocalPort());
    // The kernel reports the port in network byte order, while getLocalPort gives it in host
    // order.
    EXPECT_EQ(ntohs(bound.sin_port), server.getLocalPort());

    if (type == Vorn::TCP) {
      // Only a listening socket takes a connect.
      Client client(SOCK_STREAM, server.getLocalPort());
      EXPECT_TRUE(client.connectToServer());
    } else {
      Client client(SOCK_DGRAM, server.getLocalPort());
      ASSERT_TRUE(client.sendDatagram("ping"));
      char buf[16] = {};
      // Four bytes are received into sixteen zeroed ones, so the text compared below is
      // terminated.
      EXPECT_EQ(4, server.recvMessage(buf, sizeof(buf), 5));
      EXPECT_STREQ("ping", buf);
    }
  }
}

TEST_F(ServerConnectionTest, StartServerRefusesAConnectedConnection) {
  TestPeer peer;
  Connection client(Vorn::TCP, "127.0.0.1", peer.port(), -1);
  ASSERT_TRUE(peer.acceptClient());
  Connection server(Vorn::TCP, nullptr, -1, -1);
  ASSERT_TRUE(server.startServer(0));
  const int iServerPort = server.getLocalPort();

  // One link is connected to a peer, the other already listens; both must refuse and keep their
  // descriptor.
  for (Connection* pLink : {&client, &server}) {
    const int fd = pLink->getSocketFD();
    EXPECT_FALSE(pLink->startServer(0));
    EXPECT_EQ(fd, pLink->getSocketFD());
  }
  EXPECT_EQ(iServerPort, server.getLocalPort());
  // The refused start must leave the old link usable, not merely open.
  EXPECT_EQ(4, client.sendMessage("same"));
  std::string strReceived;
  ASSERT_TRUE(peer.receiveExact(4, strReceived));
  EXPECT_EQ("same", strReceived);
  EXPECT_TRUE(m_Log.text().empty());
}

TEST_F(ServerConnectionTest, APortInUseIsReportedAndLeavesNoSocket) {
  TestPeer peer;
  Connection server(Vorn::TCP, nullptr, -1, -1);

  // The peer already holds this port, so binding to it fails.
  EXPECT_FALSE(server.startServer(peer.port()));
  EXPECT_TRUE(
      m_Log.contains(std::string("(Connection::startServer) ") + std::strerror(EADDRINUSE)));
  EXPECT_FALSE(server.connected());
  // Nothing is left over that would refuse the next attempt.
  EXPECT_TRUE(server.startServer(0));
}

TEST_F(ServerConnectionTest, WaitForConnectionRefusesUdpAtOnce) {
  Connection unbound(Vorn::UDP, nullptr, -1, -1);
  Connection bound(Vorn::UDP, nullptr, -1, -1);
  ASSERT_TRUE(bound.startServer(0));
  for (Connection* pLink : {&unbound, &bound}) {
    EXPECT_FALSE(pLink->waitForConnection());
    // The refusal changes nothing: the bound socket stays open and the unbound one still has none.
    EXPECT_TRUE(pLink->connected() == (pLink == &bound));
  }
  // Refused before any accept is tried, so no accept failure is reported.
  EXPECT_TRUE(m_Log.text().empty());
}

TEST_F(ServerConnectionTest, ARegisteredHandlerOwnsEveryAcceptedSocket) {
  Connection server(Vorn::TCP, nullptr, -1, -1);
  ASSERT_TRUE(server.startServer(0));
  server.setNewConnectionHandler(takeSocket);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  AcceptLoop loop(server);

  Client client(SOCK_STREAM, server.getLocalPort());
  ASSERT_TRUE(client.connectToServer());
  const bool bHanded = waitUntil([] { return g_HandedSocket != -1; });
  // The loop must not have closed what it handed over.
  const int iHanded = g_HandedSocket;
  // Sending works only while the descriptor is still open on this side.
  const bool bSent = bHanded && send(iHanded, "welcome", 7, MSG_NOSIGNAL) == 7;
  if (bHanded)
    close(iHanded);
  std::string strReceived;
  // The client sees the end only once no copy of the accepted socket is left open.
  const bool bClosed = client.readUntilClosed(strReceived);
  // The loop is stopped and both captures are ended before the first assertion that can leave the
  // test early.
  const bool bResult = loop.stop();
  const std::string strOut = testing::internal::GetCapturedStdout();
  const std::string strErr = testing::internal::GetCapturedStderr();

  ASSERT_TRUE(bHanded);
  EXPECT_TRUE(bSent);
  EXPECT_TRUE(bClosed);
  EXPECT_EQ("welcome", strReceived);
  EXPECT_FALSE(bResult);
  EXPECT_EQ(GOT_CONNECTION, strOut);
  EXPECT_EQ(std::string::npos, strErr.find(NO_HANDLER));
  EXPECT_TRUE(m_Log.contains("(Connection::waitForConnection) "));
}

TEST_F(ServerConnectionTest, WithoutHandlerEachClientIsGreetedAndNoChildStays) {
  Connection server(Vorn::TCP, nullptr, -1, -1);
  ASSERT_TRUE(server.startServer(0));
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  AcceptLoop loop(server);

  // The second client shows that the loop goes on accepting after a greeting.
  std::string strReceived[2];
  bool bClosed[2] = {false, false};
  for (int i = 0; i < 2; ++i) {
    Client client(SOCK_STREAM, server.getLocalPort());
    if (client.connectToServer())
      bClosed[i] = client.readUntilClosed(strReceived[i]);
  }
  const bool bResult = loop.stop();
  const std::string strOut = testing::internal::GetCapturedStdout();
  const std::string strErr = testing::internal::GetCapturedStderr();

  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // The close shows that both the child and the accepting side let go of the socket.
    EXPECT_TRUE(bClosed[i]);
    EXPECT_EQ(GREETING, strReceived[i]);
  }
  EXPECT_FALSE(bResult);
  // A higher count would show a line written twice, for example by a child flushing output
  // buffered before the fork.
  EXPECT_EQ(2u, countOccurrences(strOut, GOT_CONNECTION));
  EXPECT_EQ(2u, countOccurrences(strErr, NO_HANDLER));
  errno = 0;
  // With WNOHANG a running child would give 0 and an unreaped one its process id. Only -1 with
  // ECHILD proves that no child is left, and errno is cleared first so that an old value cannot
  // pass.
  EXPECT_EQ(-1, waitpid(-1, nullptr, WNOHANG));
  EXPECT_EQ(ECHILD, errno);
}

} // namespace
