// Stand with the setting own_motions: our own get-up for the side the robot lies on, and with
// the setting off the sequences every player has played, command for command.
#include "motions/MotionTables.h"
#include "skills/MotionFixture.h"
#include "soccer/AgentSettings.h"

#include <gtest/gtest.h>

using Vorn::Quaternion;
using Vorn::VecPosition;

namespace {

struct SideCase {
  const char* name;
  Quaternion lying; // the camera's orientation, head straight, lying that way
  AgentFallStateT fall;
  const MotionTableT& (*own)();
  const ExpectedMotion* part;
};

const SideCase SideCases[] = {
    {"Back", Quaternion(-90, VecPosition(0, 1, 0)), AS_FALLEN_BACK, MotionTables::ownBackGetUp,
     &BackGetUp},
    {"Front", Quaternion(90, VecPosition(0, 1, 0)), AS_FALLEN_FRONT, MotionTables::ownFrontGetUp,
     &FrontGetUp},
    {"LeftSide", Quaternion(-90, VecPosition(1, 0, 0)), AS_FALLEN_LEFT,
     MotionTables::ownLeftSideGetUp, &LeftSideGetUp},
    {"RightSide", Quaternion(90, VecPosition(1, 0, 0)), AS_FALLEN_RIGHT,
     MotionTables::ownRightSideGetUp, &RightSideGetUp},
};

class OwnGetUpTest : public MotionTest, public ::testing::WithParamInterface<SideCase> {
protected:
  void TearDown() override {
    AgentSettings::getSingleton()->setOwnMotions(false);
    MotionTest::TearDown();
  }

  // The commands of one phase of a table, from the joints' angles, in the table's order.
  static std::vector<JointCommand> phaseCommands(const MotionTableT& table, size_t uiPhase) {
    std::vector<JointCommand> out;
    for (const JointTargetT& t : table.phases[uiPhase].targets)
      out.push_back({getJointMoverInfo(t.mover).perceptor,
                     Vorn::Deg2Rad(t.factor * table.baseGain * (t.angle - angleOf(t.mover)))});
    return out;
  }
  static std::vector<JointCommand> restCommands(const MotionTableT& table) {
    std::vector<JointCommand> out;
    for (JointMoverT mover : table.movers())
      out.push_back({getJointMoverInfo(mover).perceptor, 0});
    return out;
  }
};

// The side the robot lies on picks the table; every phase plays in its window (a cycle after
// its start, as the times have two decimals); the completing cycle stops the table's joints
// and the robot counts as standing again.
TEST_P(OwnGetUpTest, SettingOnPlaysOurOwnTableOfTheFall) {
  AgentSettings::getSingleton()->setOwnMotions(true);
  const MotionTableT& table = GetParam().own();
  const double t0 = 300;
  lie(GetParam().lying);
  at(t0);
  agent->Stand();
  EXPECT_EQ(wm->getAgentFallState(), GetParam().fall);
  EXPECT_EQ(agent->getWho(), MotionKind::GettingUp);
  {
    SCOPED_TRACE(std::string(table.name) + " phase 0");
    expectCommands(phaseCommands(table, 0));
  }
  for (size_t p = 1; p < table.phases.size(); ++p) {
    SCOPED_TRACE(std::string(table.name) + " phase " + std::to_string(p));
    at(t0 + table.phases[p - 1].end + 0.01);
    agent->Stand();
    expectCommands(phaseCommands(table, p));
  }
  lie(Quaternion::identity); // the recorded fall holds until the sequence is done
  at(t0 + table.length() + 0.01);
  agent->Stand();
  expectCommands(restCommands(table));
  EXPECT_EQ(wm->getAgentFallState(), AS_NORMAL);
  at(t0 + table.length() + 0.03);
  agent->Stand();
  expectNoCommands();
}

// Still down once the table is done: the fall is recognised afresh and the table of the side
// it lies on now starts from its first phase.
TEST_P(OwnGetUpTest, StillLyingAfterTheTableStartsAgain) {
  AgentSettings::getSingleton()->setOwnMotions(true);
  const MotionTableT& table = GetParam().own();
  lie(GetParam().lying);
  at(500);
  agent->Stand();
  at(500 + table.length() + 0.01);
  agent->Stand();
  expectCommands(restCommands(table));
  lie(Quaternion(-90, VecPosition(0, 1, 0)));
  at(500 + table.length() + 0.03);
  agent->Stand();
  EXPECT_EQ(wm->getAgentFallState(), AS_FALLEN_BACK);
  expectCommands(phaseCommands(MotionTables::ownBackGetUp(), 0));
  // Played out, so the next test finds Stand idle.
  at(500 + table.length() + 0.04 + MotionTables::ownBackGetUp().length());
  agent->Stand();
  expectCommands(restCommands(MotionTables::ownBackGetUp()));
}

// With the setting off, as in a file that says no, Stand plays the sequences it always has.
TEST_P(OwnGetUpTest, SettingOffPlaysTheUsualSequence) {
  AgentSettings::getSingleton()->setOwnMotions(false);
  const ExpectedMotion& motion = *GetParam().part;
  const double t0 = 700;
  lie(GetParam().lying);
  at(t0);
  agent->Stand();
  expectPhase(motion, 0);
  at(t0 + motion.ends[0]);
  agent->Stand();
  expectPhase(motion, 1);
  at(t0 + motion.ends.back());
  agent->Stand();
  expectRest(motion);
}

INSTANTIATE_TEST_SUITE_P(EverySide, OwnGetUpTest, ::testing::ValuesIn(SideCases),
                         [](const ::testing::TestParamInfo<SideCase>& info) {
                           return std::string(info.param.name);
                         });

} // namespace
