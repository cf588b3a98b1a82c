// Footsteps from a commanded walk: step lengths, sideways and turning steps, the legs' reach
// and the joints' top speeds; and the parameters' file.
#include "walking/StepPlanner.h"
#include "ScratchFolder.h"
#include "TarnvikConfig.h"
#include "walking/LegModel.h"
#include "walking/StepPattern.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace {

class StepPlannerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(model.loaded());
    ASSERT_TRUE(legs[LEG_LEFT].readFromModel(model.graph(), LEG_LEFT));
    ASSERT_TRUE(legs[LEG_RIGHT].readFromModel(model.graph(), LEG_RIGHT));
  }
  StepPlanner planner(const WalkParameters& params) const {
    return StepPlanner(params, legs[LEG_LEFT], legs[LEG_RIGHT]);
  }
  // Feet side by side at the origin, facing along x.
  FeetT standing(const StepPlanner& p) const {
    return {{0, p.stance() / 2, 0}, {0, -p.stance() / 2, 0}};
  }

  LegModel model{0};
  LegGeometry legs[2];
  WalkParameters params;
};

// Where each step lands seen from the foot that stands, for the first steps of a walk from
// standing, the left foot first.
TEST_F(StepPlannerTest, StepsFollowTheCommandWithinTheLongestSteps) {
  const StepPlanner p = planner(params);
  const double w = p.stance();
  const struct {
    const char* what;
    WalkCommandT cmd;
    Pose2DT left, right; // the left foot's and the right foot's steps
  } cases[] = {
      {"in place", {0, 0, 0}, {0, w, 0}, {0, -w, 0}},
      {"slowly forward", {0.1, 0, 0}, {0.03, w, 0}, {0.03, -w, 0}},
      {"too fast forward", {1, 0, 0}, {0.06, w, 0}, {0.06, -w, 0}},
      {"too fast backward", {-1, 0, 0}, {-0.04, w, 0}, {-0.04, -w, 0}},
      {"to the left", {0, 0.05, 0}, {0, w + 0.03, 0}, {0, -w, 0}},
      {"to the right, too fast", {0, -0.5, 0}, {0, w, 0}, {0, -w - 0.04, 0}},
      {"turning left", {0, 0, 30}, {0, w, 18}, {0, -w, 0}},
      {"turning right, too fast", {0, 0, -100}, {0, w, 0}, {0, -w, -20}},
      {"forward turning left", {0.1, 0, 20}, {0.03, w, 12}, {0.03, -w, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FeetT feet = standing(p);
    const std::vector<FootstepT> steps = p.plan(c.cmd, feet, LEG_LEFT, 6);
    ASSERT_EQ(steps.size(), 6u);
    for (const FootstepT& step : steps) {
      const Pose2DT rel = feet.of(otherSide(step.swing)).relative(step.land);
      const Pose2DT& want = step.swing == LEG_LEFT ? c.left : c.right;
      EXPECT_NEAR(rel.x, want.x, 1e-9);
      EXPECT_NEAR(rel.y, want.y, 1e-9);
      EXPECT_NEAR(rel.theta, want.theta, 1e-9);
      feet.of(step.swing) = step.land;
    }
    EXPECT_EQ(steps[0].swing, LEG_LEFT);
    EXPECT_EQ(steps[1].swing, LEG_RIGHT);
  }
}

// Seen from the standing foot, a turned foot swings its ankle a little towards it; soles 0.08
// wide on ankles 0.12 apart still keep 3 cm between them with this much less.
const double FootClearance = 0.01;

// Walking in every direction and turning both ways: seen from the standing foot, the
// swinging one never overlaps it, and on single moves never comes closer sideways than the
// feet stand (give or take the swing of a turned foot), each foot only ever turns outwards from the
// torso (the hips cannot turn it in), and the legs reach every place of every step within their
// joints' stops.
TEST_F(StepPlannerTest, EveryStepIsOneTheLegsCanMake) {
  const StepPlanner p = planner(params);
  for (double vx : {-0.2, 0.0, 0.2})
    for (double vy : {-0.1, 0.0, 0.1})
      for (double w : {-60.0, 0.0, 60.0}) {
        // Turning while walking brings a foot closer than this to the turned standing one
        // (down to 0.092 between the ankles at full speed): only single moves keep the
        // clearance yet.
        const bool bSingleMove = (vx != 0) + (vy != 0) + (w != 0) <= 1;
        SCOPED_TRACE(std::to_string(vx) + " " + std::to_string(vy) + " " + std::to_string(w));
        FeetT feet = standing(p);
        for (const FootstepT& step : p.plan({vx, vy, w}, feet, LEG_LEFT, 8)) {
          const StepPattern pattern(params, p.kinematics(LEG_LEFT), p.kinematics(LEG_RIGHT), feet,
                                    step);
          for (Time t = 0; t <= pattern.length() + 1e-9; t += 0.02) {
            const Pose2DT torso = pattern.torsoAt(t);
            const FeetT now = pattern.feetAt(t);
            const LegSideT stand = otherSide(step.swing);
            const double dSide = std::fabs(now.of(stand).relative(now.of(step.swing)).y);
            if (bSingleMove) {
              EXPECT_GE(dSide, p.stance() - FootClearance) << "feet too close at " << t;
            }
            EXPECT_GE(dSide, 0.09) << "soles 0.08 wide overlap at " << t;
            EXPECT_GE(torso.relative(now.left).theta, -1e-9);
            EXPECT_LE(torso.relative(now.right).theta, 1e-9);
            for (LegSideT side : {LEG_LEFT, LEG_RIGHT}) {
              const LegSolutionT s = pattern.legAt(side, t);
              ASSERT_TRUE(s.reachable && s.withinLimits) << "leg " << side << " at " << t;
            }
          }
          feet.of(step.swing) = step.land;
        }
      }
}

// Walking straight on, the torso's advance in each cycle of a steady walk: eased into and out
// of every step it stops between steps; gliding, it keeps one pace across them.
TEST_F(StepPlannerTest, GlidingTorsoKeepsItsPaceFromStepToStep) {
  const auto advances = [this](double dGlide) {
    WalkParameters glide = params;
    glide.torsoGlide = dGlide;
    const StepPlanner p = planner(glide);
    FeetT feet = standing(p);
    std::vector<double> dAdvance;
    double dLast = feet.middle().x;
    for (const FootstepT& step : p.plan({1, 0, 0}, feet, LEG_LEFT, 4)) {
      const StepPattern pattern(glide, p.kinematics(LEG_LEFT), p.kinematics(LEG_RIGHT), feet, step);
      for (Time t = 0.02; t <= pattern.length() + 1e-9; t += 0.02) {
        dAdvance.push_back(pattern.torsoAt(t).x - dLast);
        dLast = pattern.torsoAt(t).x;
      }
      feet.of(step.swing) = step.land;
    }
    return dAdvance;
  };
  // From the second step on both feet move a whole step each time.
  const std::vector<double> eased = advances(0), even = advances(1);
  const size_t cycles = eased.size() / 4;
  const double dPace = params.maxStepForward / params.stepTime * 0.02;
  for (size_t i = cycles; i < even.size(); ++i)
    EXPECT_NEAR(even[i], dPace, 1e-9) << "cycle " << i;
  EXPECT_LT(eased[cycles], dPace / 5);
  EXPECT_GT(eased[cycles + cycles / 2], dPace * 1.3);
}

// A quick step would ask the joints for more than their motors give: the planner shortens it
// until the share of top speed it needs is within the margin. Without the margin the same
// command gets the full step, which needs more.
TEST_F(StepPlannerTest, QuickStepsAreShortenedToTheJointsTopSpeeds) {
  WalkParameters quick = params;
  quick.stepTime = 0.08;
  quick.footLift = 0; // lifting takes its share whatever the step's length
  WalkParameters unbounded = quick;
  unbounded.speedMargin = 1000;
  const WalkCommandT fast{1, 0, 0};
  const StepPlanner bounded = planner(quick), free = planner(unbounded);
  const FeetT feet = standing(bounded);
  const FootstepT shortened = bounded.nextStep(fast, feet, LEG_LEFT);
  const FootstepT full = free.nextStep(fast, feet, LEG_LEFT);
  EXPECT_NEAR(full.land.x, quick.maxStepForward, 1e-9);
  EXPECT_LT(shortened.land.x, full.land.x - 0.005);
  EXPECT_GT(shortened.land.x, 0);
  const auto share = [&](const FootstepT& step) {
    return StepPattern(quick, bounded.kinematics(LEG_LEFT), bounded.kinematics(LEG_RIGHT), feet,
                       step)
        .peakSpeedShare(0.02);
  };
  EXPECT_LE(share(shortened), quick.speedMargin);
  EXPECT_GT(share(full), quick.speedMargin);
}

// Over many steps a turn adds up to what was asked for, two steps at a time: the foot on the
// side of the turn opens, the other closes.
TEST_F(StepPlannerTest, TurningAddsUpToTheCommand) {
  const StepPlanner p = planner(params);
  for (double w : {-30.0, 25.0}) {
    FeetT feet = standing(p);
    for (const FootstepT& step : p.plan({0, 0, w}, feet, w < 0 ? LEG_RIGHT : LEG_LEFT, 10))
      feet.of(step.swing) = step.land;
    EXPECT_NEAR(feet.middle().theta, w * 10 * params.stepTime, 1e-6);
    EXPECT_NEAR(feet.left.theta, feet.right.theta, 1e-9) << "the last step closed the feet";
  }
}

// A walk that only turns has its own double support when one is given: its feet lift later and
// land sooner. Any other walk, and a turn without its own, keeps the double support of all steps.
TEST_F(StepPlannerTest, TurningOnTheSpotHasItsOwnDoubleSupport) {
  WalkParameters turning = params;
  turning.doubleSupport = 0.2;
  turning.turnDoubleSupport = 0.1;
  const StepPlanner p = planner(turning);
  const FeetT feet = standing(p);
  // How high the swinging foot is at time t of the first step.
  const auto liftAt = [&](const WalkParameters& used, const WalkCommandT& cmd, Time t) {
    const FootstepT step = planner(used).nextStep(cmd, feet, LEG_LEFT);
    return StepPattern(used, p.kinematics(LEG_LEFT), p.kinematics(LEG_RIGHT), feet, step).liftAt(t);
  };
  WalkParameters without = turning;
  without.turnDoubleSupport = -1;
  const struct {
    const char* what;
    const WalkParameters& used;
    WalkCommandT cmd;
    double share; // the double support expected
  } cases[] = {
      {"turning on the spot", turning, {0, 0, 60}, 0.1},
      {"walking on and turning", turning, {0.1, 0, 60}, 0.2},
      {"stepping sideways", turning, {0, 0.05, 0}, 0.2},
      {"turning without its own", without, {0, 0, 60}, 0.2},
  };
  for (const auto& c : cases) {
    // The foot rises half the double support into the step.
    const Time rises = c.share * c.used.stepTime / 2;
    EXPECT_EQ(liftAt(c.used, c.cmd, rises - 0.002), 0) << c.what;
    EXPECT_GT(liftAt(c.used, c.cmd, rises + 0.002), 0) << c.what;
  }
}

TEST(WalkParametersTest, FileSetsTheGivenKeysAndRefusesUnknownOnes) {
  ScratchFolder scratch;
  WalkParameters params;
  ASSERT_TRUE(params.loadFromFile(scratch.write(
      "walk.conf", "; ours\n((step_time 0.25) (max_step_turn 15) (hip_height 0.2))")));
  EXPECT_DOUBLE_EQ(params.stepTime, 0.25);
  EXPECT_DOUBLE_EQ(params.maxStepTurn, 15);
  EXPECT_DOUBLE_EQ(params.hipHeight, 0.2);
  EXPECT_DOUBLE_EQ(params.maxStepForward, WalkParameters().maxStepForward);

  const struct {
    const char* text;
    const char* message;
  } bad[] = {
      {"((step_time 0.2) (stride 3) (foot_lift 1))",
       "(WalkParameters::loadFromFile) Unknown walking parameter: 'stride'\n"},
      {"((step_time 0.2 0.3))", "(WalkParameters::loadFromFile) Not a (key value) pair: "
                                "(step_time 0.2 0.3)\n"},
  };
  for (const auto& b : bad) {
    WalkParameters p;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(p.loadFromFile(scratch.write("bad.conf", b.text)));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), b.message);
    EXPECT_DOUBLE_EQ(p.footLift, WalkParameters().footLift) << "nothing after the bad pair";
  }
}

// The file that comes with the player holds the built-in values.
// The shipped file loads, names every parameter the engine uses (so that a search's candidate
// written from it sets them all), and its steps last a whole number of cycles.
TEST(WalkParametersTest, ShippedFileLoadsAndSetsEveryParameter) {
  WalkParameters params;
  const std::string strFile = std::string(DATA_PATH) + "/walk.conf";
  ASSERT_TRUE(params.loadFromFile(strFile));
  std::ifstream in(strFile);
  const std::string strText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* key : {"step_time",
                          "double_support",
                          "max_step_forward",
                          "max_step_backward",
                          "max_step_side",
                          "max_step_turn",
                          "foot_lift",
                          "hip_height",
                          "foot_spread",
                          "speed_margin",
                          "sway",
                          "torso_lean",
                          "torso_glide",
                          "joint_gain",
                          "walk_speed",
                          "turn_speed",
                          "gyro_pitch_gain",
                          "gyro_roll_gain",
                          "heading_gain",
                          "settle_time",
                          "start_steps",
                          "turn_double_support"})
    EXPECT_NE(strText.find(std::string("(") + key + " "), std::string::npos) << key;
  const double dCycles = params.stepTime / 0.02;
  EXPECT_NEAR(dCycles, std::round(dCycles), 1e-9);
}

} // namespace
