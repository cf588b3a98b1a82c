#include "SimHarness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct JoinCase {
  const char* team;
  int asked;
  int granted; // 0: refused
  const char* side;
};

// Each player hand-shakes after the previous one has its number, so the order is fixed.
const JoinCase JoinCases[] = {
    {"Alpha", 3, 3, "left"},                             // free number
    {"Alpha", 3, 1, "left"},                             // taken: lowest free
    {"Alpha", 0, 2, "left"},                             // zero: lowest free
    {"Beta", 0, 1, "right"},                             // second team plays on the right
    {"Beta", 11, 11, "right"}, {"Alpha", 42, 4, "left"}, // outside 1..11: lowest free
    {"Gamma", 5, 0, ""},                                 // a third team is refused
};

TEST(SimHandshakeTest, GrantsNumbersAndSidesAndRefusesAThirdTeam) {
  SimProcess sim;
  ASSERT_TRUE(sim.start({}));
  std::vector<std::unique_ptr<SimConnection>> players;
  for (const JoinCase& c : JoinCases) {
    SCOPED_TRACE(std::string(c.team) + " asks for " + std::to_string(c.asked));
    players.push_back(std::make_unique<SimConnection>());
    SimConnection& player = *players.back();
    ASSERT_TRUE(player.connect(sim.port()));
    ASSERT_TRUE(player.handshake(c.team, c.asked));
    std::string strMsg;
    if (c.granted == 0) {
      EXPECT_TRUE(player.closedByPeer());
      EXPECT_NE(sim.errors().find("two teams are already playing"), std::string::npos);
      continue;
    }
    ASSERT_TRUE(player.receiveUntil("(unum", strMsg));
    const std::string strGS = Perception::node(strMsg, "GS");
    EXPECT_EQ(Perception::number(strGS, "unum"), c.granted);
    EXPECT_EQ(Perception::compound(strGS, "team"), std::vector<std::string>{c.side});
    // Only the first game state after the init carries number and side.
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(player.send("(init (unum 7)(teamname Alpha))") && player.receive(strMsg));
      const std::string strLater = Perception::node(strMsg, "GS");
      EXPECT_TRUE(Perception::compound(strLater, "unum").empty()) << strLater;
      EXPECT_TRUE(Perception::compound(strLater, "team").empty()) << strLater;
    }
  }
}

TEST(SimHandshakeTest, SendsNothingBeforeTheSceneAndNoNumberBeforeTheInit) {
  SimProcess sim;
  ASSERT_TRUE(sim.start({}));
  SimConnection silent, scened, marked;
  ASSERT_TRUE(silent.connect(sim.port()));
  ASSERT_TRUE(scened.connect(sim.port()));
  ASSERT_TRUE(scened.send("(scene rsg/agent/nao/nao.rsg)"));
  // A player in lockstep marks its scene with the server's "(syn)".
  ASSERT_TRUE(marked.connect(sim.port()));
  ASSERT_TRUE(marked.send("(scene rsg/agent/nao/nao.rsg)(syn)"));
  std::string strMsg;
  for (int i = 0; i < 5; ++i) {
    for (SimConnection* c : {&scened, &marked}) {
      ASSERT_TRUE(c->receive(strMsg));
      EXPECT_FALSE(Perception::node(strMsg, "HJ").empty());
      EXPECT_EQ(strMsg.find("(unum"), std::string::npos);
      EXPECT_EQ(strMsg.find("(See"), std::string::npos); // not on the field yet
    }
  }
  EXPECT_FALSE(silent.receive(strMsg, 300));
}

// The scene may name a robot type after the path: the stand-in builds that type's body, its
// joints and foot sensors in every perception and motors that stop where the model says.
TEST(SimHandshakeTest, BuildsTheRobotTypeTheSceneNames) {
  const struct {
    const char* scene;
    size_t joints, footSensors;
  } cases[] = {{"(scene rsg/agent/nao/nao_hetero.rsg 4)", 24, 4},
               {"(scene rsg/agent/nao/nao_hetero.rsg 1)", 22, 2},
               {"(scene rsg/agent/nao/nao.rsg)", 22, 2}};
  SimProcess sim;
  ASSERT_TRUE(sim.start({}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    SimConnection player;
    ASSERT_TRUE(player.connect(sim.port()));
    ASSERT_TRUE(player.send(c.scene));
    std::string strMsg;
    ASSERT_TRUE(player.receive(strMsg));
    EXPECT_EQ(Perception::nodes(strMsg, "HJ").size(), c.joints);
    EXPECT_EQ(Perception::nodes(strMsg, "FRP").size(), c.footSensors);
    const bool bToes = c.joints == 24;
    EXPECT_EQ(!std::isnan(Perception::joint(strMsg, "llj7")), bToes);
    EXPECT_EQ(!std::isnan(Perception::joint(strMsg, "rlj7")), bToes);
    EXPECT_EQ(strMsg.find("(n lf1)") != std::string::npos, bToes);
    if (!bToes)
      continue;
    // The left toe bends up; the right one is driven down against its stop at -1 degree.
    ASSERT_TRUE(player.send("(lle7 2.00)(rle7 -1.00)"));
    for (int i = 0; i < 100 && !(Perception::joint(strMsg, "llj7") > 10); ++i)
      ASSERT_TRUE(player.receive(strMsg));
    EXPECT_GT(Perception::joint(strMsg, "llj7"), 10);
    EXPECT_EQ(Perception::joint(strMsg, "rlj7"), -1);
  }
  EXPECT_EQ(sim.errors().find("ignored"), std::string::npos) << "the toe motors are known";
}

} // namespace
