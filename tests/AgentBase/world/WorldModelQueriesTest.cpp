/*
 * Feeds hand-written perception messages to a world model and checks what its queries then answer:
 * play mode predicates, landmark positions, player lookups, ball and pose geometry, formation
 * places and the text dump. The tests work on the fixture's wm, agent() and log; update() hands a
 * message to the model, and the queries read the state it left. Order therefore counts within a
 * test, since a side, a player list or an earlier ball position stays in force for the updates
 * that follow. Tests that need other field settings or log levels call destroy() first and
 * create() afterwards.
 */
#include "world/WorldModelFixture.h"

#include "ScratchFolder.h"
#include "TarnvikConfig.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using Vorn::Quaternion;
using Vorn::VecPosition;

TEST_F(WorldModelTest, StartsBeforeKickOffWithoutSideOrNumber) {
  EXPECT_EQ(wm->getTime(), 0.0);
  EXPECT_EQ(wm->getGameTime(), 0.0);
  EXPECT_EQ(wm->getCurrentCycle(), 0);
  EXPECT_EQ(wm->getSimulatorStep(), 0.02);
  EXPECT_EQ(wm->getPlayMode(), PM_BEFORE_KICK_OFF);
  EXPECT_EQ(wm->getSide(), SIDE_ILLEGAL);
  EXPECT_EQ(wm->getAgentNumber(), -1);
  // An unset number maps to a landmark's type, not to an illegal one, so this type must not be
  // taken for a player's until a number is known.
  EXPECT_EQ(wm->getAgentObjectType(), OBJECT_FLAG_CRB) << "8 while the number is -1";
  EXPECT_EQ(wm->getAgentFallState(), AS_NORMAL);
  EXPECT_EQ(wm->getFieldLength(), 18.0);
  EXPECT_EQ(wm->getFieldWidth(), 12.0);
  EXPECT_EQ(wm->getGoalWidth(), 2.1);
  // Relies on the landmark types being consecutive from OBJECT_FLAG_GLT to OBJECT_FLAG_CRB. A
  // landmark not yet seen has confidence 0, while -1 is kept for lookups that find no object.
  for (int i = OBJECT_FLAG_GLT; i <= OBJECT_FLAG_CRB; ++i)
    EXPECT_EQ(wm->getConfidence(static_cast<ObjectT>(i)), 0.0);
  EXPECT_EQ(wm->getLastHeardData().strMsg, "");
}

// Every predicate with each play mode of its pair, for a left, a right and an unknown side.
TEST_F(WorldModelTest, PlayModePredicatesFollowOurSide) {
  // A member pointer lets one loop call all the predicates. Default arguments do not apply through
  // it, so the play mode is passed explicitly in each call.
  typedef bool (WorldModel::*Predicate)(PlayModeT) const;
  struct Case {
    const char* name;
    Predicate predicate;
    PlayModeT pm;
    // Expected answers by our side. An offside mode names the side that committed it, so
    // OFFSIDE_RIGHT is a dead ball for the left team. Without a side the "us" answers are false,
    // yet isBeforeKickOffThem() is true for PM_BEFORE_KICK_OFF.
    bool bLeft, bRight, bNoSide;
  } cases[] = {
      {"KickOffUs", &WorldModel::isKickOffUs, PM_KICK_OFF_LEFT, true, false, false},
      {"KickOffUs", &WorldModel::isKickOffUs, PM_KICK_OFF_RIGHT, false, true, false},
      {"KickOffThem", &WorldModel::isKickOffThem, PM_KICK_OFF_LEFT, false, true, false},
      {"KickOffThem", &WorldModel::isKickOffThem, PM_KICK_OFF_RIGHT, true, false, false},
      {"KickInUs", &WorldModel::isKickInUs, PM_KICK_IN_LEFT, true, false, false},
      {"KickInThem", &WorldModel::isKickInThem, PM_KICK_IN_LEFT, false, true, false},
      {"CornerKickUs", &WorldModel::isCornerKickUs, PM_CORNER_KICK_RIGHT, false, true, false},
      {"CornerKickThem", &WorldModel::isCornerKickThem, PM_CORNER_KICK_RIGHT, true, false, false},
      {"GoalKickUs", &WorldModel::isGoalKickUs, PM_GOAL_KICK_LEFT, true, false, false},
      {"GoalKickThem", &WorldModel::isGoalKickThem, PM_GOAL_KICK_RIGHT, true, false, false},
      {"FreeKickUs", &WorldModel::isFreeKickUs, PM_FREE_KICK_RIGHT, false, true, false},
      {"FreeKickThem", &WorldModel::isFreeKickThem, PM_FREE_KICK_LEFT, false, true, false},
      {"OffsideUs", &WorldModel::isOffsideUs, PM_OFFSIDE_LEFT, true, false, false},
      {"OffsideThem", &WorldModel::isOffsideThem, PM_OFFSIDE_LEFT, false, true, false},
      {"KickOffUs in play", &WorldModel::isKickOffUs, PM_PLAY_ON, false, false, false},
      {"BeforeKickOff", &WorldModel::isBeforeKickOff, PM_BEFORE_KICK_OFF, true, true, true},
      {"BeforeKickOff", &WorldModel::isBeforeKickOff, PM_GOAL_LEFT, true, true, true},
      {"BeforeKickOff", &WorldModel::isBeforeKickOff, PM_GOAL_RIGHT, true, true, true},
      {"BeforeKickOff", &WorldModel::isBeforeKickOff, PM_KICK_OFF_RIGHT, true, true, false},
      {"BeforeKickOff", &WorldModel::isBeforeKickOff, PM_PLAY_ON, false, false, false},
      // the left side kicks off first; after a goal the team that conceded kicks off
      {"BeforeKickOffUs", &WorldModel::isBeforeKickOffUs, PM_BEFORE_KICK_OFF, true, false, false},
      {"BeforeKickOffUs", &WorldModel::isBeforeKickOffUs, PM_GOAL_LEFT, false, true, false},
      {"BeforeKickOffUs", &WorldModel::isBeforeKickOffUs, PM_GOAL_RIGHT, true, false, false},
      {"BeforeKickOffUs", &WorldModel::isBeforeKickOffUs, PM_KICK_OFF_RIGHT, false, true, false},
      {"BeforeKickOffThem", &WorldModel::isBeforeKickOffThem, PM_BEFORE_KICK_OFF, false, true,
       true},
      {"BeforeKickOffThem", &WorldModel::isBeforeKickOffThem, PM_GOAL_LEFT, true, false, false},
      {"BeforeKickOffThem", &WorldModel::isBeforeKickOffThem, PM_KICK_OFF_RIGHT, true, false,
       false},
      {"DeadBallUs", &WorldModel::isDeadBallUs, PM_OFFSIDE_RIGHT, true, false, false},
      {"DeadBallUs", &WorldModel::isDeadBallUs, PM_GOAL_KICK_RIGHT, false, true, false},
      {"DeadBallUs", &WorldModel::isDeadBallUs, PM_PLAY_ON, false, false, false},
      {"DeadBallThem", &WorldModel::isDeadBallThem, PM_OFFSIDE_LEFT, true, false, false},
      {"DeadBallThem", &WorldModel::isDeadBallThem, PM_CORNER_KICK_LEFT, false, true, false},
      {"DeadBallThem", &WorldModel::isDeadBallThem, PM_BEFORE_KICK_OFF, false, false, false},
  };
  // No side first: once the game state has named one, the world model keeps a side.
  for (const char* strSide : {"", "left", "right"}) {
    if (*strSide != '\0') {
      // An assertion that ends the test, because with the side not updated the whole table would
      // be compared against the wrong column.
      ASSERT_TRUE(update("(time (now 1.00))(GS (unum 3) (team " + std::string(strSide) +
                         ") (t 0) (pm PlayOn))"));
    }
    for (const Case& c : cases) {
      const bool bExpected = *strSide == 'l' ? c.bLeft : *strSide == 'r' ? c.bRight : c.bNoSide;
      // The parentheses around the member access are required, since a call binds tighter than
      // ->*.
      EXPECT_EQ((wm->*c.predicate)(c.pm), bExpected)
          << c.name << " with " << SoccerTypes::getPlayModeStr(c.pm) << " on side '" << strSide
          << "'";
    }
  }
}

TEST_F(WorldModelTest, PredicatesWithoutAPlayModeTestTheCurrentOne) {
  // Side and mode both name the right team, so the predicates called without an argument must
  // count this kick-off as ours.
  ASSERT_TRUE(update("(time (now 1.00))(GS (unum 2) (team right) (t 0) (pm KickOff_Right))"));
  EXPECT_TRUE(wm->isKickOffUs());
  EXPECT_TRUE(wm->isBeforeKickOffUs());
  EXPECT_TRUE(wm->isDeadBallUs());
  EXPECT_FALSE(wm->isKickOffThem());
  // isBeforeKickOffUs() still holds during the kick-off itself but canAgentBeam() does not, so one
  // cannot replace the other as a test for beaming.
  EXPECT_FALSE(wm->canAgentBeam()) << "beaming only before kick-off";
  // Changes only the game time and the play mode; a message need not repeat the team or number.
  ASSERT_TRUE(update("(GS (t 0) (pm BeforeKickOff))"));
  EXPECT_TRUE(wm->canAgentBeam());
}

TEST_F(WorldModelTest, LandmarksSitAtTheCornersAndGoalPostsOfTheField) {
  // The default field is 18 by 12 with a goal 2.1 wide, so corners lie at x = ±9 and y = ±6, and
  // posts at y = ±1.05. Types that are no landmark must give UnknownPosition.
  const struct {
    ObjectT flag;
    VecPosition pos;
  } cases[] = {{OBJECT_FLAG_GLT, VecPosition(-9, 1.05, 0.375)},
               {OBJECT_FLAG_GLB, VecPosition(-9, -1.05, 0.375)},
               {OBJECT_FLAG_GRT, VecPosition(9, 1.05, 0.375)},
               {OBJECT_FLAG_GRB, VecPosition(9, -1.05, 0.375)},
               {OBJECT_FLAG_CLT, VecPosition(-9, 6, 0)},
               {OBJECT_FLAG_CLB, VecPosition(-9, -6, 0)},
               {OBJECT_FLAG_CRT, VecPosition(9, 6, 0)},
               {OBJECT_FLAG_CRB, VecPosition(9, -6, 0)},
               {OBJECT_BALL, Vorn::UnknownPosition},
               {OBJECT_FLAG_UNKNOWN, Vorn::UnknownPosition}};
  for (const auto& c : cases) {
    EXPECT_EQ(wm->getGlobalPositionFlag(c.flag), c.pos) << SoccerTypes::getObjectStr(c.flag);
    // For a real landmark the general lookup has to agree with the landmark lookup.
    if (c.flag != OBJECT_BALL && c.flag != OBJECT_FLAG_UNKNOWN) {
      EXPECT_EQ(wm->getGlobalPosition(c.flag), c.pos);
    }
  }
}

TEST_F(WorldModelTest, LandmarksFollowTheFieldOfTheSettingsFile) {
  // The old model goes before the settings are loaded and a new one is made after, so that the
  // landmarks are laid out from the new sizes.
  destroy();
  ScratchFolder scratch;
  const std::string strConf = scratch.write(
      "agent.conf", "((field_length 30) (field_width 20) (goal_width 2.6) (flag_height 0.8))");
  ASSERT_TRUE(AgentSettings::getSingleton()->loadFromFile(strConf));
  create(false);
  // Half of each size with the sign of the corner: 30 / 2 = 15, 2.6 / 2 = 1.3 and, for the corner
  // flag below, 20 / 2 = 10. The flag height applies to the goal posts only; corner flags stay at
  // 0.
  EXPECT_EQ(wm->getGlobalPositionFlag(OBJECT_FLAG_GRB), VecPosition(15, -1.3, 0.8));
  EXPECT_EQ(wm->getGlobalPositionFlag(OBJECT_FLAG_CLT), VecPosition(-15, 10, 0));
  // A rectangle keeps the larger x and the smaller y as its left-top corner.
  const Vorn::Rect field = wm->getFieldRect();
  EXPECT_EQ(field.getPosLeftTop(), VecPosition(15, -10, 0));
  EXPECT_EQ(field.getPosRightBottom(), VecPosition(-15, 10, 0));
}

TEST_F(WorldModelTest, SeeingAPlayerAddsTheListSlotsUpToItsNumber) {
  // The team name decides which list a seen player joins: "Solvane" makes a teammate, any other
  // name here an opponent.
  WorldModel::initWorldModel("Solvane", 9);
  ASSERT_TRUE(update("(time (now 1.00))(GS (unum 9) (team left) (t 0) (pm PlayOn))"));
  // The log keeps growing, so its length is noted to tell the lines of the next update from
  // earlier ones.
  const std::size_t from = log->text().size();
  update("(See (P (team Solvane) (id 4) (pol 1 0 0)))");
  // Comparing with the noted length, and not just with npos, demands that these four lines are the
  // first thing the sighting wrote, in ascending order.
  EXPECT_EQ(log->text().find(
                "(WorldModel::getPlayerPtrFromType) Added teammate #1 to existing teammates\n"
                "(WorldModel::getPlayerPtrFromType) Added teammate #2 to existing teammates\n"
                "(WorldModel::getPlayerPtrFromType) Added teammate #3 to existing teammates\n"
                "(WorldModel::getPlayerPtrFromType) Added teammate #4 to existing teammates\n",
                from),
            from)
      << log->text();
  EXPECT_EQ(wm->getConfidence(OBJECT_TEAMMATE_4), 1.0);
  EXPECT_EQ(wm->getConfidence(OBJECT_TEAMMATE_2), 0.0) << "slot exists, never seen";
  update("(See (P (team Other) (id 2) (pol 1 0 0)))");
  EXPECT_TRUE(log->contains("Adding opponent #2 to existing opponents\n"));
  EXPECT_EQ(wm->getOpponentTeamName(), "Other");

  // Lookups that must not add: an out-of-bounds slot is reported and answered with sentinels.
  testing::internal::CaptureStderr();
  // A slot index is the shirt number minus one. Teammate 5 asks for index 4 in a list of 4 and
  // opponent 11 for index 10 in a list of 2, which gives the "4(4)" and "10(2)" in the messages
  // below.
  EXPECT_EQ(wm->getConfidence(OBJECT_TEAMMATE_5), -1.0);
  EXPECT_EQ(wm->getTimeLastSeen(OBJECT_OPPONENT_11), UnknownTime);
  EXPECT_EQ(wm->getGlobalPosition(OBJECT_OPPONENT_3), Vorn::UnknownPosition);
  EXPECT_EQ(wm->getRelativeAngle(OBJECT_OPPONENT_3), UnknownAngleValue);
  EXPECT_EQ(wm->getGlobalLinearAcceleration(OBJECT_TEAMMATE_7), Vorn::UnknownPosition);
  // A missing velocity is the zero vector, unlike a missing position or acceleration, which is
  // UnknownPosition. Callers cannot tell it from an object at rest.
  EXPECT_EQ(wm->getGlobalLinearVelocity(OBJECT_TEAMMATE_7), VecPosition(0, 0, 0));
  EXPECT_EQ(wm->getConfidence(OBJECT_FLAG_UNKNOWN), -1.0);
  EXPECT_EQ(wm->getConfidence(OBJECT_ILLEGAL), -1.0);
  const std::string strErr = testing::internal::GetCapturedStderr();
  EXPECT_NE(strErr.find("(WorldModel::getObjectConstPtrFromType) Teammate index out of bounds: "
                        "4(4)\n"),
            std::string::npos);
  EXPECT_NE(strErr.find("(WorldModel::getObjectConstPtrFromType) Opponent index out of bounds: "
                        "10(2)\n"),
            std::string::npos);
  EXPECT_NE(strErr.find("(WorldModel::getObjectConstPtrFromType) Unknown object\n"),
            std::string::npos);
  ObjectList mates;
  // A threshold of 0 admits slots that were never seen, since their confidence is exactly 0.
  wm->getListOfObjects(mates, OBJECT_SET_TEAMMATES, 0.0);
  EXPECT_EQ(mates, (ObjectList{OBJECT_TEAMMATE_1, OBJECT_TEAMMATE_2, OBJECT_TEAMMATE_3,
                               OBJECT_TEAMMATE_4}));
  // A threshold of -1 makes the model use its own limit, which unseen slots fail. The result
  // replaces the earlier contents of the list, so the four entries from before are gone.
  wm->getListOfObjects(mates, OBJECT_SET_TEAMMATES, -1.0);
  EXPECT_EQ(mates, (ObjectList{OBJECT_TEAMMATE_4})) << "only the one seen is known well enough";
}

TEST_F(WorldModelTest, TheAgentsOwnNumberLooksUpItsOwnObject) {
  WorldModel::initWorldModel("Solvane", 3);
  ASSERT_TRUE(update("(time (now 1.00))(GS (unum 3) (team left) (t 0) (pm PlayOn))"));
  EXPECT_EQ(wm->getAgentObjectType(), OBJECT_TEAMMATE_3);
  // Seeing number 5 creates slots 1 to 5, among them one for the agent's own number 3.
  update("(See (P (team Solvane) (id 5) (pol 1 0 0)))");
  // Slot 3 exists but belongs to the agent: every lookup of teammate 3 answers with the agent.
  ObjectList mates;
  wm->getListOfObjects(mates, OBJECT_SET_TEAMMATES, 0.0);
  EXPECT_EQ(mates.size(), 5u);

  // Only the agent object is given this position. Teammate 3 can return it only if the lookup goes
  // to the agent and not to the list slot.
  agent()->setGlobalPosition(VecPosition(1, 2, 0.5), 1.0);
  EXPECT_EQ(wm->getGlobalPosition(OBJECT_TEAMMATE_3), VecPosition(1, 2, 0.5));
  // The goalie type has no object of its own here; it must answer as number 1 does.
  EXPECT_EQ(wm->getGlobalPosition(OBJECT_TEAMMATE_GOALIE),
            wm->getGlobalPosition(OBJECT_TEAMMATE_1));
}

// Numbers that are no shirt numbers must never index the landmark array or the lists.
TEST_F(WorldModelTest, ObjectTypesOfNumbersThatNoShirtCarriesStayInBounds) {
  // Types follow the number in steps of one: -1 gives the last landmark, 0 the entry between
  // landmarks and teammates, 12 the one after teammate 11. The extreme values need a range check
  // before any arithmetic, as adding a positive offset to INT_MAX overflows int.
  const struct {
    int iNumber;
    ObjectT type;
  } cases[] = {{-1, OBJECT_FLAG_CRB},     {0, OBJECT_FLAG_UNKNOWN},      {1, OBJECT_TEAMMATE_1},
               {11, OBJECT_TEAMMATE_11},  {12, OBJECT_TEAMMATE_UNKNOWN}, {INT_MAX, OBJECT_ILLEGAL},
               {INT_MIN, OBJECT_ILLEGAL}, {-100, OBJECT_ILLEGAL}};
  for (const auto& c : cases) {
    wm->setAgentNumber(c.iNumber);
    EXPECT_EQ(wm->getAgentObjectType(), c.type) << c.iNumber;
    // Some of these types are expected to draw complaints on stderr; the capture keeps them out of
    // the test output.
    testing::internal::CaptureStderr();
    update("(time (now 1.00))(See (B (pol 1 0 0)) (P (team Solvane) (id 11) (pol 1 0 0)))");
    // The answers are not checked. The calls matter because a type out of range would index past
    // an array or list here.
    wm->getConfidence(wm->getAgentObjectType());
    wm->getGlobalLinearAcceleration(wm->getAgentObjectType());
    testing::internal::GetCapturedStderr();
  }
}

TEST_F(WorldModelTest, RelativePositionOfAFieldPointUndoesTheAgentsPose) {
  agent()->setGlobalPosition(VecPosition(1, 2, 0.5), 0.0);
  agent()->setOrientation(Quaternion(90, VecPosition(0, 0, 1)));
  // The offset from the agent is (0, 1, 0). Undoing the turn of 90 degrees about z leaves the
  // point straight ahead at (1, 0, 0).
  expectNear(wm->getRelativePosition(VecPosition(1, 3, 0.5)), VecPosition(1, 0, 0));
  // The offset (-1, 0, 1) turns back to (0, 1, 1); a turn about z leaves the height difference
  // alone.
  expectNear(wm->getRelativePosition(VecPosition(0, 2, 1.5)), VecPosition(0, 1, 1));
  EXPECT_NEAR(wm->getAgentAttitude(), 90, 1e-9);
}

TEST_F(WorldModelTest, BallQueriesMeasureFromTheAgent) {
  agent()->setGlobalPosition(VecPosition(0, 0, 0.5), 0.0);
  ASSERT_TRUE(update("(time (now 1.00))"));
  update("(See (B (pol 5 0 -5.739)))");
  // False leaves out the height: 5 * cos(5.739°) is about 4.975, whereas true gives the full
  // distance of 5.
  EXPECT_NEAR(wm->getBallDistance(false), 5 * std::cos(5.739 * M_PI / 180), 1e-9);
  EXPECT_NEAR(wm->getBallDistance(true), 5, 1e-9);
  // The ball moves 0.3 outwards along the same ray. The speed below is 0.3 per update and not 5
  // per second, and a speed without height would be about 0.2985.
  update("(time (now 1.06))(See (B (pol 5.3 0 -5.739)))");
  // The velocity is the displacement between two updates, in all three coordinates.
  EXPECT_NEAR(wm->getBallSpeed(), 0.3, 1e-9);
  EXPECT_NEAR(wm->getBallDirection(), 0, 1e-9);
}

TEST_F(WorldModelTest, StrategicPositionTakesTheAgentsNumberAndTheCurrentFormation) {
  ASSERT_TRUE(Formations::initSingleton(std::string(DATA_PATH) + "/formations.conf",
                                        FT_INITIAL_OFFENSIVE, 6));
  ASSERT_TRUE(update("(time (now 1.00))(GS (unum 7) (team left) (t 0) (pm BeforeKickOff))"));
  // The number -1 and FT_ILLEGAL ask for the agent's own number, 7 from the game state, and the
  // current formation.
  const VecPosition own = wm->getStrategicPosition(-1, FT_ILLEGAL);
  EXPECT_EQ(own, wm->getStrategicPosition(7, FT_INITIAL_OFFENSIVE));
  // Needed beside the comparison above, which would also hold if both calls had failed with the
  // same UnknownPosition.
  EXPECT_NE(own, Vorn::UnknownPosition);
  EXPECT_LT(own.getX(), 0) << "kick-off places are in our half";
  EXPECT_TRUE(wm->setCurrentFormation(FT_INITIAL_DEFENSIVE));
  EXPECT_EQ(wm->getCurrentFormation(), FT_INITIAL_DEFENSIVE);
  // The defaults are resolved at each call, so the same arguments now follow the new formation.
  EXPECT_EQ(wm->getStrategicPosition(-1, FT_ILLEGAL),
            wm->getStrategicPosition(7, FT_INITIAL_DEFENSIVE));
}

TEST_F(WorldModelTest, TeamNameIsSetOnce) {
  WorldModel::initWorldModel("Solvane", 4);
  EXPECT_EQ(wm->getAgentRequestedNumber(), 4);
  // initWorldModel() has already set the name, so a second one is refused and the first stays.
  EXPECT_FALSE(wm->setTeamName("Other"));
  EXPECT_EQ(wm->getTeamName(), "Solvane");
}

TEST_F(WorldModelTest, DumpAtLevelFourAfterAnUpdateWithoutErrors) {
  destroy();
  // The dump is written only at level 4, so the model is made again with that level enabled.
  create(true, {4});
  ASSERT_TRUE(update("(time (now 1.00))(GS (t 2.50) (pm PlayOn))(HJ (n hj1) (ax 12.5))"));
  const std::string strText = log->text();
  // Position 0 means that nothing was logged before the dump. The first line shows the server time
  // and then the game time; hj2 prints 0 because the message gave only hj1.
  EXPECT_EQ(strText.find("(Time 1.00 2.50)\n(ball 0.00 0.00 0.00)\n(agent (pos (0.00 0.00 0.00)) "
                         "(dir (1.00 0.00 0.00 0.00)) )\n(hj1 12.5)\n(hj2 0)\n"),
            0u)
      << strText;
  EXPECT_NE(strText.find("\n(score (left 0) (right 0))\n" + std::string(59, '_') + "\n\n"),
            std::string::npos);
  // Counting newlines catches missing or extra joint lines that the two searches above would let
  // through: 3 + 22 + 3 = 28.
  const std::size_t uiLines = std::count(strText.begin(), strText.end(), '\n');
  EXPECT_EQ(uiLines, 3u + 22u + 3u)
      << "three lines, one per joint, the score, the rule and an empty line";
}
