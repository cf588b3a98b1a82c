// The fit against the real server: the robots of the stand-in's accuracy test play in lockstep,
// the trainer moves one of them across the field, the recorder's truth is the oracle. Their
// perceptions go through the world model with each method; vision cycles are matched to the
// truth by the game time while the game runs (the monitor's stream has no simulation time).
#include "ChildProcess.h"
#include "LocalisationScenarios.h"
#include "PerceptionReplay.h"
#include "RealServerFixture.h"
#include "TarnvikConfig.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Recorder clock: kick-off at 2 s, play on at 2.5 s, moves from 4 s on; the robots stop once
// their game clock reads this.
const double LastGameTime = 22.0;
const double CountFromGameTime = 1.0;

using RealServerLocalisationTest = RealServerFixture;

TEST_F(RealServerLocalisationTest, FitMeetsItsGoalsAgainstTheRecordersTruth) {
  // Robots join while others play: in sync, since in sync-fast this server may stall for good at
  // such a join.
  ASSERT_NO_FATAL_FAILURE(startServer("sync"));
  const std::string strTruth = scratch.path("truth.jsonl");
  const std::string strScript =
      scratch.write("trainer.script", "2 playmode KickOff_Left\n2.5 playmode PlayOn\n" +
                                          movesOfTheMovedRobot(4.0, 0.84, 21));
  ChildProcess recorder(RECORDER,
                        {"-p", std::to_string(server->monitorPort()), "-o", strTruth,
                         "--start-robots", "3", "--duration", "40", "--script", strScript});
  // One robot after the other, each once the one before stands at its place (the server builds
  // every new robot at the same spot), each in a thread of its own: the server waits for every
  // robot's answer before the next cycle, and builds a robot only as a cycle passes.
  std::vector<std::unique_ptr<ScriptedRobot>> robots;
  std::vector<std::thread> threads;
  const auto waitFor = [](const std::function<bool()>& done) {
    for (int i = 0; i < 600 && !done(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return done();
  };
  for (const LocalisationScenario& s : LocalisationScenarios) {
    robots.push_back(std::make_unique<ScriptedRobot>("Solvane", s.iNumber, s.plan));
    ScriptedRobot* robot = robots.back().get();
    ASSERT_TRUE(robot->join(server->agentPort()));
    threads.emplace_back([robot] {
      while (robot->cycle(20000)) {
      }
    });
    EXPECT_TRUE(waitFor([robot] { return robot->received() > 40; })) << s.strName;
  }
  const bool bPlayed = waitFor([&] { return robots.front()->gameTime() >= LastGameTime; });
  ASSERT_TRUE(server->stop());
  for (std::thread& t : threads)
    t.join();
  for (const auto& robot : robots)
    robot->close();
  ASSERT_TRUE(recorder.waitForExit(20000));
  ASSERT_TRUE(bPlayed) << "the game did not run: " << recorder.errors();

  const std::string strOld = scratch.write("old.conf", "((localisation three_landmarks))");
  std::string strTable = PoseAccuracy::header();
  for (std::size_t r = 0; r < robots.size(); ++r) {
    const LocalisationScenario& s = LocalisationScenarios[r];
    SCOPED_TRACE(s.strName);
    const std::map<long, TruePose> truth = readCameraTruth(strTruth, false, s.iNumber, true);
    const auto byGameTime = [](const CameraCycle& c, long& lKey) {
      lKey = std::lround(c.dGameTime * 100);
      return c.strPlayMode == "PlayOn" && c.dGameTime >= CountFromGameTime;
    };
    const MethodAccuracy m = measureBothMethods(*robots[r], s.iNumber, strOld, truth, byGameTime);
    strTable += m.fit.row(s.strName, "least squares") + m.old.row("", "three landmarks");
    expectFitGoals(m.fit, 100u);
  }
  std::cout << "real server, vision cycles matched to the recorder's truth by game time:\n"
            << strTable;
}

} // namespace
