// The fit against the stand-in with today's server's noise: three robots play one lockstep
// match on today's field, their perceptions go through the world model with each method, and
// the camera pose of every vision cycle is measured against the stand-in's truth of that cycle.
#include "LocalisationScenarios.h"
#include "PerceptionReplay.h"
#include "ScratchFolder.h"
#include "SimHarness.h"
#include "TarnvikConfig.h"

#include <cmath>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

const int MatchCycles = 1200;
// The robots beam and stand still first; the counting starts once they have.
const double CountFrom = 1.0;

TEST(LocalisationAccuracyTest, FitMeetsItsGoalsOnTheStandInWithTheServersNoise) {
  ScratchFolder scratch;
  ASSERT_TRUE(scratch.ok());
  const std::string strTruth = scratch.path("truth.jsonl");
  // Moved at 2.02 s and every 0.84 s after, always between two vision cycles.
  const std::string strScript = scratch.write("moves.script", movesOfTheMovedRobot(2.02, 0.84, 25));
  SimProcess sim;
  ASSERT_TRUE(
      sim.start({"--sync", "--sync-players", "3", "--field", "30x20", "--noise", "server", "--seed",
                 "5", "--kickoff-at", "100", "--truth", strTruth, "--script", strScript}))
      << sim.errors();
  std::vector<std::unique_ptr<ScriptedRobot>> robots;
  for (const LocalisationScenario& s : LocalisationScenarios) {
    robots.push_back(std::make_unique<ScriptedRobot>("Solvane", s.iNumber, s.plan));
    ASSERT_TRUE(robots.back()->join(sim.port()));
  }
  for (int i = 0; i < MatchCycles; ++i)
    for (const auto& robot : robots)
      ASSERT_TRUE(robot->cycle()) << "cycle " << i << ": " << sim.errors();
  for (const auto& robot : robots)
    robot->close();
  EXPECT_EQ(sim.stop(), 0) << sim.errors();

  const std::string strOld = scratch.write("old.conf", "((localisation three_landmarks))");
  std::string strTable = PoseAccuracy::header();
  for (std::size_t r = 0; r < robots.size(); ++r) {
    const LocalisationScenario& s = LocalisationScenarios[r];
    SCOPED_TRACE(s.strName);
    const std::map<long, TruePose> truth = readCameraTruth(strTruth, false, s.iNumber, false);
    const auto bySimulationTime = [](const CameraCycle& c, long& lKey) {
      lKey = std::lround(c.dTime * 100);
      return c.dTime >= CountFrom;
    };
    const MethodAccuracy m =
        measureBothMethods(*robots[r], s.iNumber, strOld, truth, bySimulationTime);
    strTable += m.fit.row(s.strName, "least squares") + m.old.row("", "three landmarks");
    expectFitGoals(m.fit, 250u);
    if (s.iNumber == 3) {
      EXPECT_EQ(m.old.samples(), 0u) << "three landmarks place nothing from one half";
    }
  }
  std::cout << "stand-in, today's field and the server's noise (seed 5):\n" << strTable;
}

} // namespace
