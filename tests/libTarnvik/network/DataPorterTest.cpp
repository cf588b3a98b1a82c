/*
 * Tests the socket owner beneath a connection: opening, adopting, closing and transferring data
 * over TCP or UDP. A porter is active while it holds a descriptor, and that state decides which
 * calls are accepted. The helpers build real loopback sockets, which the tests hand to a porter
 * that then owns and closes them. Return codes, captured stderr and the descriptors themselves are
 * checked together, because refusals differ in whether they print a message.
 */
#include "network/DataPorter.h"

#include "TestPeer.h"
#include "TestWaits.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

using Vorn::ConnectionT;
using Vorn::DataPorter;

namespace {

// F_GETFD has no side effects and fails on a closed descriptor. Ask right after the close, since
// the system may give the same number to the next socket opened.
bool isOpenDescriptor(int fd) { return fcntl(fd, F_GETFD) != -1; }

int intOption(int fd, int iName) {
  // Keeps -1 if getsockopt fails, which matches no socket type.
  int iValue = -1;
  socklen_t len = sizeof(iValue);
  getsockopt(fd, SOL_SOCKET, iName, &iValue, &len);
  return iValue;
}

sockaddr_in loopback(int iPort) {
  sockaddr_in addr = {};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port and address must be in network byte order; port 0 asks bind to choose a free one.
  addr.sin_port = htons(static_cast<uint16_t>(iPort));
  return addr;
}

// A TCP socket connected to the peer and accepted by it, ready to be handed to a porter.
int connectedSocket(TestPeer& peer) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in addr = loopback(peer.port());
  // The kernel completes the handshake for a listening socket, so connect can return before the
  // peer accepts, and one thread can do both in this order.
  if (fd < 0 || connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) < 0 ||
      !peer.acceptClient()) {
    if (fd >= 0)
      close(fd);
    // A porter built from -1 is inactive, so callers notice a failed setup by asserting active().
    return -1;
  }
  boundReceives(fd);
  return fd;
}

// A UDP socket bound to a port of 127.0.0.1 the system picks.
int boundUdpSocket(sockaddr_in& addr) {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  addr = loopback(0);
  socklen_t len = sizeof(addr);
  // The order matters: getsockname can report the chosen port only after bind, and it overwrites
  // addr so the caller learns where to send.
  if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) < 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) < 0) {
    if (fd >= 0)
      close(fd);
    return -1;
  }
  boundReceives(fd);
  return fd;
}

// Pairs the porter's own type with the system socket type that open() is expected to create.
struct SocketKind {
  ConnectionT type;
  int iSocketType;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of raw bytes.
void PrintTo(const SocketKind& kind, std::ostream* os) {
  *os << (kind.type == Vorn::TCP ? "TCP" : "UDP");
}

class DataPorterLifecycleTest : public testing::TestWithParam<SocketKind> {};

TEST_P(DataPorterLifecycleTest, OpenAndCloseFollowTheActiveState) {
  DataPorter porter(GetParam().type, -1);
  EXPECT_FALSE(porter.active());
  EXPECT_EQ(-1, porter.getSocketFD());
  EXPECT_EQ(GetParam().type, porter.getConnectionType());
  EXPECT_FALSE(porter.closeAll());

  ASSERT_TRUE(porter.open());
  // Remembered because getSocketFD returns -1 after the close, when the old number is still needed
  // to prove that the descriptor is gone.
  const int fd = porter.getSocketFD();
  EXPECT_TRUE(porter.active());
  EXPECT_EQ(GetParam().iSocketType, intOption(fd, SO_TYPE));
  EXPECT_NE(0, intOption(fd, SO_REUSEADDR));

  // A second open must neither replace nor leak the socket.
  EXPECT_FALSE(porter.open());
  EXPECT_EQ(fd, porter.getSocketFD());

  ASSERT_TRUE(porter.closeAll());
  EXPECT_FALSE(porter.active());
  EXPECT_EQ(-1, porter.getSocketFD());
  EXPECT_FALSE(isOpenDescriptor(fd));
  EXPECT_FALSE(porter.closeAll());
}

INSTANTIATE_TEST_SUITE_P(BothTypes, DataPorterLifecycleTest,
                         testing::Values(SocketKind{Vorn::TCP, SOCK_STREAM},
                                         SocketKind{Vorn::UDP, SOCK_DGRAM}),
                         [](const testing::TestParamInfo<SocketKind>& info) {
                           // These become part of the test name, so they must be unique and free
                           // of spaces or punctuation.
                           return info.param.type == Vorn::TCP ? "Tcp" : "Udp";
                         });

TEST(DataPorterTest, SetSocketFDRefusesAnActivePorter) {
  const int first = socket(AF_INET, SOCK_STREAM, 0);
  const int second = socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  DataPorter porter(Vorn::TCP, first);
  EXPECT_TRUE(porter.active());

  // Accepting the second socket here would lose the only record of the first and leak it. The type
  // must stay unchanged too, or later transfers would be judged by the wrong kind.
  EXPECT_FALSE(porter.setSocketFD(second, Vorn::UDP));
  EXPECT_EQ(first, porter.getSocketFD());
  EXPECT_EQ(Vorn::TCP, porter.getConnectionType());
  EXPECT_TRUE(isOpenDescriptor(first));

  ASSERT_TRUE(porter.closeAll());
  // After closeAll the porter is free to adopt again, and it takes the new type along with the
  // descriptor.
  EXPECT_TRUE(porter.setSocketFD(second, Vorn::UDP));
  EXPECT_EQ(second, porter.getSocketFD());
  EXPECT_EQ(Vorn::UDP, porter.getConnectionType());
}

TEST(DataPorterTest, DestructionClosesTheOwnedSocket) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  { DataPorter porter(Vorn::TCP, fd); }
  EXPECT_FALSE(isOpenDescriptor(fd));
}

TEST(DataPorterTest, ReOpenDropsTheConnectedSocketForAFreshOne) {
  TestPeer peer;
  DataPorter porter(Vorn::TCP, connectedSocket(peer));
  ASSERT_TRUE(porter.active());

  // The peer seeing a close shows that the old socket was dropped, and getpeername failing shows
  // that the new one is not connected. Comparing descriptor numbers would prove nothing, as the
  // system may reuse them.
  EXPECT_TRUE(porter.reOpen());
  ASSERT_TRUE(porter.active());
  EXPECT_TRUE(peer.clientClosed());
  sockaddr_in addr = {};
  socklen_t len = sizeof(addr);
  EXPECT_NE(0, getpeername(porter.getSocketFD(), reinterpret_cast<sockaddr*>(&addr), &len));

  DataPorter idle(Vorn::UDP, -1);
  // With nothing to close, reOpen still succeeds and acts as a plain open.
  EXPECT_TRUE(idle.reOpen());
  EXPECT_TRUE(idle.active());
}

TEST(DataPorterTest, InactivePorterRefusesEveryTransferSilently) {
  for (ConnectionT type : {Vorn::TCP, Vorn::UDP}) {
    SCOPED_TRACE(type);
    DataPorter porter(type, -1);
    const sockaddr_in remote = loopback(TestPeer::unusedPort());
    char buf[16] = "data";
    testing::internal::CaptureStderr();
    // Each transfer must return -1 without reaching a system call that could print an error; the
    // stderr check after the calls covers the whole group.
    EXPECT_EQ(-1, porter.sendMessage(buf, 4));
    EXPECT_EQ(-1, porter.sendMessageUDP(buf, 4, &remote));
    EXPECT_EQ(-1, porter.recvMessage(buf, 8, -1));
    EXPECT_EQ(-1, porter.recvMessage(buf, 8, 1));
    EXPECT_EQ(-1, porter.readMessage(buf, 8));
    EXPECT_EQ(-1, porter.writeMessage(buf, 4));
    EXPECT_EQ(-1, porter.writeMessage("data"));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
  }
}

// One transfer that does not fit the porter's type, with its expected return value and stderr
// text. An empty complaint means the refusal must be silent.
struct MismatchCase {
  const char* strName;
  ConnectionT type;
  std::function<int(const DataPorter&)> call;
  // Not uniform: a UDP send on a TCP porter gives 0, while the other mismatches give -1.
  int iExpected;
  std::string strComplaint;
};

TEST(DataPorterTest, TransferOfTheWrongKindIsRefused) {
  const sockaddr_in remote = loopback(TestPeer::unusedPort());
  const char strData[] = "data";
  char buf[16];
  const MismatchCase cases[] = {
      {"udp send on tcp", Vorn::TCP,
       [&](const DataPorter& p) { return p.sendMessageUDP(strData, 4, &remote); }, 0,
       "DataPorter::sendMessage(UDP): attempted to send to a TCP packet via a UDP socket\n"},
      {"tcp send on udp", Vorn::UDP, [&](const DataPorter& p) { return p.sendMessage(strData, 4); },
       -1, "DataPorter::sendMessage(TCP): attempted to send to a UDP packet via a TCP socket\n"},
      {"write on udp", Vorn::UDP, [&](const DataPorter& p) { return p.writeMessage(strData); }, -1,
       ""},
      {"read on udp", Vorn::UDP, [&](const DataPorter& p) { return p.readMessage(buf, 8); }, -1,
       ""},
  };
  for (const MismatchCase& c : cases) {
    SCOPED_TRACE(c.strName);
    DataPorter porter(c.type, -1);
    // The porter has to be active, or the calls would be refused for lacking a socket and never
    // reach the type check.
    ASSERT_TRUE(porter.open());
    testing::internal::CaptureStderr();
    EXPECT_EQ(c.iExpected, c.call(porter));
    EXPECT_EQ(c.strComplaint, testing::internal::GetCapturedStderr());
  }
}

TEST(DataPorterTest, RecvMessageTimesOutWhenNoDataArrives) {
  TestPeer peer;
  DataPorter porter(Vorn::TCP, connectedSocket(peer));
  ASSERT_TRUE(porter.active());
  char buf[16];
  testing::internal::CaptureStderr();
  // A time-out returns 0, the same as a closed peer; the message on stderr is what tells them
  // apart.
  EXPECT_EQ(0, porter.recvMessage(buf, 8, 1));
  EXPECT_EQ("(DataPorter::recvMessage) Wait for data timed out (1 secs)\n",
            testing::internal::GetCapturedStderr());
}

TEST(DataPorterTest, RecvMessageTerminatesWhatItReadsAndLeavesTheRest) {
  TestPeer peer;
  DataPorter porter(Vorn::TCP, connectedSocket(peer));
  ASSERT_TRUE(porter.active());
  ASSERT_TRUE(peer.sendRaw("abcdef"));

  char buf[16];
  std::memset(buf, 'x', sizeof(buf));
  // The size here counts payload alone: asking for 4 stores four characters and puts the
  // terminator in buf[4]. A caller's buffer therefore needs one byte more than the size it passes.
  ASSERT_EQ(4, porter.recvMessage(buf, 4, 5));
  EXPECT_EQ(std::string("abcd"), std::string(buf, 4));
  EXPECT_EQ('\0', buf[4]);
  EXPECT_EQ('x', buf[5]);

  ASSERT_EQ(2, porter.recvMessage(buf, 8, -1));
  EXPECT_STREQ("ef", buf);
}

TEST(DataPorterTest, RecvMessageReportsAClosedPeerAsZero) {
  // Covers both paths, with -1 for no time limit and 5 for a wait that ends early because a closed
  // socket counts as readable.
  for (int iTimeout : {-1, 5}) {
    SCOPED_TRACE(iTimeout);
    TestPeer peer;
    DataPorter porter(Vorn::TCP, connectedSocket(peer));
    ASSERT_TRUE(porter.active());
    peer.closeClient();
    char buf[16];
    testing::internal::CaptureStderr();
    EXPECT_EQ(0, porter.recvMessage(buf, 8, iTimeout));
    // A close is not a time-out, so nothing is said about waiting.
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
  }
}

TEST(DataPorterTest, WaitForDataMarksOnlyTheReadableSocket) {
  TestPeer peer;
  DataPorter porter(Vorn::TCP, connectedSocket(peer));
  ASSERT_TRUE(porter.active());
  ASSERT_TRUE(peer.sendRaw("a"));

  fd_set fds;
  FD_ZERO(&fds);
  // The caller's set names standard input alone; waitForData has to add the porter's own socket.
  // On return the set holds just the descriptors that are ready.
  FD_SET(STDIN_FILENO, &fds);
  EXPECT_EQ(1, porter.waitForData(fds, 0));
  EXPECT_TRUE(FD_ISSET(porter.getSocketFD(), &fds));
  EXPECT_FALSE(FD_ISSET(STDIN_FILENO, &fds));
}

TEST(DataPorterTest, TcpWritesCarryNoTerminatorAndReadsAddNone) {
  TestPeer peer;
  DataPorter porter(Vorn::TCP, connectedSocket(peer));
  ASSERT_TRUE(porter.active());

  EXPECT_EQ(3, porter.sendMessage("one", 3));
  EXPECT_EQ(3, porter.writeMessage("two"));
  EXPECT_EQ(5, porter.writeMessage("three", 5));
  std::string strReceived;
  // TCP keeps no message borders, so the three writes arrive as one run of 3 + 3 + 5 = 11 bytes. A
  // terminator sent along would shift the text.
  ASSERT_TRUE(peer.receiveExact(11, strReceived));
  EXPECT_EQ("onetwothree", strReceived);

  ASSERT_TRUE(peer.sendRaw("xyz"));
  char buf[16];
  std::memset(buf, '#', sizeof(buf));
  ASSERT_EQ(3, porter.readMessage(buf, 8));
  // The fill character surviving at buf[3] proves that readMessage wrote nothing after the three
  // bytes, unlike recvMessage.
  EXPECT_EQ("xyz#", std::string(buf, 4));
}

TEST(DataPorterTest, UdpPorterExchangesDatagrams) {
  sockaddr_in far = {};
  const int farFD = boundUdpSocket(far);
  ASSERT_GE(farFD, 0);
  DataPorter porter(Vorn::UDP, -1);
  ASSERT_TRUE(porter.open());
  boundReceives(porter.getSocketFD());

  // The porter was never bound, so the system assigns its local port on this first send. recvfrom
  // then reports that port in from, which is the only way the far side learns where to answer.
  EXPECT_EQ(4, porter.sendMessageUDP("ping", 4, &far));
  char buf[16] = {};
  sockaddr_in from = {};
  socklen_t len = sizeof(from);
  ASSERT_EQ(4, recvfrom(farFD, buf, sizeof(buf), 0, reinterpret_cast<sockaddr*>(&from), &len));
  EXPECT_EQ("ping", std::string(buf, 4));

  // Answer to the port the porter sent from.
  const sockaddr_in back = loopback(ntohs(from.sin_port));
  ASSERT_EQ(4, sendto(farFD, "pong", 4, 0, reinterpret_cast<const sockaddr*>(&back), sizeof(back)));
  // Overwrites the old text and its zeros, so the string comparison passes only if recvMessage
  // adds the terminator itself.
  std::memset(buf, 'x', sizeof(buf));
  ASSERT_EQ(4, porter.recvMessage(buf, 8, 2));
  EXPECT_STREQ("pong", buf);
  // This descriptor belongs to the test; the porter closes its own when it goes out of scope.
  close(farFD);
}

} // namespace
