// Walking, turning, the balancing poses and the turn towards the ball.
#include "skills/MotionFixture.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

const std::string BalanceLine = "***********0000000000000000000000***balance\n";
const std::string BalanceTurnLine = "***********0000000000000000000000***balance Turn \n";
const std::string WalkingLine = "Walking ... \n";

class GaitTest : public MotionTest {
protected:
  // Runs one call with both standard streams captured.
  template <class Call> bool captured(Call call) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool bResult = call();
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return bResult;
  }
  std::string out, err;
};

TEST_F(GaitTest, WalkingStrideWorkedExample) {
  bool bStart = true;
  const auto walk = [&] { return agent->walkStraight(bStart); };
  // The preparation second: the standing pose with half the gait's gain, said on every cycle.
  for (double t : {10.0, 10.5, 10.98}) {
    at(t);
    EXPECT_FALSE(captured(walk)) << t;
    EXPECT_FALSE(bStart);
    EXPECT_EQ(out, "delta time<0\n");
    EXPECT_EQ(err, "");
    expectPhase(WalkStride, 0);
  }
  EXPECT_NEAR(gainOf(MOVER_HIP_L, 10), 1.7188734, 1e-7);
  // One point in each window of the stride.
  const struct {
    double t;
    size_t uiPhase;
  } stride[] = {{11, 1}, {11.2, 1}, {11.5, 2}, {12.1, 2}, {12.5, 3}, {12.8, 4}, {12.98, 4}};
  for (const auto& s : stride) {
    at(s.t);
    EXPECT_FALSE(captured(walk)) << s.t;
    EXPECT_EQ(out, "") << s.t;
    expectPhase(WalkStride, s.uiPhase);
  }
  EXPECT_EQ(agent->getWho(), 0);
  at(13);
  EXPECT_TRUE(captured(walk));
  expectRest(WalkStride);
  EXPECT_EQ(agent->getWho(), 2);
  // The next stride begins at once, from 13, without preparation.
  at(13.1);
  EXPECT_FALSE(captured(walk));
  EXPECT_EQ(out, "");
  expectPhase(WalkStride, 1);
  at(15);
  EXPECT_TRUE(agent->walkStraight(bStart));
}

// After turning or getting up the first stride balances first in every cycle. A raised flag
// is consumed by the balance, so the stride goes on from its old start time and completes at
// once; the pose's commands for the legs give way to the stride's. A stride that was left
// mid-way stops its joints when it so completes; one that had ended has nothing to stop.
TEST_F(GaitTest, FirstStrideAfterAnotherMotionBalancesFirst) {
  agent->setWho(2);
  bool bFirst = true;
  at(900);
  captured([&] { return agent->walkStraight(bFirst); });
  at(903);
  EXPECT_TRUE(captured([&] { return agent->walkStraight(bFirst); }));
  for (int iWho : {1, 3}) {
    SCOPED_TRACE("who " + std::to_string(iWho));
    const double t0 = 1000 * iWho;
    agent->setWho(iWho);
    bool bStart = true;
    at(t0);
    EXPECT_TRUE(captured([&] { return agent->walkStraight(bStart); }));
    EXPECT_FALSE(bStart);
    EXPECT_EQ(out, BalanceLine);
    EXPECT_EQ(err, WalkingLine);
    if (iWho == 1)
      expectPhase(WalkBalance, 0);
    else
      expectCommands(queuedAfter(expected(WalkBalance, 0), rested(WalkStride)));
    EXPECT_EQ(agent->getWho(), 2);

    agent->setWho(iWho);
    at(t0 + 0.1);
    EXPECT_FALSE(captured([&] { return agent->walkStraight(bStart); }));
    EXPECT_EQ(out, BalanceLine);
    expectCommands(queuedAfter(expected(WalkBalance, 0), expected(WalkStride, 1)));
    EXPECT_EQ(agent->getWho(), iWho) << "only a completed stride says walking";
    // Past the pose's time the balance stops its joints once, then commands nothing but
    // still speaks.
    at(t0 + 0.5);
    EXPECT_FALSE(captured([&] { return agent->walkStraight(bStart); }));
    EXPECT_EQ(out, BalanceLine);
    EXPECT_EQ(err, WalkingLine);
    expectCommands(queuedAfter(rested(WalkBalance), expected(WalkStride, 2)));
    at(t0 + 0.6);
    EXPECT_FALSE(captured([&] { return agent->walkStraight(bStart); }));
    EXPECT_EQ(out, BalanceLine);
    expectPhase(WalkStride, 2);
  }
}

struct TurnCase {
  const char* name;
  bool (*step)(BasicAgent&, double, bool&);
  const ExpectedMotion* expected;
};

const TurnCase TurnCases[] = {
    {"Left", [](BasicAgent& a, double ang, bool& b) { return a.turnToLeftHeuristic(ang, b); },
     &LeftTurnStep},
    {"Right", [](BasicAgent& a, double ang, bool& b) { return a.turnToRightHeuristic(ang, b); },
     &RightTurnStep},
};

class TurnTest : public GaitTest, public ::testing::WithParamInterface<TurnCase> {
protected:
  bool step(double ang, bool& bStart) { return GetParam().step(*agent, ang, bStart); }
};

// A second of preparation, 0.8 s of stepping, one cycle that only stops the step's joints, and
// the next step at once; the angle passed changes nothing.
TEST_P(TurnTest, PreparationThenRepeatedSteps) {
  const ExpectedMotion& motion = *GetParam().expected;
  agent->setWho(1);
  const struct {
    double dt;  // since the call that started the step
    int iPhase; // -1: the step completes
  } cycles[] = {{0, 0},    {0.5, 0},   {0.98, 0}, {1, 1},    {1.2, 1},   {1.5, 2},
                {1.78, 2}, {1.82, -1}, {1.92, 1}, {2.32, 2}, {2.64, -1}, {2.66, 1}};
  double t0 = 40;
  for (double ang : {-170.0, 0.0, 45.0}) {
    bool bStart = true;
    for (const auto& c : cycles) {
      SCOPED_TRACE("dt " + std::to_string(c.dt) + ", angle " + std::to_string(ang));
      at(t0 + c.dt);
      EXPECT_EQ(captured([&] { return step(ang, bStart); }), c.iPhase < 0);
      EXPECT_FALSE(bStart);
      EXPECT_EQ(out + err, "");
      EXPECT_EQ(agent->getWho(), 1);
      if (c.iPhase < 0)
        expectRest(motion);
      else
        expectPhase(motion, c.iPhase);
    }
    t0 += 10;
  }
  EXPECT_NEAR(gainOf(MOVER_HIP_R, motion.name == "leftTurnStep" ? 30 : 20), 10.313240, 1e-6);
}

// Coming from another motion the first call balances first and says so; the second does not.
// The step last ran to its end, so completing at once stops nothing.
TEST_P(TurnTest, BalancesOnceAfterAnotherMotion) {
  const ExpectedMotion& motion = *GetParam().expected;
  agent->setWho(1);
  bool bStart = true;
  at(60);
  captured([&] { return step(0, bStart); });
  at(62);
  EXPECT_TRUE(captured([&] { return step(0, bStart); }));
  expectRest(motion);
  agent->setWho(2);
  bStart = true;
  at(70);
  EXPECT_TRUE(captured([&] { return step(0, bStart); }))
      << "the balance took the flag; the step goes on from long ago";
  EXPECT_EQ(out, BalanceTurnLine);
  EXPECT_EQ(err, WalkingLine);
  expectPhase(TurnBalance, 0);
  EXPECT_EQ(agent->getWho(), 1);
  at(70.1);
  EXPECT_FALSE(captured([&] { return step(0, bStart); }));
  EXPECT_EQ(out + err, "");
  expectPhase(motion, 1);
}

INSTANTIATE_TEST_SUITE_P(BothWays, TurnTest, ::testing::ValuesIn(TurnCases),
                         [](const ::testing::TestParamInfo<TurnCase>& info) {
                           return std::string(info.param.name);
                         });

// Both poses start without delay, hold 0.21 s and speak on both streams in every call.
TEST_F(GaitTest, BalancingPosesHoldTheirTime) {
  const struct {
    const char* name;
    bool (BasicAgent::*pose)(bool&);
    const ExpectedMotion* expected;
    std::string line;
  } poses[] = {{"balance", &BasicAgent::balance, &WalkBalance, BalanceLine},
               {"balanceTurn", &BasicAgent::balanceTurn, &TurnBalance, BalanceTurnLine}};
  for (const auto& p : poses) {
    SCOPED_TRACE(p.name);
    bool bStart = true;
    double t = 10;
    for (int i = 0; i <= 11; ++i, t += 0.02) {
      at(t);
      const bool bDone = captured([&] { return (agent.get()->*p.pose)(bStart); });
      EXPECT_EQ(out, p.line);
      EXPECT_EQ(err, WalkingLine);
      EXPECT_EQ(bDone, i == 11) << "time " << t;
      if (bDone)
        expectRest(*p.expected);
      else
        expectPhase(*p.expected, 0);
    }
    EXPECT_FALSE(bStart);
  }
  EXPECT_EQ(agent->getWho(), 0) << "the poses leave the record of the last motion alone";
}

// The turn towards the ball: its measure is twice the ball's direction; a measure beyond 20
// either way starts a step to that side; after a completed step the next begins with its
// preparation again.
TEST_F(GaitTest, TurnTowardsTheBall) {
  const struct {
    const char* ball; // the See node's ball; first a ball never seen
    double dMeasure;
    const ExpectedMotion* step; // null: nothing commanded
    const char* err;
  } cases[] = {
      {"", -2000, &RightTurnStep, ""},
      {"(B (pol 2 5 0))", 10, nullptr, ""},
      {"(B (pol 2 15 0))", 30, &LeftTurnStep, "Ang Greater Than 0 ***********\n"},
      {"(B (pol 2 -15 0))", -30, &RightTurnStep, ""},
      {"(B (pol 2 10 0))", 20, nullptr, ""},
      {"(B (pol 2 -10 0))", -20, nullptr, ""},
  };
  double t = 200;
  agent->setWho(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ball);
    at(t += 10, std::string("(See ") + c.ball + ")");
    EXPECT_NEAR(agent->whenToTurn(), c.dMeasure, 1e-9);
    if (c.step == nullptr || c.dMeasure == -2000) {
      EXPECT_EQ(agent->whenToTurn(), c.dMeasure) << "exactly";
    }
    captured([&] {
      agent->howToTurn();
      return true;
    });
    std::ostringstream line;
    line << "Ang Less Than **************** " << agent->whenToTurn() << "\n";
    EXPECT_EQ(out, line.str());
    EXPECT_EQ(err, c.err);
    if (c.step == nullptr) {
      expectNoCommands();
      continue;
    }
    expectPhase(*c.step, 0);
    // The step runs on: preparation, stepping, a cycle that stops its joints and raises the
    // flag again, and the next step from its preparation to its end.
    const struct {
      double dt;
      int iPhase;
    } run[] = {{0.5, 0}, {1.1, 1},  {1.5, 2}, {1.8, -1}, {1.82, 0},
               {2.5, 0}, {2.82, 1}, {3.3, 2}, {3.64, -1}};
    for (const auto& r : run) {
      at(t + r.dt);
      captured([&] {
        agent->howToTurn();
        return true;
      });
      if (r.iPhase < 0)
        expectRest(*c.step);
      else
        expectPhase(*c.step, r.iPhase);
    }
    t += 10;
  }
}

} // namespace
