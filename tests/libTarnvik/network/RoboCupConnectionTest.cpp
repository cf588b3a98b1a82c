#include "network/RoboCupConnection.h"

#include "LogCapture.h"
#include "TestPeer.h"
#include "logger/Logger.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <netdb.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <type_traits>
#include <vector>

using Vorn::Logger;
using Vorn::RoboCupConnection;
using namespace std::string_literals;

// Only the singleton may make or destroy the link.
static_assert(!std::is_default_constructible_v<RoboCupConnection>);
static_assert(!std::is_destructible_v<RoboCupConnection>);

namespace {

// The four bytes that announce a body of uiLength bytes.
std::string lengthPrefix(size_t uiLength) {
  std::string strPrefix;
  for (int iShift = 24; iShift >= 0; iShift -= 8)
    strPrefix.push_back(static_cast<char>((uiLength >> iShift) & 0xff));
  return strPrefix;
}

long peakResidentKb() {
  rusage usage = {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class RoboCupConnectionTest : public testing::Test {
protected:
  void TearDown() override {
    // Closing the link first fails any send the peer still has blocked, so the join ends.
    RoboCupConnection::freeSingleton();
    if (m_Sender.joinable())
      m_Sender.join();
  }

  static RoboCupConnection& link() { return *RoboCupConnection::getSingleton(); }

  // Blocking receives on the link fail after a few seconds instead of hanging the test.
  bool connectToPeer() {
    if (!link().connectToSimulator("127.0.0.1", m_Peer.port()) || !m_Peer.acceptClient())
      return false;
    const timeval tv = {5, 0};
    return setsockopt(link().getSocketFD(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv)) == 0;
  }

  // The peer sends the pieces one after another from its own thread, pausing in between, so
  // that the link sees them arrive separately while it blocks in getMessage.
  void sendInPieces(std::vector<std::string> pieces) {
    m_Sender = std::thread([this, pieces] {
      for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!m_Peer.sendRaw(pieces[i]))
          return;
      }
    });
  }

  TestPeer m_Peer;
  std::thread m_Sender;
};

TEST_F(RoboCupConnectionTest, IsOneSharedInstanceUntilFreed) {
  LogCapture log({1});
  RoboCupConnection* pFirst = RoboCupConnection::getSingleton();
  EXPECT_EQ(pFirst, RoboCupConnection::getSingleton());
  EXPECT_FALSE(pFirst->connected());
  EXPECT_EQ(Vorn::TCP, pFirst->getConnectionType());
  RoboCupConnection::freeSingleton();
  RoboCupConnection::freeSingleton();
  EXPECT_EQ("(RoboCupConnection::singletonOperation create) Created Singleton\n"
            "(RoboCupConnection::singletonOperation free) Destroyed Singleton\n"
            "(RoboCupConnection::singletonOperation free) No singletons present\n",
            log.text());
}

TEST_F(RoboCupConnectionTest, FreeingTheSingletonClosesTheLink) {
  ASSERT_TRUE(connectToPeer());
  RoboCupConnection::freeSingleton();
  EXPECT_TRUE(m_Peer.clientClosed());
  EXPECT_FALSE(link().connected());
}

TEST_F(RoboCupConnectionTest, FailedConnectLogsAndLeavesNoLink) {
  // What the resolver itself says about the name, to compare the report with.
  addrinfo hints = {};
  hints.ai_family = AF_INET;
  addrinfo* pResult = nullptr;
  const int iResolveError = getaddrinfo("no-such-host.invalid", nullptr, &hints, &pResult);
  if (pResult != nullptr)
    freeaddrinfo(pResult);
  ASSERT_NE(0, iResolveError) << "the test name resolves here";

  struct Case {
    const char* strHost;
    int iPort;
    std::string strReport;
  };
  const Case cases[] = {
      {"127.0.0.1", TestPeer::unusedPort(), std::strerror(ECONNREFUSED)},
      {"no-such-host.invalid", m_Peer.port(), gai_strerror(iResolveError)},
  };
  // Made outside the capture, so its creation is not part of what is logged.
  ASSERT_FALSE(link().connected());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strHost);
    LogCapture log({1});
    EXPECT_FALSE(link().connectToSimulator(c.strHost, c.iPort));
    EXPECT_FALSE(link().connected());
    EXPECT_EQ(-1, link().getSocketFD());
    EXPECT_EQ("(Connection::openConnection) " + c.strReport + "\n", log.text());
  }
}

TEST_F(RoboCupConnectionTest, MessageSplitAcrossReadsArrivesWhole) {
  ASSERT_TRUE(connectToPeer());
  const std::string strFramed = TestPeer::frame("(time (now 12.3))(GS (t 0.00))");
  // Cut inside the length prefix as well as inside the body.
  std::vector<std::string> pieces;
  size_t uiStart = 0;
  for (size_t uiCut : {size_t(1), size_t(3), size_t(4), size_t(9), size_t(20), strFramed.size()}) {
    pieces.push_back(strFramed.substr(uiStart, uiCut - uiStart));
    uiStart = uiCut;
  }
  sendInPieces(pieces);

  std::string strMessage;
  ASSERT_TRUE(link().getMessage(strMessage));
  EXPECT_EQ("((time (now 12.3))(GS (t 0.00)))", strMessage);
}

struct FramingCase {
  const char* strName;
  std::string strBody;
  std::string strDelivered;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const FramingCase& c, std::ostream* os) { *os << c.strName; }

class RoboCupConnectionFramingTest : public RoboCupConnectionTest,
                                     public testing::WithParamInterface<FramingCase> {};

TEST_P(RoboCupConnectionFramingTest, DeliversTheBodyInParenthesesAndStaysInStep) {
  ASSERT_TRUE(connectToPeer());
  sendInPieces({TestPeer::frame(GetParam().strBody) + TestPeer::frame("(next)")});

  std::string strMessage;
  ASSERT_TRUE(link().getMessage(strMessage));
  EXPECT_EQ(GetParam().strDelivered.size(), strMessage.size());
  EXPECT_TRUE(GetParam().strDelivered == strMessage) << strMessage.substr(0, 80);
  ASSERT_TRUE(link().getMessage(strMessage));
  EXPECT_EQ("((next))", strMessage);
}

INSTANTIATE_TEST_SUITE_P(Bodies, RoboCupConnectionFramingTest,
                         testing::Values(FramingCase{"Empty", "", "()"},
                                         FramingCase{"Expressions", "(see (B (pol 3 1 0)))(hear 1)",
                                                     "((see (B (pol 3 1 0)))(hear 1))"},
                                         FramingCase{"LargestThatFits", std::string(16381, 'x'),
                                                     "(" + std::string(16381, 'x') + ")"},
                                         FramingCase{"ZeroByteEndsTheText", "(ab\0cd)"s, "((ab"}),
                         [](const testing::TestParamInfo<FramingCase>& info) {
                           return info.param.strName;
                         });

class RoboCupConnectionOversizeTest : public RoboCupConnectionTest,
                                      public testing::WithParamInterface<size_t> {};

TEST_P(RoboCupConnectionOversizeTest, OversizeMessageIsDroppedWithReports) {
  ASSERT_TRUE(connectToPeer());
  std::string strBody(GetParam(), ' ');
  for (size_t i = 0; i < strBody.size(); ++i)
    strBody[i] = static_cast<char>('a' + i % 26);
  sendInPieces({TestPeer::frame(strBody) + TestPeer::frame("(next)")});

  LogCapture log({2});
  testing::internal::CaptureStderr();
  std::string strMessage;
  const bool bReceived = link().getMessage(strMessage);
  const std::string strErrors = testing::internal::GetCapturedStderr();
  const std::string strReport =
      "(RoboCupConnection::getMessage) Message size more than BIG buffer: " +
      std::to_string(GetParam()) + "\n";
  ASSERT_TRUE(bReceived);
  EXPECT_EQ("()", strMessage);
  EXPECT_EQ(strReport, strErrors);
  EXPECT_TRUE(log.contains(strReport)) << log.text();

  // The dropped body must not be taken for the next message.
  ASSERT_TRUE(link().getMessage(strMessage));
  EXPECT_EQ("((next))", strMessage);
}

// Just too big, and big enough to take several buffers to drop.
INSTANTIATE_TEST_SUITE_P(Sizes, RoboCupConnectionOversizeTest,
                         testing::Values(16382, 3 * 16384 + 5));

// The body of a huge message is dropped through a small fixed buffer: the process does not
// grow by anything like the announced size, and the next message is read in step.
TEST_F(RoboCupConnectionTest, HugeOversizeBodyIsDroppedWithoutGrowing) {
  ASSERT_TRUE(connectToPeer());
  const size_t uiBody = 20u << 20;
  m_Sender = std::thread([this, uiBody] {
    const std::string strChunk(64 * 1024, 'x');
    if (!m_Peer.sendRaw(lengthPrefix(uiBody)))
      return;
    for (size_t uiSent = 0; uiSent < uiBody; uiSent += strChunk.size())
      if (!m_Peer.sendRaw(strChunk))
        return;
    m_Peer.sendRaw(TestPeer::frame("(after)"));
  });
  const long lPeakBefore = peakResidentKb();
  testing::internal::CaptureStderr();
  std::string strMessage;
  EXPECT_TRUE(link().getMessage(strMessage));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ("()", strMessage);
  ASSERT_TRUE(link().getMessage(strMessage));
  EXPECT_EQ("((after))", strMessage);
  EXPECT_LT(peakResidentKb() - lPeakBefore, 4 * 1024) << "grew while dropping 20 MB";
}

TEST_F(RoboCupConnectionTest, PeerClosingInsideAnOversizeBodyEndsGetMessage) {
  ASSERT_TRUE(connectToPeer());
  ASSERT_TRUE(m_Peer.sendRaw(lengthPrefix(100000) + std::string(30000, 'y')));
  m_Peer.closeClient();
  testing::internal::CaptureStderr();
  std::string strMessage = "untouched";
  EXPECT_FALSE(link().getMessage(strMessage));
  EXPECT_EQ("(RoboCupConnection::getMessage) Message size more than BIG buffer: 100000\n",
            testing::internal::GetCapturedStderr());
}

TEST_F(RoboCupConnectionTest, PeerClosingEndsGetMessageQuietly) {
  const std::string strCases[] = {"", "\0\0"s, TestPeer::frame("(abcdef)").substr(0, 7)};
  for (const std::string& strSentBeforeClose : strCases) {
    SCOPED_TRACE(strSentBeforeClose.size());
    TestPeer peer;
    ASSERT_TRUE(link().connectToSimulator("127.0.0.1", peer.port()));
    ASSERT_TRUE(peer.acceptClient());
    const timeval tv = {5, 0};
    setsockopt(link().getSocketFD(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
    ASSERT_TRUE(peer.sendRaw(strSentBeforeClose));
    peer.closeClient();

    LogCapture log({1, 2});
    std::string strMessage;
    EXPECT_FALSE(link().getMessage(strMessage));
    EXPECT_EQ("", log.text());
  }
}

TEST_F(RoboCupConnectionTest, SendCommandWritesLengthPrefixAndText) {
  ASSERT_TRUE(connectToPeer());
  const std::string strLong(300, 'a');
  struct Case {
    std::string strCommand;
    std::string strWire;
  };
  // Sent back to back, so any stray byte would shift the following frames.
  const Case cases[] = {
      {"hello", "\0\0\0\x05hello"s},
      {"", "\0\0\0\0"s},
      {strLong, "\0\0\x01\x2c"s + strLong},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(link().sendCommand(c.strCommand.c_str()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strCommand.substr(0, 10));
    std::string strReceived;
    ASSERT_TRUE(m_Peer.receiveExact(c.strWire.size(), strReceived));
    EXPECT_EQ(c.strWire, strReceived);
  }
}

TEST_F(RoboCupConnectionTest, SendCommandWithoutLinkFailsUnechoed) {
  LogCapture log({1, 2});
  EXPECT_FALSE(link().sendCommand("hello"));
  EXPECT_EQ(std::string::npos, log.text().find("Agent:"));
}

TEST_F(RoboCupConnectionTest, TrafficIsEchoedAtLevelTwoOnly) {
  ASSERT_TRUE(connectToPeer());
  for (int iLevel : {1, 2}) {
    SCOPED_TRACE(iLevel);
    LogCapture log({iLevel});
    ASSERT_TRUE(link().sendCommand("hello"));
    ASSERT_TRUE(m_Peer.sendFramed("(see)"));
    std::string strMessage;
    ASSERT_TRUE(link().getMessage(strMessage));
    ASSERT_TRUE(m_Peer.receiveFramed(strMessage));

    const bool bEchoed = iLevel == 2;
    EXPECT_EQ(bEchoed, log.contains("Agent: \"hello\"\n")) << log.text();
    EXPECT_EQ(bEchoed, log.contains("Simulator: \"((see))\"\n")) << log.text();
  }
}

TEST_F(RoboCupConnectionTest, LongCommandIsSentWholeThroughASmallSendBuffer) {
  ASSERT_TRUE(connectToPeer());
  // A small buffer and a short send time-out force partial sends and EAGAIN.
  const int fd = link().getSocketFD();
  const int iBufferSize = 4096;
  const timeval tv = {0, 20000};
  ASSERT_EQ(0, setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &iBufferSize, sizeof(iBufferSize)));
  ASSERT_EQ(0, setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv)));

  std::string strCommand(4 << 20, ' ');
  for (size_t i = 0; i < strCommand.size(); ++i)
    strCommand[i] = static_cast<char>('a' + (i * 7) % 26);

  std::string strReceived;
  bool bReceived = false;
  std::thread reader([&] {
    // Reading starts late, so the sender finds the buffer full.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    bReceived = m_Peer.receiveFramed(strReceived, 10000);
    // Once the frame is in (or the wait is over), a sender still waiting for room gets an
    // error instead of waiting on.
    m_Peer.closeClient();
  });
  const bool bSent = link().sendCommand(strCommand.c_str());
  reader.join();

  EXPECT_TRUE(bSent);
  ASSERT_TRUE(bReceived);
  EXPECT_EQ(strCommand.size(), strReceived.size());
  EXPECT_TRUE(strCommand == strReceived);
}

// Runs in a child process: connects, lets the peer close, then sends. The exit code is 0
// when a send was refused, so a SIGPIPE or a send that never fails both show.
[[noreturn]] void sendAfterThePeerClosed() {
  // The default action of SIGPIPE ends the process, which is what must not happen.
  std::signal(SIGPIPE, SIG_DFL);
  TestPeer peer;
  RoboCupConnection* pLink = RoboCupConnection::getSingleton();
  if (!pLink->connectToSimulator("127.0.0.1", peer.port()) || !peer.acceptClient())
    std::exit(2);
  peer.closeClient();
  bool bRefused = false;
  for (int iTry = 0; iTry < 2 && !bRefused; ++iTry) {
    bRefused = !pLink->sendCommand("(syn)");
    // Let the peer's reset arrive, bounded, before trying again.
    pollfd pfd = {pLink->getSocketFD(), 0, 0};
    poll(&pfd, 1, 2000);
  }
  RoboCupConnection::freeSingleton();
  std::exit(bRefused ? 0 : 1);
}

TEST(RoboCupConnectionDeathTest, SendToAClosedPeerFailsWithoutSignal) {
  EXPECT_EXIT(sendAfterThePeerClosed(), testing::ExitedWithCode(0), "");
}

} // namespace
