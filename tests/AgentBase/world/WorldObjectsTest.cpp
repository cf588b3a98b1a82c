/*
 * Exercises landmark, ball, player and agent objects directly, without a world model around them.
 * The first tests pin how confidence fades after a sighting and how velocity and acceleration come
 * from successive positions. The rest question the agent's body with a robot model loaded, with
 * none, and after a failed load. That body is a singleton shared by the whole process, so the
 * fixture frees it after each test, and a test that reads the log must start its capture before
 * calling renew().
 */
#include "LogCapture.h"
#include "scene/SceneJoint.h"
#include "world/AgentObject.h"
#include "world/BallObject.h"
#include "world/FlagObject.h"
#include "world/PlayerObject.h"

#include <gtest/gtest.h>
#include <vector>

using Vorn::Quaternion;
using Vorn::VecPosition;

TEST(ObjectTest, ConfidenceFallsOverOneSecondAfterTheLastSighting) {
  FlagObject flag;
  // The last sighting starts at -1, so even at time 0 a full second has passed and the fade has
  // reached 0.
  for (Time t : {0.0, 5.0, 100.0})
    EXPECT_EQ(flag.getConfidence(t), 0.0) << "never seen, at " << t;
  flag.setRelativePosition(VecPosition(1, 2, 3), 5.0);
  EXPECT_DOUBLE_EQ(flag.getConfidence(5.0), 1.0);
  // Confidence is 1 minus the seconds since the sighting: 1 - (5.5 - 5.0) = 0.5.
  EXPECT_DOUBLE_EQ(flag.getConfidence(5.5), 0.5);
  EXPECT_DOUBLE_EQ(flag.getConfidence(6.0), 0.0);
  // Held at 0 from one second on; without the limit this would be 1 - 55 = -54.
  EXPECT_DOUBLE_EQ(flag.getConfidence(60.0), 0.0);
  EXPECT_EQ(flag.getRelativePosition(), VecPosition(1, 2, 3));
  EXPECT_EQ(flag.getTimeLastSeen(), 5.0);
}

TEST(ObjectTest, AFieldPositionDoesNotCountAsASighting) {
  BallObject ball;
  // Position and sighting have separate times. Only the first moves here, so a calculated position
  // cannot make an unseen ball look seen.
  ball.setGlobalPosition(VecPosition(4, 5, 0), 7.0);
  EXPECT_EQ(ball.getGlobalPosition(), VecPosition(4, 5, 0));
  EXPECT_EQ(ball.getTimeLastGlobalPosition(), 7.0);
  EXPECT_EQ(ball.getTimeLastSeen(), -1.0);
  EXPECT_EQ(ball.getConfidence(7.0), 0.0);
}

TEST(DynamicObjectTest, VelocityAndAccelerationFollowSuccessivePositions) {
  BallObject ball;
  const VecPosition positions[] = {VecPosition(0, 0, 0), VecPosition(1, 0, 0),
                                   VecPosition(3, 0, 0)};
  // Each new position is followed by updateAngularProps() before the velocities are read; keep the
  // two calls paired.
  ball.setGlobalPosition(positions[0], 1.0);
  ball.updateAngularProps();
  EXPECT_EQ(ball.getLinearVelocity(), VecPosition(0, 0, 0)) << "no velocity from one position";
  ball.setGlobalPosition(positions[1], 1.5);
  ball.updateAngularProps();
  EXPECT_EQ(ball.getLinearVelocity(), VecPosition(1, 0, 0));
  // Still zero although the velocity went from 0 to 1: the first real velocity has no predecessor
  // to be compared with.
  EXPECT_EQ(ball.getLinearAcceleration(), VecPosition(0, 0, 0));
  ball.setGlobalPosition(positions[2], 2.0);
  ball.updateAngularProps();
  EXPECT_EQ(ball.getLinearVelocity(), VecPosition(2, 0, 0)) << "per update, not per second";
  // The displacements are 1 and then 2, so the acceleration is their difference per update, 2 - 1
  // = 1.
  EXPECT_EQ(ball.getLinearAcceleration(), VecPosition(1, 0, 0));
  EXPECT_EQ(ball.getVelocityPerSecond(), VecPosition(4, 0, 0)) << "2 m in 0.5 s";
}

TEST(PlayerObjectTest, KeepsNumberSideAndOrientation) {
  PlayerObject player;
  // 0 marks a player whose number is not known yet.
  EXPECT_EQ(player.getNumber(), 0);
  EXPECT_TRUE(player.setNumber(7));
  EXPECT_TRUE(player.setTeamSide(SIDE_RIGHT));
  const Quaternion q(90, VecPosition(0, 0, 1));
  EXPECT_TRUE(player.setOrientation(q));
  EXPECT_EQ(player.getNumber(), 7);
  EXPECT_EQ(player.getTeamSide(), SIDE_RIGHT);
  EXPECT_EQ(player.getOrientation(), q);
}

class AgentObjectTest : public ::testing::Test {
protected:
  void SetUp() override { agent = AgentObject::getSingleton(); }
  void TearDown() override { AgentObject::freeSingleton(); }
  // The body binds the logger when it is made: after a log capture replaced the logger, a
  // fresh body writes into the capture.
  void renew() {
    // Freed first, because getSingleton() would otherwise hand back the existing body, still bound
    // to the old logger. Pointers taken from the old body are invalid afterwards.
    AgentObject::freeSingleton();
    agent = AgentObject::getSingleton();
  }
  // Borrowed from the singleton, not owned by the fixture; renew() has to fetch it again.
  AgentObject* agent = nullptr;
};

TEST_F(AgentObjectTest, LoadsOurRobotModelAndAnswersFromIt) {
  ASSERT_TRUE(agent->setAgentModel(MODEL_NAO));
  EXPECT_EQ(agent->getAgentModel(), MODEL_NAO);
  EXPECT_NEAR(agent->getTotalMass(), 4.6071, 1e-6);
  EXPECT_NEAR(agent->getNodeMass("head", false), 0.35, 1e-9);
  EXPECT_EQ(agent->getEffectorFromPerceptor("llj4"), "lle4");
  EXPECT_TRUE(agent->hasJointWithPerceptor("hj1"));
  EXPECT_FALSE(agent->isJointUniversal("hj1"));
  std::vector<Vorn::SceneJoint*> joints;
  agent->copyJoints(joints);
  EXPECT_EQ(joints.size(), 22u);
  // The setter succeeds because the loaded model has a gyroscope of this name. Without such a
  // sensor it returns false and stores nothing.
  EXPECT_TRUE(agent->setGyroRate("torso", VecPosition(1, 2, 3)));
  EXPECT_EQ(agent->getGyroRate("torso"), VecPosition(1, 2, 3));
  EXPECT_TRUE(agent->setAccelerometerRate("torso", VecPosition(0, 0, 9.81)));
  EXPECT_EQ(agent->getAccelerometerRate("torso"), VecPosition(0, 0, 9.81));
  VecPosition c, f;
  EXPECT_TRUE(agent->setFRPValue("lf", VecPosition(0.1, 0, 0), VecPosition(0, 0, 22)));
  EXPECT_TRUE(agent->getFRPValue("lf", c, f));
  EXPECT_EQ(c, VecPosition(0.1, 0, 0));
  EXPECT_EQ(f, VecPosition(0, 0, 22));
}

// A perception that arrives before the hand-shake, or after a model failed to load, asks the
// same questions: each must get its "missing" answer instead of touching a scene graph.
TEST_F(AgentObjectTest, WithoutAModelEveryQueryGetsItsMissingAnswer) {
  for (bool bFailedLoad : {false, true}) {
    SCOPED_TRACE(bFailedLoad ? "after a failed load" : "before any load");
    // The capture has to exist before renew(), since the body binds its logger when it is made.
    LogCapture log({3});
    renew();
    if (bFailedLoad) {
      // The failed load reports to stderr and not to the log, which is why both passes can expect
      // the same log text at the end.
      testing::internal::CaptureStderr();
      EXPECT_FALSE(agent->setAgentModel(MODEL_ILLEGAL));
      EXPECT_NE(testing::internal::GetCapturedStderr().find(
                    "(AgentObject::setAgentModel) Could not load agent model\n"),
                std::string::npos);
    }
    EXPECT_EQ(agent->getAgentModel(), MODEL_ILLEGAL);
    EXPECT_EQ(agent->getSceneGraph(), nullptr);
    EXPECT_EQ(agent->getRootSceneNode(), nullptr);
    EXPECT_EQ(agent->getNodeMass("head", true), 0.0);
    EXPECT_EQ(agent->getTotalMass(), 0.0);
    EXPECT_EQ(agent->getNodeInstance("head"), nullptr);
    EXPECT_EQ(agent->getNodeConstInstance("head"), nullptr);
    EXPECT_EQ(agent->getJointInstance("hj1"), nullptr);
    // Starts with three entries so that the empty result proves copyJoints() clears the vector
    // even without a model.
    std::vector<Vorn::SceneJoint*> joints(3, nullptr);
    agent->copyJoints(joints);
    EXPECT_TRUE(joints.empty());
    EXPECT_FALSE(agent->hasJointWithPerceptor("hj1"));
    EXPECT_EQ(agent->getEffectorFromPerceptor("hj1"), "");
    EXPECT_FALSE(agent->isJointUniversal("hj1"));
    EXPECT_EQ(agent->getGyroRate("torso"), VecPosition(0, 0, 0));
    EXPECT_FALSE(agent->setGyroRate("torso", VecPosition(1, 1, 1)));
    EXPECT_EQ(agent->getAccelerometerRate("torso"), VecPosition(0, 0, 0));
    EXPECT_FALSE(agent->setAccelerometerRate("torso", VecPosition(1, 1, 1)));
    // Values other than zero, so that a failing call that wrote zeros into the outputs would be
    // noticed.
    VecPosition c(7, 7, 7), f(8, 8, 8);
    EXPECT_FALSE(agent->getFRPValue("lf", c, f));
    EXPECT_EQ(c, VecPosition(7, 7, 7)) << "outputs untouched";
    EXPECT_FALSE(agent->setFRPValue("lf", c, f));
    EXPECT_EQ(agent->getBodyOrientation(), Quaternion::zero);
    agent->updateTransforms(VecPosition(1, 2, 3), Quaternion()); // must not crash
    // The whole text is compared, in call order. It thus also shows which queries stay quiet
    // without a model: the node lookups, hasJointWithPerceptor(), getEffectorFromPerceptor() and
    // getFRPValue() write nothing.
    EXPECT_EQ(log.text(),
              "(AgentObject::getJointInstance) Request for invalid joint with perceptor 'hj1'\n"
              "(AgentObject::getGyroRate) Could not find gyroscope 'torso'\n"
              "(AgentObject::setGyroRate) Gyroscope 'torso' is not in agent's body structure\n"
              "(AgentObject::getAccelerometerRate) Could not find accelerometer 'torso'\n"
              "(AgentObject::setAccelerometerRate) Accelerometerscope 'torso' is not in agent's "
              "body structure\n"
              "(AgentObject::setFRPValue) FRP 'lf' does not exists within agent\n");
  }
}

TEST_F(AgentObjectTest, UnknownJointsAndSensorsAreReportedAtTheirLevels) {
  {
    LogCapture silent({}); // level 0 is written even with no level enabled
    renew();
    ASSERT_TRUE(agent->setAgentModel(MODEL_NAO));
    // This lookup reports at a level that is off here, so only the const lookup below leaves a
    // line.
    EXPECT_EQ(agent->getJointInstance("xx1"), nullptr);
    EXPECT_EQ(agent->getJointConstInstance("xx2"), nullptr);
    EXPECT_EQ(silent.text(), "(AgentObject::getJointConstInstance) Request for invalid joint with "
                             "perceptor 'xx2'\n");
  }
  // The block above has ended the first capture; the body must be made again to write into this
  // one.
  LogCapture log({3});
  renew();
  ASSERT_TRUE(agent->setAgentModel(MODEL_NAO));
  VecPosition c, f;
  // An unknown force sensor is answered with false alone. Even at level 3 only the gyroscope query
  // below is logged.
  EXPECT_FALSE(agent->getFRPValue("nofoot", c, f));
  EXPECT_EQ(agent->getGyroRate("nogyro"), VecPosition(0, 0, 0));
  EXPECT_EQ(log.text(), "(AgentObject::getGyroRate) Could not find gyroscope 'nogyro'\n");
}

TEST_F(AgentObjectTest, LoadingAgainReplacesTheModelAndAFailureLeavesNone) {
  ASSERT_TRUE(agent->setAgentModel(MODEL_NAO));
  ASSERT_TRUE(agent->setAgentModel(MODEL_NAO));
  EXPECT_TRUE(agent->hasJointWithPerceptor("rlj6"));
  testing::internal::CaptureStderr();
  // A failed load does not fall back to the model loaded before: the body is left without one, and
  // its joints are gone.
  EXPECT_FALSE(agent->setAgentModel(MODEL_SOCCERBOT055)) << "we ship no model of that robot";
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(agent->getAgentModel(), MODEL_ILLEGAL);
  EXPECT_FALSE(agent->hasJointWithPerceptor("rlj6"));
}
