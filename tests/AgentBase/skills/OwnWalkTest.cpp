// Walking and turning on our own walk engine when the settings choose it: the leg joints'
// speeds on the wire follow the engine's angles; without the setting the timed gaits play
// (their own tests hold them to the letter).
#include "skills/OwnWalk.h"
#include "ScratchFolder.h"
#include "skills/MotionFixture.h"
#include "soccer/AgentSettings.h"
#include "walking/WalkEngine.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

const JointMoverT LegMovers[2][LegJointCount] = {{MOVER_HIP_ROTATE_L, MOVER_HIP_SIDE_L, MOVER_HIP_L,
                                                  MOVER_KNEE_L, MOVER_ANKLE_L, MOVER_ANKLE_SIDE_L},
                                                 {MOVER_HIP_ROTATE_R, MOVER_HIP_SIDE_R, MOVER_HIP_R,
                                                  MOVER_KNEE_R, MOVER_ANKLE_R, MOVER_ANKLE_SIDE_R}};

class OwnWalkTest : public MotionTest {
protected:
  void SetUp() override {
    MotionTest::SetUp();
    strFile = folder.write("walk.conf", "((walk_speed 0.15) (turn_speed 50) (joint_gain 20) "
                                        "(settle_time 0) (sway 0.01))");
    ASSERT_TRUE(params.loadFromFile(strFile));
    const Vorn::SceneGraph& graph = *AgentObject::getSingleton()->getSceneGraph();
    ASSERT_TRUE(legs[LEG_LEFT].readFromModel(graph, LEG_LEFT));
    ASSERT_TRUE(legs[LEG_RIGHT].readFromModel(graph, LEG_RIGHT));
    AgentSettings::getSingleton()->setOwnMotions(true);
    AgentSettings::getSingleton()->setWalkFile(strFile);
  }

  // The twelve leg commands a cycle should send: each joint's speed is the engine's own
  // motion plus the gain times the joint's lag behind the angle the engine gave it last,
  // within its top speed.
  std::vector<JointCommand> expectedLegs(const LegTargetsT& now, const LegTargetsT& last) const {
    std::vector<JointCommand> out;
    for (LegSideT side : {LEG_LEFT, LEG_RIGHT})
      for (int i = 0; i < LegJointCount; ++i) {
        const JointMoverT mover = LegMovers[side][i];
        const double dTop = legs[side].joints[i].topSpeed;
        const double dSpeed = (now.of(side)[i] - last.of(side)[i]) / WalkEngine::Cycle +
                              params.jointGain * (last.of(side)[i] - angleOf(mover));
        out.push_back(
            {getJointMoverInfo(mover).perceptor, Vorn::Deg2Rad(std::clamp(dSpeed, -dTop, dTop))});
      }
    return out;
  }

  // Plays `cycles` cycles of a call and checks each cycle's wire text against an engine of
  // its own walking as `cmd` asks.
  template <class Call> void expectEngineCycles(Call call, const WalkCommandT& cmd, int cycles) {
    WalkEngine reference(params, legs[LEG_LEFT], legs[LEG_RIGHT]);
    LegTargetsT last;
    for (int c = 0; c < cycles; ++c) {
      SCOPED_TRACE("cycle " + std::to_string(c));
      at(20 + c * WalkEngine::Cycle);
      testing::internal::CaptureStdout();
      const bool bStepEnded = call();
      EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
      const LegTargetsT now = reference.next(cmd);
      EXPECT_EQ(bStepEnded, reference.stepEnded());
      expectCommands(expectedLegs(now, c == 0 ? now : last));
      last = now;
    }
  }

  ScratchFolder folder;
  std::string strFile;
  WalkParameters params;
  LegGeometry legs[2];
};

TEST_F(OwnWalkTest, WalkingStraightDrivesTheLegsFromTheEngine) {
  bool bStart = true;
  expectEngineCycles([&] { return agent->walkStraight(bStart); }, {0.15, 0, 0}, 40);
  EXPECT_FALSE(bStart);
  EXPECT_EQ(agent->getWho(), 2);
}

TEST_F(OwnWalkTest, TurningStepsTurnTheEngineEachWay) {
  bool bStart = true;
  expectEngineCycles([&] { return agent->turnToLeftHeuristic(0, bStart); }, {0, 0, 50}, 20);
  EXPECT_EQ(agent->getWho(), 1);
}

TEST_F(OwnWalkTest, TurningRightOpensWithTheRightFoot) {
  bool bStart = true;
  expectEngineCycles([&] { return agent->turnToRightHeuristic(0, bStart); }, {0, 0, -50}, 20);
}

// Stopping: the walk closes its feet and then holds the stand, every joint at rest once it
// stands where it should.
TEST_F(OwnWalkTest, StoppingEndsInAStandThatHolds) {
  for (int c = 0; c < 20; ++c) {
    at(20 + c * WalkEngine::Cycle);
    agent->walkOwn({0.15, 0, 0});
  }
  WalkEngine reference(params, legs[LEG_LEFT], legs[LEG_RIGHT]);
  const LegTargetsT stand = reference.next({});
  // Two steps' time is enough to stand.
  for (int c = 0; c < 30; ++c) {
    at(21 + c * WalkEngine::Cycle);
    agent->walkOwn({});
  }
  // With every leg joint where the stand wants it, the stand sends speed 0 to each.
  std::string strJoints;
  for (LegSideT side : {LEG_LEFT, LEG_RIGHT})
    for (int i = 0; i < LegJointCount; ++i)
      strJoints += "(HJ (n " + std::string(getJointMoverInfo(LegMovers[side][i]).perceptor) +
                   ") (ax " + std::to_string(stand.of(side)[i]) + "))";
  at(22, strJoints);
  agent->walkOwn({});
  for (const JointCommand& cmd : commands())
    EXPECT_NEAR(cmd.speed, 0, 1e-4) << cmd.joint;
  EXPECT_EQ(commands().size(), 12u);
}

// Walking while localisation sees the robot turn: with a heading gain a walk asked to go
// straight on plans a turn back against the drift, so its plan's heading after two seconds
// differs from that of the same walk without the gain; with no drift, with no pose found
// lately, or with a turn asked for, the plans are the same.
TEST_F(OwnWalkTest, AStrayingHeadingIsTurnedBackOnAStraightWalk) {
  const auto plannedHeading = [this](double dGain, double dDrift, bool bFresh,
                                     const WalkCommandT& cmd) {
    OwnWalk walk;
    EXPECT_TRUE(walk.load(folder.write("heading.conf", "((settle_time 0) (heading_gain " +
                                                           std::to_string(dGain) + "))")));
    lie(Vorn::Quaternion::identity);
    for (int i = 0; i < 100; ++i) {
      at(20 + i * WalkEngine::Cycle);
      // Facing 30 degrees left at the start, whichever way the walk's own frame faces.
      if (bFresh)
        lie(Vorn::Quaternion(30 + dDrift * i * WalkEngine::Cycle, Vorn::VecPosition(0, 0, 1)));
      walk.drive(*agent, *wm, cmd);
    }
    return walk.engine()->feet().middle().theta;
  };
  const struct {
    const char* what;
    double dDrift; // the localised heading's change, deg/s
    bool bFresh;   // localisation finds the pose every cycle
    WalkCommandT cmd;
    int iTurn; // the sign of the plan's heading less that of the walk without the gain
  } cases[] = {
      {"drifting right", -10, true, {0.15, 0, 0}, 1},
      {"drifting left", 10, true, {0.15, 0, 0}, -1},
      {"sideways, drifting right", -10, true, {0, 0.05, 0}, 1},
      {"no drift", 0, true, {0.15, 0, 0}, 0},
      {"no pose found", -10, false, {0.15, 0, 0}, 0},
      {"turning", -10, true, {0.15, 0, 20}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const AngDeg kept = plannedHeading(2, c.dDrift, c.bFresh, c.cmd);
    const AngDeg free = plannedHeading(0, c.dDrift, c.bFresh, c.cmd);
    if (c.iTurn == 0)
      EXPECT_EQ(kept, free);
    else
      EXPECT_GT((kept - free) * c.iTurn, 5);
  }
}

TEST_F(OwnWalkTest, AMissingWalkFileDrivesNothing) {
  AgentSettings::getSingleton()->setWalkFile(folder.path("none.conf"));
  bool bStart = true;
  at(20);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(agent->walkStraight(bStart));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("none.conf"), std::string::npos);
  expectNoCommands();
}

// Without the setting the stride plays its table: its preparation pose, said on the way.
TEST_F(OwnWalkTest, WithoutTheSettingTheStridePlays) {
  AgentSettings::getSingleton()->setOwnMotions(false);
  bool bStart = true;
  at(20);
  testing::internal::CaptureStdout();
  agent->walkStraight(bStart);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "delta time<0\n");
  EXPECT_EQ(commands().size(), 10u);
  EXPECT_EQ(commands()[0].joint, "rlj3");
}

} // namespace
