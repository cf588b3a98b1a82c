/*
 * Checks the agent's basic skills by the exact text they produce. Scene, init and beam messages
 * are read back with sent(), while speech and neck speeds are queued and read with cycle(). A test
 * first sets up what the skill decides from, such as settings, play mode, joint angles or the
 * body's pose, then calls the skill and compares the text. Where a skill also changes the agent's
 * model or its believed position, that state is checked too, including after a refused call.
 */
#include "ScratchFolder.h"
#include "TarnvikConfig.h"
#include "acting/PIDController.h"
#include "math/MathHelpers.h"
#include "math/Quaternion.h"
#include "skills/AgentFixture.h"

#include <cmath>
#include <cstdio>

namespace {

using Vorn::Quaternion;
using Vorn::VecPosition;

// Builds the expected neck commands from speeds in degrees per second; the message carries radians
// with two decimals, so speeds(-180, 180) gives "(he1 -3.14)(he2 3.14)".
std::string speeds(double d1, double d2) {
  char buf[80];
  std::snprintf(buf, sizeof(buf), "(he1 %.2f)(he2 %.2f)", Vorn::Deg2Rad(d1), Vorn::Deg2Rad(d2));
  return buf;
}

using BasicActionsTest = AgentTest;

TEST_F(BasicActionsTest, SceneMessageNamesTheModelOfTheSettings) {
  EXPECT_TRUE(basic->initAgentScene());
  EXPECT_EQ(sent(), "(scene rsg/agent/nao/nao.rsg)");
  // A model whose files are not there: nothing is sent.
  ScratchFolder scratch;
  ASSERT_TRUE(AgentSettings::getSingleton()->loadFromFile(
      scratch.write("agent.conf", "((agent_model rsg/agent/soccerbot056.rsg))")));
  // Shows that the settings were read, so the refusal below comes from the model and not from a
  // failed load.
  ASSERT_EQ(AgentSettings::getSingleton()->getAgentModel(), MODEL_SOCCERBOT056);
  EXPECT_FALSE(basic->initAgentScene());
  EXPECT_EQ(sent(200), "<nothing>");
}

// A robot type builds the body of that type from the typed model, whatever agent_model says,
// and names the type in the scene message.
TEST_F(BasicActionsTest, SceneMessageWithARobotTypeNamesTheTypedModel) {
  AgentSettings* settings = AgentSettings::getSingleton();
  ScratchFolder scratch;
  ASSERT_TRUE(settings->loadFromFile(
      scratch.write("agent.conf", "((agent_model rsg/agent/soccerbot056.rsg)(robot_type 4))")));
  EXPECT_TRUE(basic->initAgentScene());
  EXPECT_EQ(sent(), "(scene rsg/agent/nao/nao_hetero.rsg 4)");
  EXPECT_EQ(agent()->getAgentModel(), MODEL_NAO);
  EXPECT_EQ(agent()->getRobotType(), 4);
  EXPECT_EQ(agent()->getEffectorFromPerceptor("llj7"), "lle7");
  EXPECT_EQ(agent()->getEffectorFromPerceptor("rlj7"), "rle7");

  settings->setRobotType(1);
  EXPECT_TRUE(basic->initAgentScene());
  EXPECT_EQ(sent(), "(scene rsg/agent/nao/nao_hetero.rsg 1)");
  // Type 4 had this joint. Its absence shows that the body was rebuilt, not merely extended, when
  // the type changed.
  EXPECT_FALSE(agent()->hasJointWithPerceptor("llj7"));
  EXPECT_TRUE(agent()->hasJointWithPerceptor("llj6"));

  // A type the model does not know builds nothing and sends nothing.
  settings->setRobotType(5);
  EXPECT_FALSE(basic->initAgentScene());
  EXPECT_EQ(sent(200), "<nothing>");
  // The failed call must not leave the body of type 1 in place.
  EXPECT_EQ(agent()->getRobotType(), NO_ROBOT_TYPE);
}

TEST_F(BasicActionsTest, InitMessageCarriesRequestedNumberAndTeam) {
  WorldModel::initWorldModel("Solvane", 3);
  basic->sendPlayerInformation();
  EXPECT_EQ(sent(), "(init (unum 3)(teamname Solvane))");
}

TEST_F(BasicActionsTest, BeamOnlyBeforeKickOffAndTheBodyKnowsItsNewPlace) {
  setPlayMode("PlayOn", 12);
  basic->beam(1, -2.5, 90);
  EXPECT_EQ(sent(200), "<nothing>");
  // Without this check the equality below could hold before any beam was sent.
  EXPECT_NE(wm->getAgentPosition(), VecPosition(1, -2.5, 0.57));

  setPlayMode("BeforeKickOff", 12);
  basic->beam(1, -2.5, 90);
  EXPECT_EQ(sent(), "(beam 1.00 -2.50 90.00)");
  EXPECT_EQ(wm->getAgentPosition(), VecPosition(1, -2.5, 0.57));
  // The new place is stamped one simulator step after the current time 12, not with 12 itself.
  EXPECT_DOUBLE_EQ(agent()->getTimeLastGlobalPosition(), 12 + wm->getSimulatorStep());
}

TEST_F(BasicActionsTest, BeamToAPlaceThatIsNotANumberIsNotSent) {
  setPlayMode("BeforeKickOff", 12);
  basic->beam(1, -2.5, 90);
  EXPECT_EQ(sent(), "(beam 1.00 -2.50 90.00)");
  // The vector only carries the three beam arguments, its z being the angle, so each case spoils a
  // different one.
  for (const VecPosition& bad : {VecPosition(std::nan(""), 0, 0), VecPosition(0, HUGE_VAL, 0),
                                 VecPosition(0, 0, -HUGE_VAL)}) {
    basic->beam(bad.getX(), bad.getY(), bad.getZ());
    EXPECT_EQ(sent(200), "<nothing>");
    EXPECT_EQ(wm->getAgentPosition(), VecPosition(1, -2.5, 0.57));
  }
}

TEST_F(BasicActionsTest, BeamToStrategicPlace) {
  ASSERT_TRUE(Formations::initSingleton(DATA_PATH "/formations.conf", FT_INITIAL_OFFENSIVE, 6));
  ASSERT_TRUE(update("(time (now 5))(GS (unum 7) (team left) (t 5) (pm BeforeKickOff))"));
  const VecPosition place = wm->getStrategicPosition(-1, FT_ILLEGAL);
  // A place at the origin could not be told from an unset one, so the test demands one further
  // out.
  ASSERT_GT(place.getDistanceTo(VecPosition(0, 0, 0)), 1);
  basic->moveToStrategicPosition(-30);
  char buf[80];
  std::snprintf(buf, sizeof(buf), "(beam %.2f %.2f -30.00)", place.getX(), place.getY());
  EXPECT_EQ(sent(), buf);
}

TEST_F(BasicActionsTest, SayQueuesOnlyTheLastTextCutToTenCharacters) {
  basic->say("first words");
  basic->say("and the last words");
  EXPECT_EQ(cycle(), "(say and the la)");
}

TEST_F(BasicActionsTest, HeadSearchReversesThreeDegreesBeforeEachStop) {
  // Our neck turns -120 ... 120, the head nods -45 ... 45.
  const struct {
    // The turning points are 120 - 3 = 117 for yaw and 45 - 3 = 42 for pitch. At yaw 116.9 and
    // rising the search keeps 180, at 117.1 it changes to -180. A joint at rest in mid-range
    // starts with -180.
    double yaw, yawRate, pitch, pitchRate;
    double yawSpeed, pitchSpeed;
  } cases[] = {
      {118, 50, 0, -5, -180, -180},      {-118, -50, 0, 5, 180, 180},
      {0, 0, 0, 0, -180, -180},          {0, 10, 43, 10, 180, -180},
      {116.9, 10, -41.9, -1, 180, -180}, {117.1, 10, -43.1, -1, -180, 180},
      {-116.9, -1, 41.9, 1, -180, 180},  {-117.1, -1, 42.1, 1, 180, -180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "yaw " << c.yaw << " pitch " << c.pitch);
    setJoint("hj1", c.yaw, c.yawRate);
    setJoint("hj2", c.pitch, c.pitchRate);
    basic->searchBall();
    EXPECT_EQ(cycle(), speeds(c.yawSpeed, c.pitchSpeed));
  }
}

TEST_F(BasicActionsTest, HeadSearchWithoutNeckJointsQueuesNothing) {
  agent()->clearAgentModel();
  basic->searchBall();
  EXPECT_EQ(cycle(), "");
}

TEST_F(BasicActionsTest, PointingTheHead) {
  const struct {
    const char* what;
    Quaternion orientation;
    VecPosition point;
    double side, up; // targets in degrees
  } cases[] = {
      {"straight ahead", Quaternion(1, 0, 0, 0), VecPosition(5, 0, 0), 0, 0},
      {"to the left", Quaternion(1, 0, 0, 0), VecPosition(0, 5, 0), 90, 0},
      {"above", Quaternion(1, 0, 0, 0), VecPosition(5, 0, 5), 0, 45},
      {"body turned left, point ahead of the field", Quaternion(90, VecPosition(0, 0, 1)),
       VecPosition(5, 0, 0), -90, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Controllers outlive a single case, and history left from the former target would change the
    // speeds expected below.
    for (JointMoverT m : {MOVER_HEAD_SIDE, MOVER_HEAD_UP})
      BasicAgent::jointController(m).reset();
    agent()->setGlobalPosition(VecPosition(0, 0, 0), 0);
    agent()->setOrientation(c.orientation);
    basic->turnNeckToPoint(c.point);
    // Fresh controllers at angle 0 answer 9 e + 4 sign(e) (0 on target).
    auto speed = [](double e) { return e == 0 ? 0 : 9 * e + (e > 0 ? 4 : -4); };
    // For the ball-side case of 90 degrees this is 9 * 90 + 4 = 814 degrees per second, written as
    // 14.21; for 45 degrees up it is 409, written as 7.14.
    EXPECT_EQ(cycle(), speeds(speed(c.side), speed(c.up)));
  }
}

} // namespace
