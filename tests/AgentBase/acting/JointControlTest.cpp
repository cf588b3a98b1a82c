/*
 * Checks the way from a wanted joint angle to a queued speed. The PID controller is tested alone
 * first, then the table that ties movers to joints, then the movers of basic, which run a
 * controller on the measured angle and queue the result in act. Angles and controller results are
 * in degrees, queued speeds in radians per second. The controllers are reached through BasicAgent
 * itself and outlive a single test, so their history has to be reset before each one.
 */
#include "acting/PIDController.h"
#include "math/MathHelpers.h"
#include "skills/AgentFixture.h"

#include <set>

namespace {

// Gains 10, 1 and 1 with the integral held in -4 ... 4, the values that also give the knee speeds
// 274 and 304 further down.
PIDController fresh() { return PIDController(10, 1, 1, -4, 4); }

// The result is Kp * error + Ki * integral - Kd * change of error. The first step has error 30,
// integral 30 cut to 4 and change 30 - 0, hence 300 + 4 - 30 = 274. With errors 1 and then 2 the
// integral is 3 and the change 1, hence 20 + 3 - 1 = 22.
TEST(PIDControllerTest, ControlStepsFromFreshController) {
  const struct {
    const char* what;
    double kp, ki, kd;
    std::vector<std::pair<double, double>> steps; // (measured, target) per call
    double result;                                // of the last call
    // The sum of errors before the gain is applied: with Ki 0 it still grows to its bound of 4.
    double integral;
    double lastError;
  } cases[] = {
      {"first step: integral clamped to 4, derivative subtracted", 10, 1, 1, {{0, 30}}, 274, 4, 30},
      {"second step: no change of error, no derivative", 10, 1, 1, {{0, 30}, {0, 30}}, 304, 4, 30},
      {"proportional gains only", 2, 0, 0, {{10, 20}}, 20, 4, 10},
      {"on target", 10, 1, 1, {{12, 12}}, 0, 0, 0},
      {"negative error stops at the lower bound", 10, 1, 1, {{50, 0}}, -500 - 4 + 50, -4, -50},
      {"small errors accumulate inside the bounds", 10, 1, 1, {{0, 1}, {0, 2}}, 20 + 3 - 1, 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PIDController pid = fresh();
    pid.m_Kp = c.kp;
    pid.m_Ki = c.ki;
    pid.m_Kd = c.kd;
    double result = 0;
    for (const auto& [pv, setpoint] : c.steps)
      result = pid.calculateNeededMV(pv, setpoint);
    EXPECT_DOUBLE_EQ(result, c.result);
    EXPECT_DOUBLE_EQ(pid.m_IntegralError, c.integral);
    EXPECT_DOUBLE_EQ(pid.m_LastError, c.lastError);
  }
}

TEST(PIDControllerTest, ConstructorTakesLowerBoundFirstAndResetClearsHistory) {
  PIDController pid(1, 2, 3, -7, 9);
  EXPECT_EQ(pid.m_IMin, -7);
  EXPECT_EQ(pid.m_IMax, 9);
  // Error 5 lies inside -7 ... 9, so both history fields are nonzero before the reset.
  pid.calculateNeededMV(0, 5);
  pid.reset();
  EXPECT_EQ(pid.m_IntegralError, 0);
  EXPECT_EQ(pid.m_LastError, 0);
}

TEST(JointMoverTableTest, EveryMoverServesItsOwnJointOfBothRobotModels) {
  // A set drops duplicates, so two movers sharing a joint would make it smaller than MOVER_COUNT.
  std::set<std::string> perceptors;
  for (int m = 0; m < MOVER_COUNT; ++m)
    perceptors.insert(getJointMoverInfo(static_cast<JointMoverT>(m)).perceptor);
  EXPECT_EQ(perceptors.size(), static_cast<std::size_t>(MOVER_COUNT));
  EXPECT_STREQ(getJointMoverInfo(MOVER_ELBOW_L).perceptor, "laj4");
  EXPECT_STREQ(getJointMoverInfo(MOVER_ELBOW_R).perceptor, "raj4");
  EXPECT_STREQ(getJointMoverInfo(MOVER_ANKLE_SIDE_R).perceptor, "rlj6");
}

class JointMoverTest : public AgentTest {
protected:
  // Without the reset, the integral and last error left by an earlier test would change the first
  // speed computed here.
  void SetUp() override {
    AgentTest::SetUp();
    for (int m = 0; m < MOVER_COUNT; ++m)
      BasicAgent::jointController(static_cast<JointMoverT>(m)).reset();
  }
};

TEST_F(JointMoverTest, AllMoversCommandTheirJointsOfOurModel) {
  for (int m = 0; m < MOVER_COUNT; ++m) {
    const JointMoverInfo& info = getJointMoverInfo(static_cast<JointMoverT>(m));
    SCOPED_TRACE(info.name);
    EXPECT_TRUE(agent()->hasJointWithPerceptor(info.perceptor));
    basic->moveJoint(static_cast<JointMoverT>(m), 30, -1);
    ASSERT_EQ(act->getJointCommands().size(), 1u);
    EXPECT_EQ(act->getJointCommands()[0].str_joint, info.perceptor);
    // The queue must be empty again before the next mover, or the size check of 1 would fail.
    act->emptyQueue();
  }
}

TEST_F(JointMoverTest, DefaultGainsAndControllerHistoryCarryAcrossCalls) {
  basic->knee_l(30, -1);
  EXPECT_EQ(cycle(), "(lle4 4.78)"); // 274 degrees per second
  basic->knee_l(30, -1);
  // The measured angle is still 0, so the error stays 30 and the derivative vanishes: 300 + 4 =
  // 304.
  EXPECT_NEAR(act->getJointCommands().at(0).dSpeed1, Vorn::Deg2Rad(304), 1e-12);
  act->emptyQueue();
  // A proportional call keeps updating the history the next default call sees.
  setJoint("llj4", 10);
  basic->knee_l(20, 2);
  // Measured 10, target 20 and gain 2 give 20 degrees per second; the integral, 4 + 10, is cut
  // back to 4.
  EXPECT_NEAR(act->getJointCommands().at(0).dSpeed1, Vorn::Deg2Rad(20), 1e-12);
  const PIDController& pid = BasicAgent::jointController(MOVER_KNEE_L);
  EXPECT_EQ(pid.m_LastError, 10);
  EXPECT_EQ(pid.m_IntegralError, 4);
  EXPECT_EQ(pid.m_Kp, 2);
  EXPECT_EQ(pid.m_Ki, 0);
}

TEST_F(JointMoverTest, LaterMoverOfTheSameJointWinsTheCycle) {
  basic->head_side(10, 1);
  basic->head_up(5, 1);
  basic->head_side(-10, 1);
  // Errors of -10 and 5 degrees with gain 1 become -0.17 and 0.09 radians per second. The last
  // head_side call keeps the place of the first, ahead of head_up.
  EXPECT_EQ(act->buildMessage(), "(he1 -0.17)(he2 0.09)");
}

TEST_F(JointMoverTest, JointTheModelLacksQueuesNothingButStillRunsItsController) {
  EXPECT_FALSE(basic->adjustJoint("xj9", 10, 0));
  agent()->clearAgentModel();
  basic->arm_l(30, -1);
  EXPECT_TRUE(act->getJointCommands().empty());
  // The controller ran before the joint was found missing, with the measured angle taken as 0, so
  // the error is 30.
  EXPECT_EQ(BasicAgent::jointController(MOVER_ARM_L).m_LastError, 30);
}

TEST_F(JointMoverTest, AdjustJointConvertsDegreesToRadians) {
  EXPECT_TRUE(basic->adjustJoint("hj1", 180, 90));
  ASSERT_EQ(act->getJointCommands().size(), 1u);
  EXPECT_DOUBLE_EQ(act->getJointCommands()[0].dSpeed1, Vorn::Deg2Rad(180));
  // Both speeds are converted and stored, although a hinge writes just the first one to the
  // server.
  EXPECT_DOUBLE_EQ(act->getJointCommands()[0].dSpeed2, Vorn::Deg2Rad(90));
}

} // namespace
