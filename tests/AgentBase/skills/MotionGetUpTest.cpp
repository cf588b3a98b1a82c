// Getting up: the four sequences phase by phase and the dispatch by fall state.
#include "motions/MotionTables.h"
#include "skills/MotionFixture.h"
#include "world/AgentObject.h"

#include <gtest/gtest.h>

using Vorn::Quaternion;
using Vorn::VecPosition;

namespace {

struct GetUpCase {
  const char* name;
  bool (BasicAgent::*sequence)(bool&);
  const ExpectedMotion* expected;
  Quaternion lying; // the camera's orientation, head straight, lying that way
  AgentFallStateT fall;
};

const Quaternion Upright = Quaternion::identity;
const GetUpCase GetUpCases[] = {
    {"Front", &BasicAgent::StandUps, &FrontGetUp, Quaternion(90, VecPosition(0, 1, 0)),
     AS_FALLEN_FRONT},
    {"Back", &BasicAgent::StandUpw, &BackGetUp, Quaternion(-90, VecPosition(0, 1, 0)),
     AS_FALLEN_BACK},
    {"LeftSide", &BasicAgent::StandUpsideL, &LeftSideGetUp, Quaternion(-90, VecPosition(1, 0, 0)),
     AS_FALLEN_LEFT},
    {"RightSide", &BasicAgent::StandUpsideR, &RightSideGetUp, Quaternion(90, VecPosition(1, 0, 0)),
     AS_FALLEN_RIGHT},
};

class GetUpTest : public MotionTest, public ::testing::WithParamInterface<GetUpCase> {
protected:
  bool call(bool& bStart) { return (agent.get()->*GetParam().sequence)(bStart); }
};

// Every phase from its first cycle (bounds belong to the later phase) to its last; then the
// completing cycle stops every joint the sequence drove, and later calls stay complete
// without commands.
TEST_P(GetUpTest, RunsEveryPhaseThenRestsItsJointsOnce) {
  const ExpectedMotion& motion = *GetParam().expected;
  const double t0 = 100;
  bool bStart = true;
  agent->setWho(1);
  at(t0);
  EXPECT_FALSE(call(bStart));
  EXPECT_FALSE(bStart);
  EXPECT_EQ(agent->getWho(), 3);
  expectPhase(motion, 0);
  double dFrom = 0;
  for (size_t p = 0; p < motion.ends.size(); ++p) {
    for (double dt : {dFrom, (dFrom + motion.ends[p]) / 2, motion.ends[p] - 0.01}) {
      SCOPED_TRACE("dt " + std::to_string(dt));
      at(t0 + dt);
      agent->setWho(0);
      EXPECT_FALSE(call(bStart));
      EXPECT_EQ(agent->getWho(), 3);
      expectPhase(motion, p);
    }
    dFrom = motion.ends[p];
  }
  for (double dt : {dFrom, dFrom + 0.02, dFrom + 50}) {
    at(t0 + dt);
    EXPECT_TRUE(call(bStart)) << "dt " << dt;
    if (dt == dFrom)
      expectRest(motion);
    else
      expectNoCommands();
    EXPECT_FALSE(bStart) << "the caller raises the flag again";
  }
  // Raised again, the sequence starts afresh from the time of that call.
  bStart = true;
  at(t0 + 200);
  EXPECT_FALSE(call(bStart));
  expectPhase(motion, 0);
}

// Stand picks the sequence of the side the robot lies on, runs it with its own flag, and on
// completion tells the world model the robot stands: the next fall is recognised afresh and
// starts its sequence from the first phase.
TEST_P(GetUpTest, StandRunsTheSequenceOfTheFallAndReportsStandingUp) {
  const ExpectedMotion& motion = *GetParam().expected;
  const double t0 = 300;
  lie(GetParam().lying);
  at(t0);
  agent->Stand();
  EXPECT_EQ(wm->getAgentFallState(), GetParam().fall);
  expectPhase(motion, 0);
  EXPECT_EQ(agent->getWho(), 3);
  at(t0 + motion.ends[0]);
  agent->Stand();
  expectPhase(motion, 1);
  lie(Upright); // the recorded fall holds until the sequence is done
  at(t0 + motion.ends.back() - 0.01);
  agent->Stand();
  expectPhase(motion, motion.ends.size() - 1);
  at(t0 + motion.ends.back());
  agent->Stand();
  expectRest(motion);
  EXPECT_EQ(wm->getAgentFallState(), AS_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(EverySide, GetUpTest, ::testing::ValuesIn(GetUpCases),
                         [](const ::testing::TestParamInfo<GetUpCase>& info) {
                           return std::string(info.param.name);
                         });

class StandTest : public MotionTest {};

TEST_F(StandTest, FrontSequenceWorkedExample) {
  bool bStart = true;
  at(100);
  EXPECT_FALSE(agent->StandUps(bStart));
  EXPECT_FALSE(bStart);
  EXPECT_EQ(commands().size(), 16u);
  EXPECT_NEAR(gainOf(MOVER_ARM_L, 10), 6.8754935, 1e-7);
  at(101.5);
  EXPECT_FALSE(agent->StandUps(bStart));
  expectPhase(FrontGetUp, 1);
  EXPECT_NEAR(gainOf(MOVER_HIP_ROTATE_L, -38), 3 * 1.1459156, 1e-6);
  at(105);
  EXPECT_TRUE(agent->StandUps(bStart));
  expectRest(FrontGetUp);
  EXPECT_EQ(commands().size(), 18u) << "the hips' turning joints too, driven in the middle phases";
}

TEST_F(StandTest, StandingRobotCallsNothingAndChangesNothing) {
  lie(Quaternion::identity);
  agent->setWho(2);
  for (double t : {50.0, 50.02, 60.0}) {
    at(t);
    agent->Stand();
    expectNoCommands();
    EXPECT_EQ(agent->getWho(), 2);
    EXPECT_EQ(wm->getAgentFallState(), AS_NORMAL);
  }
}

// A fall that changes sides while a sequence runs: the other sequence gets the flag already
// lowered, continues from its own start time long past, completes at once, and the robot
// counts as standing. That sequence last ran to its end, so it has no joints to stop.
TEST_F(StandTest, SideChangeMidSequenceCompletesAtOnce) {
  const double t0 = 10000;
  bool bFront = true;
  at(t0 - 100);
  agent->StandUps(bFront);
  at(t0 - 50);
  EXPECT_TRUE(agent->StandUps(bFront));
  expectRest(FrontGetUp);
  lie(Quaternion(-90, VecPosition(0, 1, 0)));
  at(t0);
  agent->Stand();
  expectPhase(BackGetUp, 0);
  wm->setAgentStoodUp();
  lie(Quaternion(90, VecPosition(0, 1, 0)));
  at(t0 + 1);
  agent->Stand();
  expectNoCommands();
  lie(Quaternion::identity);
  EXPECT_EQ(wm->getAgentFallState(), AS_NORMAL);
  // The flag is up again: the next fall starts from the first phase.
  lie(Quaternion(-90, VecPosition(0, 1, 0)));
  at(t0 + 2);
  agent->Stand();
  expectPhase(BackGetUp, 0);
  at(t0 + 7);
  agent->Stand();
  expectRest(BackGetUp);
}

} // namespace
