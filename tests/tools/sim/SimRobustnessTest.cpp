/*
 * Checks that the simulator is repeatable and that it survives clients that break the protocol.
 * For the first, lockstepRun plays a fixed exchange between two players and records their messages
 * and the truth file, and the test compares the records of equal and differing seeds. For the
 * second, a rogue client sends bad bytes or vanishes while a well-behaved player carries on, and
 * the simulator's error output must name the reason.
 */
#include "SimHarness.h"
#include "TestPeer.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

// Yields an empty string when the file cannot be opened.
std::string readFile(const std::string& strPath) {
  std::ifstream in(strPath);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Everything two scripted players receive in one lockstep run, and the truth file.
struct RunRecord {
  std::vector<std::string> alpha, beta;
  std::string truth;
};

// Uses EXPECT throughout because the fatal ASSERT macros need a function returning void. Whatever
// the players send depends on the cycle number k alone, so two calls can differ only through the
// seed or the simulator itself.
RunRecord lockstepRun(const std::string& strSeed) {
  RunRecord record;
  char script[] = "/tmp/tarnvik-script-XXXXXX";
  char truth[] = "/tmp/tarnvik-truth-XXXXXX";
  const int fd = mkstemp(script);
  close(mkstemp(truth));
  const std::string strScript =
      "0.1 roll 0 0 1.5 -0.5\n0.3 tip right 4 front\n0.5 playmode PlayOn\n";
  EXPECT_EQ(write(fd, strScript.data(), strScript.size()), static_cast<ssize_t>(strScript.size()));
  close(fd);
  {
    // The block ends the simulator and both connections before the truth file is read.
    SimProcess sim;
    EXPECT_TRUE(sim.start({"--sync", "--sync-players", "2", "--duration", "1", "--noise", "1",
                           "--seed", strSeed, "--script", script, "--truth", truth}));
    SimConnection alpha, beta;
    EXPECT_TRUE(alpha.connect(sim.port()) && alpha.handshake("Alpha", 7));
    EXPECT_TRUE(beta.connect(sim.port()) && beta.handshake("Beta", 4));
    std::string strA, strB;
    // Both players receive before either answers, and the loop ends as soon as one of them gets no
    // more messages.
    for (int k = 0; alpha.receive(strA) && beta.receive(strB); ++k) {
      record.alpha.push_back(strA);
      record.beta.push_back(strB);
      alpha.send(k == 2 ? "(he1 1.5)(rle3 -0.7)" : k == 9 ? "(say go)" : "");
      // The beam goes out as a message of its own, ahead of Beta's regular answer for the cycle.
      if (k == 1)
        beta.send("(beam -2 1 45)");
      beta.send(k % 5 == 0 ? "(he2 0.3)" : "");
    }
    alpha.close();
    beta.close();
    EXPECT_EQ(sim.waitExit(), 0);
  }
  record.truth = readFile(truth);
  std::remove(script);
  std::remove(truth);
  return record;
}

TEST(SimLockstepTest, TwoRunsWithTheSameInputsAreIdentical) {
  const RunRecord first = lockstepRun("7");
  const RunRecord second = lockstepRun("7");
  ASSERT_EQ(first.alpha.size(), 51u);
  ASSERT_EQ(first.beta.size(), 51u);
  EXPECT_EQ(first.alpha, second.alpha);
  EXPECT_EQ(first.beta, second.beta);
  EXPECT_EQ(first.truth, second.truth);
  // Makes sure that the compared messages include vision, which is where the noise shows.
  EXPECT_NE(first.alpha[3].find("(See"), std::string::npos);
  // The seed does reach the noise: another seed blurs the same scene differently.
  const RunRecord other = lockstepRun("8");
  EXPECT_NE(first.alpha, other.alpha);
  // Noise blurs what the players perceive, not the world itself, so the truth stays the same under
  // another seed.
  EXPECT_EQ(first.truth, other.truth);
}

// Empty bytes mean that the client sends nothing bad but closes its own connection.
struct BadClient {
  const char* name;
  std::string bytes; // sent right after connecting (after the scene when scened)
  bool scened;
  const char* reason;
};

// Strings holding zero or binary bytes are built with an explicit length: without the 4, the
// oversize prefix would end at its first zero byte and come out empty.
const BadClient BadClients[] = {
    {"HttpGarbage", "GET / HTTP/1.1\r\n\r\n", false, "oversize frame"},
    {"OversizeFrame", std::string("\x00\x10\x00\x00", 4) + "(he1 1)", true, "oversize frame"},
    {"BinaryBody", TestPeer::frame(std::string("(he1 \x01\x02\xff)", 9)), true, "garbage"},
    {"InitBeforeScene", TestPeer::frame("(init (unum 3)(teamname Alpha))"), false,
     "before the scene"},
    {"UnknownModel", TestPeer::frame("(scene rsg/agent/none/none.rsg)"), false, "cannot load"},
    {"UnknownRobotType", TestPeer::frame("(scene rsg/agent/nao/nao_hetero.rsg 7)"), false,
     "cannot load the robot model 'rsg/agent/nao/nao_hetero.rsg 7'"},
    {"SuddenDisconnect", "", true, "disconnected"},
};

class SimBadClientTest : public ::testing::TestWithParam<BadClient> {};

TEST_P(SimBadClientTest, IsDroppedWhileAnotherPlayerKeepsPlaying) {
  const BadClient& bad = GetParam();
  SimProcess sim;
  // A rogue that got in is a player the lockstep clock waits for.
  ASSERT_TRUE(sim.start({"--sync", "--sync-players", bad.scened ? "2" : "1"}));
  SimConnection good, rogue;
  ASSERT_TRUE(good.connect(sim.port()) && good.handshake("Alpha", 1));
  ASSERT_TRUE(rogue.connect(sim.port()));
  std::string strMsg;
  if (bad.scened) {
    ASSERT_TRUE(rogue.send("(scene rsg/agent/nao/nao.rsg)"));
    ASSERT_TRUE(rogue.receive(strMsg)); // both in: the clock runs
  }
  if (bad.bytes.empty()) {
    rogue.close();
  } else {
    ASSERT_TRUE(rogue.sendRaw(bad.bytes));
    EXPECT_TRUE(rogue.closedByPeer());
  }
  // With a scened rogue the clock started out waiting for two players, so 30 further cycles also
  // show that it no longer waits for the one that was dropped.
  for (int i = 0; i < 30; ++i)
    ASSERT_TRUE(good.receive(strMsg) && good.send("")) << "cycle " << i;
  const std::string strErrors = sim.errors();
  EXPECT_NE(strErrors.find("dropped: "), std::string::npos) << strErrors;
  EXPECT_NE(strErrors.find(bad.reason), std::string::npos) << strErrors;
}

// The name becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores, and it must be unique in the table.
INSTANTIATE_TEST_SUITE_P(Misbehaviours, SimBadClientTest, ::testing::ValuesIn(BadClients),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
