#include "Agent.h"
#include "LogCapture.h"
#include "TarnvikConfig.h"
#include "TestPeer.h"
#include "acting/ActHandler.h"
#include "acting/PIDController.h"
#include "formations/Formations.h"
#include "network/RoboCupConnection.h"
#include "soccer/AgentSettings.h"
#include "world/AgentObject.h"
#include "world/WorldModel.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Vorn::VecPosition;

// The whole agent in this process, on our robot model and the shipped formations, talking
// to a test peer in place of the simulator.
class AgentDecisionsTest : public ::testing::Test {
protected:
  void SetUp() override {
    log = std::make_unique<LogCapture>(std::initializer_list<int>{});
    AgentSettings::getSingleton();
    Formations::getSingleton();
    ASSERT_TRUE(Formations::initSingleton(DATA_PATH "/formations.conf", FT_INITIAL_OFFENSIVE, 4));
    ASSERT_TRUE(peer.listening());
    ASSERT_TRUE(
        Vorn::RoboCupConnection::getSingleton()->connectToSimulator("127.0.0.1", peer.port()));
    ASSERT_TRUE(peer.acceptClient());
    wm = WorldModel::getSingleton();
    WorldModel::initWorldModel("Solvane", 5);
    agent = Agent::getSingleton();
    ASSERT_TRUE(wm->setAgentModel(MODEL_NAO));
    for (int m = 0; m < MOVER_COUNT; ++m)
      BasicAgent::jointController(static_cast<JointMoverT>(m)).reset();
  }
  void TearDown() override {
    Agent::freeSingleton();
    ActHandler::freeSingleton();
    WorldModel::freeSingleton();
    Vorn::RoboCupConnection::freeSingleton();
    Formations::freeSingleton();
    AgentSettings::freeSingleton();
    log.reset();
  }

  // One cycle as the main loop runs it; the messages the agent sent in it, joined by " | ".
  std::string cycle(const std::string& strBody) {
    // Vision without landmarks reports an error of its own; the ball is still seen.
    wm->updateFromServerMsg("(" + strBody + ")");
    agent->makeDecision();
    ActHandler::getSingleton()->sendCommands();
    std::string strAll;
    std::string strBody2;
    while (peer.receiveFramed(strBody2, strAll.empty() ? 2000 : 100)) {
      strAll += (strAll.empty() ? "" : " | ") + strBody2;
      // The hand-shake and the beam go out on their own; the command message closes the cycle.
      if (strBody2.rfind("(beam", 0) != 0 && strBody2.rfind("(init", 0) != 0)
        break;
    }
    return strAll;
  }
  static std::string state(double t, const char* strMode, int iNumber = 5,
                           const char* strSide = "left") {
    char buf[200];
    std::snprintf(buf, sizeof(buf), "(time (now %.2f))(GS (unum %d) (team %s) (t %.2f) (pm %s))", t,
                  iNumber, strSide, t, strMode);
    return buf;
  }
  static std::string beamText(const VecPosition& p) {
    char buf[100];
    std::snprintf(buf, sizeof(buf), "(beam %.2f %.2f 0.00)", p.getX(), p.getY());
    return buf;
  }
  void placeAgent(const VecPosition& pos) {
    AgentObject::getSingleton()->setGlobalPosition(pos, 0);
  }

  std::unique_ptr<LogCapture> log;
  TestPeer peer;
  WorldModel* wm = nullptr;
  Agent* agent = nullptr;
};

std::string unnumbered(double t) {
  char buf[100];
  std::snprintf(buf, sizeof(buf), "(time (now %.2f))(GS (t 0.00) (pm PlayOn))", t);
  return buf;
}

// The init goes out once, again only after a second without a number, and after the third
// try the player gives up: it sends nothing more, says why and ends its run.
TEST_F(AgentDecisionsTest, WithoutNumberTheInitIsRepeatedEverySecondThreeTimes) {
  const std::string strInit = "(init (unum 5)(teamname Solvane)) | ";
  testing::internal::CaptureStderr();
  std::string strSent;
  for (int i = 1; i <= 160; ++i) {
    const std::string strCycle = cycle(unnumbered(0.02 * i));
    if (strCycle != "")
      strSent += std::to_string(i) + ": " + strCycle + "\n";
  }
  EXPECT_EQ(strSent, "1: " + strInit + "\n51: " + strInit + "\n101: " + strInit + "\n");
  EXPECT_TRUE(agent->joinFailed());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "(Agent::join) Team Solvane got no shirt number for number 5 after 3 tries: the team "
            "may be full, the number taken, or the team may have too many robots of this type\n");
}

TEST_F(AgentDecisionsTest, ANumberEndsTheInits) {
  EXPECT_EQ(cycle(unnumbered(0.02)), "(init (unum 5)(teamname Solvane)) | ");
  EXPECT_EQ(cycle(unnumbered(0.04)), "");
  EXPECT_EQ(cycle(state(0.06, "PlayOn")).find("(init"), std::string::npos);
  for (int i = 4; i <= 200; ++i)
    ASSERT_EQ(cycle(state(0.02 * i, "PlayOn")).find("(init"), std::string::npos) << i;
  EXPECT_FALSE(agent->joinFailed());
}

// Where the clock stands still, cycles count: fifty of them are a second.
TEST(JoinWatchTest, CyclesCountWhereTheClockStandsStill) {
  JoinWatch watch;
  std::string strSteps;
  for (int i = 0; i < 200; ++i) {
    const JoinWatch::Step step = watch.next(5.0);
    if (step == JoinWatch::Step::SendInit)
      strSteps += std::to_string(i) + " init ";
    if (step == JoinWatch::Step::GiveUp)
      strSteps += std::to_string(i) + " give up ";
  }
  EXPECT_EQ(strSteps.substr(0, 40), "0 init 50 init 100 init 150 give up 151 ") << "and so on";
}

TEST_F(AgentDecisionsTest, FieldPlayerTakesItsPlaceBeforeKickOff) {
  // Our kick-off: the formation named defensive.
  cycle(state(1, "KickOff_Left"));
  EXPECT_EQ(wm->getCurrentFormation(), FT_INITIAL_DEFENSIVE);
  cycle(state(2, "BeforeKickOff"));
  const VecPosition place = wm->getStrategicPosition(-1, FT_ILLEGAL);
  const struct {
    double t;
    double away;
    bool beamed;
  } cases[] = {{5, 1.5, true}, {3, 1.5, false}, {4, 1.5, false}, {5, 1, false}, {5, 0.2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "time " << c.t << ", " << c.away << " away");
    ASSERT_TRUE(wm->updateFromServerMsg("(" + state(c.t, "BeforeKickOff") + ")"));
    placeAgent(place + VecPosition(0, c.away, 0));
    agent->makeDecision();
    ActHandler::getSingleton()->sendCommands();
    std::string strFirst;
    ASSERT_TRUE(peer.receiveFramed(strFirst));
    if (c.beamed) {
      EXPECT_EQ(strFirst, beamText(place));
      ASSERT_TRUE(peer.receiveFramed(strFirst));
    }
    EXPECT_EQ(strFirst, "");
  }
}

// Formation places and beams are in the team's own view, the agent's place in the field's: on
// the right side the two differ by half a turn. A player that stands at its place is not beamed
// again, and a beam puts its belief where the server puts the robot, on either side. (The
// goalkeeper compares the same way; its timers live for the whole process, so its own story
// below stays the only one that runs it.)
TEST_F(AgentDecisionsTest, EitherSideComparesItsPlaceInTheFieldFrame) {
  for (const int iNumber : {5, 9}) {
    for (const char* strSide : {"left", "right"}) {
      SCOPED_TRACE(::testing::Message() << "number " << iNumber << ", " << strSide);
      const bool bRight = std::string(strSide) == "right";
      WorldModel::initWorldModel("Solvane", iNumber);
      cycle(state(5, "BeforeKickOff", iNumber, strSide)); // chooses the formation
      ASSERT_EQ(wm->getSide(), bRight ? SIDE_RIGHT : SIDE_LEFT);
      const VecPosition place = wm->getStrategicPosition(-1, FT_ILLEGAL);
      const VecPosition onField =
          bRight ? VecPosition(-place.getX(), -place.getY(), place.getZ()) : place;
      // Localised where the server put it: in place.
      placeAgent(onField);
      EXPECT_EQ(cycle(state(5.02, "BeforeKickOff", iNumber, strSide)).find("(beam"),
                std::string::npos);
      // Localised at the other end of the field: beamed, and believed where the beam lands.
      placeAgent(VecPosition(-onField.getX(), -onField.getY(), 0.57));
      EXPECT_EQ(cycle(state(5.04, "BeforeKickOff", iNumber, strSide)).rfind(beamText(place), 0),
                0u);
      EXPECT_LT(wm->getAgentPosition().getDistanceOnPlane(onField), 1e-9);
    }
  }
}

// Number 10 stands near the centre spot at our kick-off: an agent that has not seen where it is
// must not take its unknown position, read as (0, 0, 0), for being in place.
TEST_F(AgentDecisionsTest, AgentThatDoesNotKnowWhereItIsBeamsToItsPlace) {
  WorldModel::initWorldModel("Solvane", 10);
  EXPECT_EQ(cycle(state(1, "KickOff_Left", 10)), "");
  ASSERT_TRUE(wm->updateFromServerMsg("(" + state(5, "BeforeKickOff", 10) + ")"));
  const VecPosition place = wm->getStrategicPosition(-1, FT_ILLEGAL);
  ASSERT_LE(place.getDistanceTo(VecPosition(0, 0, 0)), 1);
  EXPECT_EQ(cycle(state(5, "BeforeKickOff", 10)), beamText(place) + " | ");
  placeAgent(VecPosition(0, 0, 0));
  EXPECT_EQ(cycle(state(5.02, "BeforeKickOff", 10)), "");
}

TEST_F(AgentDecisionsTest, TheirKickOffTakesTheOffensiveFormation) {
  wm->setCurrentFormation(FT_INITIAL_DEFENSIVE);
  EXPECT_EQ(cycle(state(1, "KickOff_Right")), "");
  EXPECT_EQ(wm->getCurrentFormation(), FT_INITIAL_OFFENSIVE);
}

TEST_F(AgentDecisionsTest, FieldPlayerIsSilentInDeadBallsAndSearchesInPlay) {
  for (const char* strMode :
       {"corner_kick_left", "corner_kick_right", "KickIn_Left", "KickIn_Right", "goal_kick_left",
        "goal_kick_right", "offside_left", "offside_right", "free_kick_left", "free_kick_right"}) {
    SCOPED_TRACE(strMode);
    EXPECT_EQ(cycle(state(20, strMode)), "");
  }
  // In play the head sweeps: at rest it turns towards negative angles on both axes.
  EXPECT_EQ(cycle(state(21, "PlayOn")), "(he1 -3.14)(he2 -3.14)");
}

// Ball play needs its own setting and our own motions: with either missing a field player in
// play only sweeps its head, as it does without the setting; with both it drives its legs too.
TEST_F(AgentDecisionsTest, BallPlayOnlyWithItsSettingAndOwnMotions) {
  AgentSettings* settings = AgentSettings::getSingleton();
  const struct {
    bool bPlayBall, bOwnMotions;
  } off[] = {{false, false}, {false, true}, {true, false}};
  double t = 21;
  for (const auto& c : off) {
    SCOPED_TRACE(std::to_string(c.bPlayBall) + std::to_string(c.bOwnMotions));
    settings->setPlayBall(c.bPlayBall);
    settings->setOwnMotions(c.bOwnMotions);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(cycle(state(t += 0.02, "PlayOn") + "(See (B (pol 3 10 -5)))"),
                "(he1 -3.14)(he2 -3.14)");
  }
  settings->setPlayBall(true);
  settings->setOwnMotions(true);
  const std::string strOn = cycle(state(t += 0.02, "PlayOn") + "(See (B (pol 3 10 -5)))");
  for (const char* strLeg : {"(lle1 ", "(lle4 ", "(rle3 ", "(rle6 "})
    EXPECT_NE(strOn.find(strLeg), std::string::npos) << strLeg << " in " << strOn;
}

// The goalkeeper's three statics live for the whole process, so its rules are one story.
TEST_F(AgentDecisionsTest, GoalkeeperStanceCloseBallAndThirteenSecondRule) {
  WorldModel::initWorldModel("Solvane", 1);
  const std::string strStance = "(lae1 -14.21)(rae1 -14.21)(lle3 1.64)(rle3 1.64)"
                                "(lle4 -3.21)(rle4 -3.21)(lle5 1.64)(rle5 1.64)";
  // Far from its place: beamed there facing 0, once.
  ASSERT_TRUE(wm->updateFromServerMsg("(" + state(10, "BeforeKickOff", 1) + ")"));
  const VecPosition place = wm->getStrategicPosition(-1, FT_ILLEGAL);
  placeAgent(place + VecPosition(3, 0, 0));
  EXPECT_EQ(cycle(state(10, "BeforeKickOff", 1)), beamText(place) + " | ");
  // In place: the stance, with the speeds of fresh controllers, for two seconds.
  EXPECT_EQ(cycle(state(10.5, "BeforeKickOff", 1)), strStance);
  EXPECT_NE(cycle(state(11.9, "BeforeKickOff", 1)), "");
  EXPECT_EQ(cycle(state(12.1, "BeforeKickOff", 1)), "");
  // Not in the kick-off modes.
  placeAgent(place + VecPosition(3, 0, 0));
  EXPECT_EQ(cycle(state(12.2, "KickOff_Left", 1)), "");

  // A close ball spreads the feet; one just outside 1.5 does not.
  const std::string strSpread = "(lle6 -12.64)(rle6 12.64)";
  EXPECT_EQ(cycle(state(13, "PlayOn", 1) + "(See (B (pol 1.562 39.81 0)))"), "");
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(cycle(state(14, "PlayOn", 1) + "(See (B (pol 1.4142 45 0)))"), strSpread);
  // The controllers remember: without a derivative the second spread is faster.
  EXPECT_EQ(cycle(state(27, "PlayOn", 1) + "(See (B (pol 1.4142 45 0)))"),
            "(lle6 -14.03)(rle6 14.03)");
  // After thirteen seconds the goalkeeper throws itself to its left side as well.
  const std::string strDive = cycle(state(27.1, "PlayOn", 1) + "(See (B (pol 1.4142 45 0)))");
  EXPECT_EQ(strDive.substr(0, 6), "(lle6 ") << strDive;
  EXPECT_GT(strDive.size(), strSpread.size() + 50);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "rand is false\n");
}

} // namespace
