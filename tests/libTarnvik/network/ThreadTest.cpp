#include "network/Thread.h"
#include "LogCapture.h"
#include "TestWaits.h"
#include "network/Connection.h"
#include "network/DataPorter.h"
#include "network/TCPThread.h"

#include "logger/Logger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <dirent.h>
#include <initializer_list>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using Vorn::Connection;
using Vorn::Logger;

namespace {

// Runs action on a helper thread; when it has not finished in time, rescue() unblocks it so
// that the test still ends.
template <typename Action, typename Rescue> bool finishesInTime(Action action, Rescue rescue) {
  std::atomic<bool> bDone(false);
  std::thread helper([&] {
    action();
    bDone = true;
  });
  const bool bInTime = waitUntil([&bDone] { return bDone.load(); });
  if (!bInTime)
    rescue();
  helper.join();
  return bInTime;
}

// Two ends of one TCP connection over 127.0.0.1: ours for the code under test, the peer's
// for the test, whose reads give up after a few seconds.
struct LinkedSockets {
  int iOurs = -1;
  int iPeer = -1;

  LinkedSockets() {
    const int iListener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    if (bind(iListener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
        listen(iListener, 1) == 0 &&
        getsockname(iListener, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
      iPeer = socket(AF_INET, SOCK_STREAM, 0);
      // Small buffers let a sender to a peer that does not read block soon.
      const int iSmall = 4096;
      setsockopt(iPeer, SOL_SOCKET, SO_RCVBUF, &iSmall, sizeof(iSmall));
      if (connect(iPeer, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0)
        iOurs = accept(iListener, nullptr, nullptr);
      setsockopt(iOurs, SOL_SOCKET, SO_SNDBUF, &iSmall, sizeof(iSmall));
    }
    close(iListener);
    const timeval tv = {5, 0};
    setsockopt(iPeer, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
  }
  ~LinkedSockets() {
    closeOurs();
    closePeer();
  }
  LinkedSockets(const LinkedSockets&) = delete;
  LinkedSockets& operator=(const LinkedSockets&) = delete;

  bool ok() const { return iOurs >= 0 && iPeer >= 0; }
  // For tests that hand our end to an object that closes it.
  int giveOurs() {
    const int fd = iOurs;
    iOurs = -1;
    return fd;
  }
  void closeOurs() {
    if (iOurs >= 0)
      close(iOurs);
    iOurs = -1;
  }
  void closePeer() {
    if (iPeer >= 0)
      close(iPeer);
    iPeer = -1;
  }
  bool peerSends(const std::string& str) {
    return send(iPeer, str.data(), str.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(str.size());
  }
  bool peerReads(size_t uiCount, std::string& strOut) {
    strOut.clear();
    char buf[256];
    while (strOut.size() < uiCount) {
      const ssize_t n = recv(iPeer, buf, std::min(sizeof(buf), uiCount - strOut.size()), 0);
      if (n <= 0)
        return false;
      strOut.append(buf, static_cast<size_t>(n));
    }
    return true;
  }
  // True once data waiting at the peer stops growing: the sender is then blocked.
  bool peerIsFull() {
    int iBefore = -1;
    return waitUntil([this, &iBefore] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      int iWaiting = 0;
      ioctl(iPeer, FIONREAD, &iWaiting);
      const bool bStill = iWaiting > 0 && iWaiting == iBefore;
      iBefore = iWaiting;
      return bStill;
    });
  }
  // Reads whatever is still coming; true when our end closed in time.
  bool peerSeesClose() {
    char buf[4096];
    for (;;) {
      const ssize_t n = recv(iPeer, buf, sizeof(buf), 0);
      if (n <= 0)
        return n == 0;
    }
  }
};

// What the receive callback has been given; a chunk containing the stop word ends receiving.
struct Received {
  std::mutex mutex;
  std::vector<std::string> chunks;
  std::string strStopWord;

  std::string text() {
    std::lock_guard<std::mutex> lock(mutex);
    std::string str;
    for (const std::string& strChunk : chunks)
      str += strChunk;
    return str;
  }
  size_t count() {
    std::lock_guard<std::mutex> lock(mutex);
    return chunks.size();
  }
};

Received g_Received;
std::atomic<int> g_iRefusedCalls(0);

bool record(std::string str) {
  std::lock_guard<std::mutex> lock(g_Received.mutex);
  g_Received.chunks.push_back(str);
  return g_Received.strStopWord.empty() || str.find(g_Received.strStopWord) == std::string::npos;
}

bool countRefused(std::string) {
  ++g_iRefusedCalls;
  return true;
}

// Every test must leave as many descriptors and threads as it found.
class ResourceTest : public testing::Test {
protected:
  ResourceTest() : m_Log({1}) {}

  void SetUp() override {
    resetReceived();
    m_iDescriptors = countEntries("/proc/self/fd");
    m_iThreads = countEntries("/proc/self/task");
  }
  void TearDown() override {
    // A joined thread may linger in the task list for a moment.
    waitUntil([this] { return threads() == m_iThreads; });
    EXPECT_EQ(m_iThreads, threads());
    EXPECT_EQ(m_iDescriptors, countEntries("/proc/self/fd"));
  }
  int threads() const { return countEntries("/proc/self/task"); }
  static void resetReceived() {
    std::lock_guard<std::mutex> lock(g_Received.mutex);
    g_Received.chunks.clear();
    g_Received.strStopWord.clear();
    g_iRefusedCalls = 0;
  }
  bool textArrives(const std::string& str) {
    return waitUntil([&str] { return g_Received.text() == str; });
  }

  LogCapture m_Log;
  int m_iThreads = 0;

private:
  int m_iDescriptors = 0;
};

using ReceiverThreadTest = ResourceTest;

TEST_F(ReceiverThreadTest, EveryChunkReachesTheCallbackUntilThePeerCloses) {
  for (int iTimeout : {-1, 5}) {
    SCOPED_TRACE(iTimeout);
    resetReceived();
    LinkedSockets link;
    ASSERT_TRUE(link.ok());
    Connection conn(Vorn::TCP, nullptr, -1, link.giveOurs());
    conn.recvMessage(record, iTimeout);
    EXPECT_TRUE(conn.receiving());
    // A second receiver would race the first for the data.
    conn.recvMessage(countRefused, iTimeout);

    ASSERT_TRUE(link.peerSends("one"));
    ASSERT_TRUE(textArrives("one"));
    ASSERT_TRUE(link.peerSends("two"));
    ASSERT_TRUE(textArrives("onetwo"));
    // More than the receive buffer holds arrives in several chunks, none lost.
    const std::string strLong(5000, 'x');
    ASSERT_TRUE(link.peerSends(strLong));
    ASSERT_TRUE(textArrives("onetwo" + strLong));
    shutdown(link.iPeer, SHUT_WR);
    EXPECT_TRUE(waitUntil([&conn] { return !conn.receiving(); }));

    EXPECT_LE(4u, g_Received.count());
    for (const std::string& strChunk : g_Received.chunks)
      EXPECT_GE(4095u, strChunk.size());
    EXPECT_EQ("one", g_Received.chunks[0]);
    EXPECT_EQ("two", g_Received.chunks[1]);
    EXPECT_EQ(0, g_iRefusedCalls);
  }
}

TEST_F(ReceiverThreadTest, NoThreadWithoutASocketOrACallback) {
  LinkedSockets link;
  ASSERT_TRUE(link.ok());
  Connection unconnected(Vorn::TCP, nullptr, -1, -1);
  Connection connected(Vorn::TCP, nullptr, -1, link.giveOurs());
  const int iThreadsBefore = threads();

  unconnected.recvMessage(record, -1);
  connected.recvMessage(nullptr, -1);
  EXPECT_FALSE(unconnected.receiving());
  EXPECT_FALSE(connected.receiving());
  EXPECT_EQ(iThreadsBefore, threads());
}

// Once the receiver has ended, data that arrives later stays on the socket for others.
class ReceiverEndTest : public ResourceTest {
protected:
  void expectLaterDataUnread(Connection& conn, LinkedSockets& link, const std::string& strSent) {
    ASSERT_TRUE(waitUntil([&conn] { return !conn.receiving(); }));
    ASSERT_TRUE(link.peerSends("late"));
    std::string strRest;
    char buf[16];
    while (g_Received.text().size() + strRest.size() < strSent.size() + 4) {
      const int iReceived = conn.recvMessage(buf, sizeof(buf), 5);
      ASSERT_LT(0, iReceived);
      strRest.append(buf, static_cast<size_t>(iReceived));
    }
    EXPECT_EQ(strSent + "late", g_Received.text() + strRest);
  }
};

TEST_F(ReceiverEndTest, CallbackReturningFalseEndsTheReceiver) {
  LinkedSockets link;
  ASSERT_TRUE(link.ok());
  Connection conn(Vorn::TCP, nullptr, -1, link.giveOurs());
  g_Received.strStopWord = "stop";
  conn.recvMessage(record, -1);

  ASSERT_TRUE(link.peerSends("a"));
  ASSERT_TRUE(textArrives("a"));
  ASSERT_TRUE(link.peerSends("stop"));
  ASSERT_TRUE(textArrives("astop"));
  expectLaterDataUnread(conn, link, "astop");
  EXPECT_EQ("astop", g_Received.text());
}

TEST_F(ReceiverEndTest, StopReceivingEndsTheReceiverBeforeItsNextRead) {
  LinkedSockets link;
  ASSERT_TRUE(link.ok());
  Connection conn(Vorn::TCP, nullptr, -1, link.giveOurs());
  conn.recvMessage(record, -1);

  ASSERT_TRUE(link.peerSends("a"));
  ASSERT_TRUE(textArrives("a"));
  conn.stopReceiving();
  // A read already waiting still delivers this one; no read follows it.
  ASSERT_TRUE(link.peerSends("b"));
  expectLaterDataUnread(conn, link, "ab");
}

// The receiver blocks without time-out; closing or destroying the connection must wake and
// join it rather than leave it on a closed socket or a freed object.
TEST_F(ReceiverThreadTest, ClosingOrDestroyingTheConnectionEndsABlockedReceiver) {
  for (bool bDestroy : {false, true}) {
    SCOPED_TRACE(bDestroy ? "destroy" : "close");
    LinkedSockets link;
    ASSERT_TRUE(link.ok());
    Connection* pConn = new Connection(Vorn::TCP, nullptr, -1, link.giveOurs());
    pConn->recvMessage(record, -1);

    EXPECT_TRUE(finishesInTime(
        [&] {
          if (bDestroy)
            delete pConn;
          else
            pConn->closeConnection();
        },
        [&link] { shutdown(link.iPeer, SHUT_RDWR); }));
    EXPECT_TRUE(link.peerSeesClose());
    if (!bDestroy) {
      EXPECT_FALSE(pConn->receiving());
      delete pConn;
    }
  }
}

// Runs once per start and records where.
class Probe : public Vorn::Thread {
public:
  ~Probe() override { join(); }
  void execute() override {
    m_Id = std::this_thread::get_id();
    ++m_iRuns;
  }
  std::thread::id m_Id;
  std::atomic<int> m_iRuns{0};
};

// Polls for the terminate request, with a deadline of its own so that no test hangs.
class Poller : public Vorn::Thread {
public:
  void execute() override {
    s_bStarted = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_Terminated && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    s_bSawTerminate = m_Terminated.load();
    s_bEnded = true;
  }
  static void reset() { s_bStarted = s_bSawTerminate = s_bEnded = false; }
  static std::atomic<bool> s_bStarted;
  static std::atomic<bool> s_bSawTerminate;
  static std::atomic<bool> s_bEnded;
};
std::atomic<bool> Poller::s_bStarted(false);
std::atomic<bool> Poller::s_bSawTerminate(false);
std::atomic<bool> Poller::s_bEnded(false);

using ThreadTest = ResourceTest;

TEST_F(ThreadTest, ExecuteRunsOnItsOwnThreadOncePerStart) {
  Probe probe;
  EXPECT_FALSE(probe.join());
  probe.startThread();
  // Not joined yet: a second start must not lose track of the first thread.
  probe.startThread();
  EXPECT_TRUE(probe.join());
  EXPECT_FALSE(probe.join());
  EXPECT_EQ(1, probe.m_iRuns);
  EXPECT_NE(std::this_thread::get_id(), probe.m_Id);
  EXPECT_FALSE(probe.running());

  probe.startThread();
  EXPECT_TRUE(probe.join());
  EXPECT_EQ(2, probe.m_iRuns);
}

TEST_F(ThreadTest, TerminateIsARequestExecuteSees) {
  Poller::reset();
  Poller poller;
  poller.startThread();
  ASSERT_TRUE(waitUntil([] { return Poller::s_bStarted.load(); }));
  EXPECT_TRUE(poller.running());
  poller.terminate();
  EXPECT_TRUE(poller.join());
  EXPECT_TRUE(Poller::s_bSawTerminate);
  EXPECT_FALSE(poller.running());
}

TEST_F(ThreadTest, DestroyingARunningThreadStopsAndJoinsIt) {
  Poller::reset();
  Vorn::Thread* pThread = new Poller;
  pThread->startThread();
  ASSERT_TRUE(waitUntil([] { return Poller::s_bStarted.load(); }));
  delete pThread;
  EXPECT_TRUE(Poller::s_bEnded);
  EXPECT_TRUE(Poller::s_bSawTerminate);
}

using TCPThreadTest = ResourceTest;

const std::string HELLO = "Hello World!\n";

TEST_F(TCPThreadTest, AnOwnedSocketIsGreetedAndClosedWithTheThread) {
  for (bool bFromPorter : {false, true}) {
    SCOPED_TRACE(bFromPorter ? "from a porter" : "from a descriptor");
    LinkedSockets link;
    ASSERT_TRUE(link.ok());
    Vorn::DataPorter porter(Vorn::TCP, bFromPorter ? link.giveOurs() : -1);
    Vorn::TCPThread* pThread =
        bFromPorter ? new Vorn::TCPThread(&porter) : new Vorn::TCPThread(link.giveOurs());
    // The thread took the socket over: the porter has nothing left to close.
    EXPECT_FALSE(porter.active());

    pThread->startThread();
    std::string strGreetings;
    EXPECT_TRUE(link.peerReads(2 * HELLO.size(), strGreetings));
    EXPECT_EQ(HELLO + HELLO, strGreetings);
    // The peer reads no more: the thread is blocked in a send when it is destroyed.
    EXPECT_TRUE(link.peerIsFull());
    EXPECT_TRUE(finishesInTime([pThread] { delete pThread; }, [&link] { link.closePeer(); }));
    EXPECT_TRUE(link.peerSeesClose());
  }
}

TEST_F(TCPThreadTest, ABorrowedConnectionShowsWhatArrivesAndOutlivesTheThread) {
  LinkedSockets link;
  ASSERT_TRUE(link.ok());
  Connection conn(Vorn::TCP, nullptr, -1, link.giveOurs());
  testing::internal::CaptureStdout();
  std::string strGreeting;
  bool bReceiverEnded = false;
  Vorn::TCPThread* pThread = new Vorn::TCPThread(&conn);
  pThread->startThread();
  // The receiver starts before the first greeting goes out.
  if (link.peerReads(HELLO.size(), strGreeting) && link.peerSends("ping")) {
    shutdown(link.iPeer, SHUT_WR);
    bReceiverEnded = waitUntil([&conn] { return !conn.receiving(); });
  }
  const bool bJoined = finishesInTime([pThread] { delete pThread; }, [&link] { link.closePeer(); });
  const std::string strShown = testing::internal::GetCapturedStdout();

  EXPECT_EQ(HELLO, strGreeting);
  EXPECT_TRUE(bReceiverEnded);
  EXPECT_TRUE(bJoined);
  EXPECT_EQ("ping\n", strShown);
  EXPECT_TRUE(conn.connected());
}

} // namespace
