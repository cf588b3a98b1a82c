/*
 * Exercises the client side of a network link against a listening TestPeer on the loopback
 * address. A test typically constructs a Connection, lets the peer accept it, then checks both
 * return values and what arrives at the far end. Ownership of the socket is the common thread:
 * adopting, replacing, losing and closing it must each be visible to the peer. One test uses a
 * plain UDP socket in the peer's place.
 */
#include "network/Connection.h"

#include "LogCapture.h"
#include "TestPeer.h"
#include "TestWaits.h"
#include "logger/Logger.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

using Vorn::Connection;
using Vorn::Logger;

namespace {

TEST(ConnectionTest, WithoutHostOrPortNothingIsConnected) {
  TestPeer peer;
  struct Case {
    const char* strHost;
    int iPort;
  };
  // A listener is there, so a connect made by mistake would succeed and show.
  for (const Case& c : {Case{nullptr, peer.port()}, Case{"127.0.0.1", -1}}) {
    SCOPED_TRACE(c.strHost == nullptr ? "no host" : "no port");
    Connection link(Vorn::TCP, c.strHost, c.iPort, -1);
    char buf[8];
    EXPECT_FALSE(link.connected());
    EXPECT_EQ(-1, link.getSocketFD());
    EXPECT_EQ(Vorn::TCP, link.getConnectionType());
    EXPECT_EQ(0, link.getLocalPort());
    EXPECT_EQ(-1, link.sendData("x", 1));
    EXPECT_EQ(-1, link.sendMessage("x"));
    EXPECT_EQ(-1, link.recvMessage(buf, sizeof(buf), 1));
    EXPECT_FALSE(link.writeMessage("x"));
    EXPECT_FALSE(link.readMessage(buf, sizeof(buf)));
    EXPECT_FALSE(link.waitForData(0));
    // Closing reports whether there was something to close, so an unconnected link answers false.
    EXPECT_FALSE(link.closeConnection());
  }
}

TEST(ConnectionTest, ConstructorConnectsToANamedOrNumericHost) {
  for (const char* strHost : {"127.0.0.1", "localhost"}) {
    SCOPED_TRACE(strHost);
    TestPeer peer;
    Connection link(Vorn::TCP, strHost, peer.port(), -1);
    ASSERT_TRUE(link.connected());
    ASSERT_TRUE(peer.acceptClient());
    EXPECT_EQ(2, link.sendMessage("hi"));
    std::string strReceived;
    ASSERT_TRUE(peer.receiveExact(2, strReceived));
    EXPECT_EQ("hi", strReceived);
  }
}

TEST(ConnectionTest, AdoptsAGivenSocketAndClosesItOnDestruction) {
  TestPeer peer;
  Connection dialer(Vorn::TCP, "127.0.0.1", peer.port(), -1);
  ASSERT_TRUE(peer.acceptClient());
  // The duplicate refers to the same TCP connection, so the dialer can close its own descriptor
  // without ending the connection. This leaves fd as the sole client-side handle for the next link
  // to own.
  const int fd = dup(dialer.getSocketFD());
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(dialer.closeConnection());
  EXPECT_FALSE(dialer.closeConnection());

  TestPeer other;
  {
    // With a socket given, host and port must not lead to a second connect.
    Connection link(Vorn::TCP, "127.0.0.1", other.port(), fd);
    EXPECT_EQ(fd, link.getSocketFD());
    EXPECT_EQ(4, link.sendMessage("kept"));
    std::string strReceived;
    ASSERT_TRUE(peer.receiveExact(4, strReceived));
    EXPECT_EQ("kept", strReceived);
  }
  // The peer sees end of stream once the last descriptor is closed, so this shows that the
  // destructor closed the adopted one.
  EXPECT_TRUE(peer.clientClosed());
}

TEST(ConnectionTest, ReconnectingReplacesTheOldSocket) {
  TestPeer first;
  TestPeer second;
  Connection link(Vorn::TCP, "127.0.0.1", first.port(), -1);
  ASSERT_TRUE(first.acceptClient());

  ASSERT_TRUE(link.openConnection("127.0.0.1", second.port()));
  ASSERT_TRUE(second.acceptClient());
  // The old peer must see the close; otherwise the first socket would stay open with no owner.
  EXPECT_TRUE(first.clientClosed());
  EXPECT_EQ(3, link.sendMessage("new"));
  std::string strReceived;
  ASSERT_TRUE(second.receiveExact(3, strReceived));
  EXPECT_EQ("new", strReceived);
}

TEST(ConnectionTest, UnresolvableHostKeepsTheCurrentLink) {
  TestPeer peer;
  Connection link(Vorn::TCP, "127.0.0.1", peer.port(), -1);
  ASSERT_TRUE(peer.acceptClient());
  LogCapture log({1});

  // The .invalid domain is reserved and does not resolve. Failure at this stage must leave the
  // existing socket usable, as the following send confirms.
  EXPECT_FALSE(link.openConnection("no-such-host.invalid", peer.port()));
  EXPECT_NE(std::string::npos, log.text().find("(Connection::openConnection) "));
  ASSERT_TRUE(link.connected());
  EXPECT_EQ(4, link.sendMessage("same"));
  std::string strReceived;
  ASSERT_TRUE(peer.receiveExact(4, strReceived));
  EXPECT_EQ("same", strReceived);
}

TEST(ConnectionTest, RefusedConnectDropsTheLink) {
  TestPeer peer;
  Connection link(Vorn::TCP, "127.0.0.1", peer.port(), -1);
  ASSERT_TRUE(peer.acceptClient());
  LogCapture log({1});

  // Unlike a failed lookup, a refused connect comes after the old socket has been given up, so the
  // link ends unconnected.
  EXPECT_FALSE(link.openConnection("127.0.0.1", TestPeer::unusedPort()));
  EXPECT_FALSE(link.connected());
  EXPECT_EQ(-1, link.getSocketFD());
  EXPECT_TRUE(peer.clientClosed());
  EXPECT_NE(std::string::npos, log.text().find(std::string("(Connection::openConnection) ") +
                                               std::strerror(ECONNREFUSED) + "\n"));
}

TEST(ConnectionTest, RecvMessageKeepsRoomForTheTerminator) {
  TestPeer peer;
  Connection link(Vorn::TCP, "127.0.0.1", peer.port(), -1);
  ASSERT_TRUE(peer.acceptClient());
  boundReceives(link.getSocketFD());
  ASSERT_TRUE(peer.sendRaw("abcdef"));

  EXPECT_TRUE(link.waitForData(1));
  char buf[8];
  std::memset(buf, 'x', sizeof(buf));
  // The size counts the whole buffer: 4 allows three characters plus the terminator at buf[3], and
  // buf[4] stays untouched. The unread "def" waits for the next call.
  ASSERT_EQ(3, link.recvMessage(buf, 4, 2));
  EXPECT_STREQ("abc", buf);
  EXPECT_EQ('x', buf[4]);
  ASSERT_EQ(3, link.recvMessage(buf, sizeof(buf), -1));
  EXPECT_STREQ("def", buf);
}

TEST(ConnectionTest, RawWriteAndReadReportSuccessAsBool) {
  TestPeer peer;
  Connection link(Vorn::TCP, "127.0.0.1", peer.port(), -1);
  ASSERT_TRUE(peer.acceptClient());

  EXPECT_TRUE(link.writeMessage("ab"));
  EXPECT_TRUE(link.writeMessage("cd", 2));
  // Nothing written is not a success.
  EXPECT_FALSE(link.writeMessage(""));
  std::string strReceived;
  ASSERT_TRUE(peer.receiveExact(4, strReceived));
  EXPECT_EQ("abcd", strReceived);

  ASSERT_TRUE(peer.sendRaw("ok"));
  char buf[8] = {};
  // readMessage gets one byte less than the buffer, so the zero fill provides the terminator that
  // the string comparison needs.
  EXPECT_TRUE(link.readMessage(buf, sizeof(buf) - 1));
  EXPECT_STREQ("ok", buf);
  peer.closeClient();
  // A closed peer makes the read return no bytes, which counts as failure just like an empty
  // write.
  EXPECT_FALSE(link.readMessage(buf, sizeof(buf) - 1));
}

TEST(ConnectionTest, UdpSendsGoToTheResolvedRemote) {
  const int farFD = socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(farFD, 0);
  sockaddr_in far = {};
  far.sin_family = AF_INET;
  far.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof(far);
  ASSERT_EQ(0, bind(farFD, reinterpret_cast<const sockaddr*>(&far), sizeof(far)));
  // The port was left at 0 for bind, letting the system choose; getsockname stores the chosen one
  // in far.
  ASSERT_EQ(0, getsockname(farFD, reinterpret_cast<sockaddr*>(&far), &len));
  boundReceives(farFD);

  Connection link(Vorn::UDP, "localhost", ntohs(far.sin_port), -1);
  ASSERT_TRUE(link.connected());
  EXPECT_EQ(Vorn::UDP, link.getConnectionType());
  EXPECT_EQ(4, link.sendMessage("ping"));
  char buf[16] = {};
  EXPECT_EQ(4, recv(farFD, buf, sizeof(buf), 0));
  EXPECT_STREQ("ping", buf);
  close(farFD);
}

TEST(ConnectionTest, LocalPortChangesOnlyWhileUnconnected) {
  TestPeer peer;
  // Without a host the link starts unconnected, the state in which the local port may still be
  // set.
  Connection link(Vorn::TCP, nullptr, -1, -1);
  EXPECT_TRUE(link.setLocalPort(4321));
  EXPECT_EQ(4321, link.getLocalPort());

  ASSERT_TRUE(link.openConnection("127.0.0.1", peer.port()));
  // A refused change must also keep the stored value, hence the second check of 4321.
  EXPECT_FALSE(link.setLocalPort(1234));
  EXPECT_EQ(4321, link.getLocalPort());
}

} // namespace
