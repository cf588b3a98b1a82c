// The walk from cycle to cycle: standing, starting, stepping feet in turn, the commanded speed
// on the footsteps, stopping into a stand, and joint speeds within the motors' reach.
#include "walking/WalkEngine.h"
#include "walking/LegModel.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

class WalkEngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(model.loaded());
    ASSERT_TRUE(legs[LEG_LEFT].readFromModel(model.graph(), LEG_LEFT));
    ASSERT_TRUE(legs[LEG_RIGHT].readFromModel(model.graph(), LEG_RIGHT));
    params.sway = 0.02;
    params.torsoLean = 5;
  }
  WalkEngine engine() const { return WalkEngine(params, legs[LEG_LEFT], legs[LEG_RIGHT]); }

  // The most any joint's angle changes from one cycle to the next.
  static double largestChange(const LegTargetsT& a, const LegTargetsT& b) {
    double d = 0;
    for (int i = 0; i < LegJointCount; ++i)
      d = std::max({d, std::fabs(a.left[i] - b.left[i]), std::fabs(a.right[i] - b.right[i])});
    return d;
  }
  // Where the torso stands between the feet.
  static Pose2DT middle(const WalkEngine& e) { return e.feet().middle(); }

  LegModel model{0};
  LegGeometry legs[2];
  WalkParameters params;
};

const WalkCommandT Stop{};
const int CyclesPerStep = 15; // step_time 0.3 at 0.02 a cycle

TEST_F(WalkEngineTest, StandsStillUntilAWalkIsAskedFor) {
  WalkEngine e = engine();
  const LegTargetsT first = e.next(Stop);
  for (int i = 0; i < 20; ++i) {
    const LegTargetsT now = e.next(Stop);
    EXPECT_TRUE(e.standing());
    EXPECT_FALSE(e.stepEnded());
    EXPECT_NEAR(largestChange(first, now), 0, 1e-12);
  }
  // Standing on bent knees, both legs alike but mirrored in their rolls.
  EXPECT_LT(first.left[3], -10);
  EXPECT_NEAR(first.left[3], first.right[3], 1e-9);
  EXPECT_NEAR(first.left[1], -first.right[1], 1e-9);
}

// Each case walks 20 steps from standing; the side a walk opens with is the side it moves or
// turns to, and the feet then take turns, one step every step_time.
TEST_F(WalkEngineTest, StepsTakeTurnsFromTheSideOfTheMove) {
  const struct {
    const char* what;
    WalkCommandT cmd;
    LegSideT first;
  } cases[] = {
      {"forward", {0.2, 0, 0}, LEG_LEFT},         {"backward", {-0.1, 0, 0}, LEG_LEFT},
      {"to the right", {0, -0.05, 0}, LEG_RIGHT}, {"to the left", {0, 0.05, 0}, LEG_LEFT},
      {"turning right", {0, 0, -40}, LEG_RIGHT},  {"turning left", {0, 0, 40}, LEG_LEFT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WalkEngine e = engine();
    e.next(Stop);
    std::vector<LegSideT> swings;
    for (int cycle = 0; cycle < 20 * CyclesPerStep; ++cycle) {
      const LegSideT swinging = e.swingSide();
      e.next(c.cmd);
      EXPECT_FALSE(e.standing());
      if (e.stepEnded()) {
        swings.push_back(swinging);
        EXPECT_EQ(cycle % CyclesPerStep, 0) << "a step of the wrong length ends at " << cycle;
      }
    }
    ASSERT_GE(swings.size(), 19u);
    EXPECT_EQ(swings[0], c.first);
    for (size_t i = 1; i < swings.size(); ++i)
      EXPECT_NE(swings[i], swings[i - 1]) << "step " << i;
  }
}

// The feet land where the planner puts them: the torso's way over many steps is the
// commanded speed, within the longest steps of the parameters.
TEST_F(WalkEngineTest, ReachesTheCommandedSpeedOnItsFootsteps) {
  const struct {
    const char* what;
    WalkCommandT cmd;
    Pose2DT perSecond; // the way the torso makes in a second, walking on
  } cases[] = {
      {"slowly forward", {0.1, 0, 0}, {0.1, 0, 0}},
      {"faster than the longest steps", {1, 0, 0}, {params.maxStepForward / params.stepTime, 0, 0}},
      {"backward", {-0.1, 0, 0}, {-0.1, 0, 0}},
      {"to the left", {0, 0.05, 0}, {0, 0.05, 0}},
      {"turning right", {0, 0, -20}, {0, 0, -20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WalkEngine e = engine();
    e.next(Stop);
    // Two steps to get going; then 20 steps measured, an even number so that the opening and
    // closing steps of a sideways or turning walk come in pairs.
    Pose2DT from;
    int steps = 0;
    while (steps < 22) {
      e.next(c.cmd);
      if (!e.stepEnded())
        continue;
      if (++steps == 2)
        from = middle(e);
    }
    const Pose2DT way = from.relative(middle(e));
    const Time dt = 20 * params.stepTime;
    if (c.perSecond.theta == 0) {
      EXPECT_NEAR(way.x / dt, c.perSecond.x, 1e-6);
      EXPECT_NEAR(way.y / dt, c.perSecond.y, 1e-6);
    } else {
      // Turning on the spot, the torso goes round a little circle about the feet.
      EXPECT_LT(std::hypot(way.x, way.y), e.planner().stance());
    }
    EXPECT_NEAR(Vorn::VecPosition::normalizeAngle(middle(e).theta - from.theta) / dt,
                c.perSecond.theta, 1e-6);
  }
}

// From standing, the first start_steps steps grow to full length one by one; every walk from
// a stand grows again, and sideways steps grow alike while turns do not.
TEST_F(WalkEngineTest, GrowsTheFirstStepsOfAWalkFromStanding) {
  const struct {
    double startSteps;
    std::vector<double> shares; // of a full step, for the first steps of the walk
  } cases[] = {
      {0, {1, 1, 1}},
      {3, {0.25, 0.5, 0.75, 1, 1}},
      {1.5, {0.4, 0.8, 1, 1}},
  };
  const WalkCommandT walk{0.1, 0.02, 0};
  const double full = walk.forward * params.stepTime;
  for (const auto& c : cases) {
    params.startSteps = c.startSteps;
    WalkEngine e = engine();
    for (int walkFromStand = 0; walkFromStand < 2; ++walkFromStand) {
      SCOPED_TRACE(testing::Message() << c.startSteps << " start steps, walk " << walkFromStand);
      e.next(Stop);
      for (size_t step = 0; step < c.shares.size(); ++step) {
        e.next(walk);
        const LegSideT swing = e.swingSide();
        while (!e.stepEnded())
          e.next(walk);
        const Pose2DT landed = e.feet().of(otherSide(swing)).relative(e.feet().of(swing));
        EXPECT_NEAR(landed.x, c.shares[step] * full, 1e-9) << "step " << step;
        if (swing == LEG_LEFT) { // the opening step: two steps' worth of the sideways speed
          EXPECT_NEAR(landed.y - e.planner().stance(),
                      c.shares[step] * 2 * walk.left * params.stepTime, 1e-9);
        }
      }
      while (!e.standing())
        e.next(Stop);
    }
  }
}

// Asked to stop in any cycle of a walk, it ends the step under way, closes the feet side by
// side with at most one more step and stands still: within two steps' time.
TEST_F(WalkEngineTest, StopsIntoAStandWithinTwoSteps) {
  const WalkCommandT walks[] = {{0.2, 0, 0}, {0, 0.05, 0}, {0, 0, 45}, {0.1, -0.03, -20}};
  for (const WalkCommandT& walk : walks)
    for (int walked = 31; walked < 31 + 2 * CyclesPerStep; walked += 4) {
      SCOPED_TRACE(testing::Message() << "walk " << walk.forward << " " << walk.left << " "
                                      << walk.turn << " stopped after " << walked);
      WalkEngine e = engine();
      e.next(Stop);
      for (int i = 0; i < walked; ++i)
        e.next(walk);
      int cycles = 0;
      while (!e.standing() && cycles < 10 * CyclesPerStep) {
        e.next(Stop);
        ++cycles;
      }
      EXPECT_TRUE(e.standing());
      EXPECT_LE(cycles, 2 * CyclesPerStep);
      const Pose2DT rel = e.feet().right.relative(e.feet().left);
      EXPECT_NEAR(rel.x, 0, 1e-9);
      EXPECT_NEAR(rel.y, e.planner().stance(), 1e-9);
      EXPECT_NEAR(rel.theta, 0, 1e-9);
      // Standing is the same pose wherever the walk stopped, and it holds.
      const LegTargetsT stand = e.next(Stop);
      EXPECT_NEAR(largestChange(stand, engine().next(Stop)), 0, 1e-9);
      EXPECT_NEAR(largestChange(stand, e.next(Stop)), 0, 1e-12);
    }
}

// Walking, starting and stopping, no leg joint is asked to turn faster than the parameters'
// share of its motor's top speed from one cycle to the next, nor beyond its stops.
TEST_F(WalkEngineTest, KeepsEveryJointWithinItsSpeedAndStops) {
  const std::vector<WalkCommandT> program = {{0.5, 0, 0},  {0, 0, 90},     {0, -0.2, 0},
                                             {-0.3, 0, 0}, {0.3, 0.1, 40}, {0, 0, -90}};
  WalkEngine e = engine();
  LegTargetsT last = e.next(Stop);
  double worst = 0;
  auto check = [&](const WalkCommandT& cmd) {
    const LegTargetsT now = e.next(cmd);
    for (LegSideT side : {LEG_LEFT, LEG_RIGHT})
      for (int i = 0; i < LegJointCount; ++i) {
        const JointRangeT& range = legs[side].joints[i];
        EXPECT_GE(now.of(side)[i], range.low - 1e-9);
        EXPECT_LE(now.of(side)[i], range.high + 1e-9);
        worst = std::max(worst, std::fabs(now.of(side)[i] - last.of(side)[i]) / WalkEngine::Cycle /
                                    range.topSpeed);
      }
    last = now;
  };
  for (const WalkCommandT& cmd : program) {
    for (int i = 0; i < 6 * CyclesPerStep; ++i)
      check(cmd);
    for (int i = 0; i < 3 * CyclesPerStep; ++i)
      check(Stop);
  }
  EXPECT_LE(worst, params.speedMargin + 1e-9);
  EXPECT_GT(worst, 0.1); // the walk did move the joints
}

} // namespace
