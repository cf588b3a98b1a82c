// Our own walk engine on the real server: a lone robot walks and turns in lockstep as a
// walking trial asks, with the recorder as the oracle: it must not fall, must get somewhere
// and must stand still once told to stop.
#include "ChildProcess.h"
#include "MatchRecords.h"
#include "RealServerFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// When the trainer puts the robot at (-5, 0) facing the far goal, and when play starts.
const char* const TrainerScript = "0.5 move left 2 -5 0 -90\n1.5 playmode PlayOn\n";
constexpr double PlayAt = 1.5;
constexpr double WalkSeconds = 10;
constexpr double WatchAfter = 2;
// A standing torso is about 0.35 high; a fallen one lies below 0.2.
constexpr double FallenBelow = 0.2;

class RealServerWalkTest : public RealServerFixture {
protected:
  // Walks robot 2 as (forward, sideways, turn) asks for WalkSeconds of play, then stops it;
  // the walk engine's parameters are the shipped ones.
  void walk(double dForward, double dTurn) {
    ASSERT_NO_FATAL_FAILURE(startServer("sync"));
    const std::string strConf = scratch.write(
        "agent.conf", "((agent_model rsg/agent/nao/nao.rsg)(field_length 30)(field_width 20)"
                      "(training no)(own_motions yes)(walk_trial " +
                          std::to_string(dForward) + " 0 " + std::to_string(dTurn) + " " +
                          std::to_string(WalkSeconds) + "))");
    ChildProcess recorder(RECORDER,
                          {"-p", std::to_string(server->monitorPort()), "-o",
                           scratch.path("truth.jsonl"), "--start-robots", "1", "--duration",
                           std::to_string(PlayAt + WalkSeconds + WatchAfter), "--script",
                           scratch.write("trainer.script", TrainerScript)});
    ChildProcess player(PLAYER_PROGRAM, {"-p", std::to_string(server->agentPort()), "-n", "2", "-a",
                                         strConf, "-sync", "yes"});
    ASSERT_TRUE(recorder.waitForExit(90000)) << "the trial did not run its duration";
    ASSERT_TRUE(server->stop());
    ASSERT_TRUE(player.waitForExit(10000)) << "the player outlived the server";
    for (const SeenFrame& frame : readTruth(scratch.path("truth.jsonl")))
      if (frame.playMode == "PlayOn" && frame.player(false, 2) != nullptr)
        path.push_back(frame);
    ASSERT_GT(path.size(), 100u) << "too little of the trial was recorded";
  }

  const SeenPlayer& robot(const SeenFrame& frame) const { return *frame.player(false, 2); }
  // The frames from `from` seconds of play on, up to `to`.
  std::vector<const SeenFrame*> during(double from, double to) const {
    std::vector<const SeenFrame*> out;
    for (const SeenFrame& frame : path)
      if (frame.time - path.front().time >= from && frame.time - path.front().time <= to)
        out.push_back(&frame);
    return out;
  }
  void expectNoFall() const {
    for (const SeenFrame& frame : path)
      ASSERT_GT(robot(frame).torso[2], FallenBelow)
          << "fell " << frame.time - path.front().time << " s into play";
  }
  // The last second: the robot stands where it stopped.
  void expectStandingStill() const {
    const std::vector<const SeenFrame*> last = during(WalkSeconds + 1, WalkSeconds + WatchAfter);
    ASSERT_GT(last.size(), 10u);
    const SeenPlayer& a = robot(*last.front());
    const SeenPlayer& b = robot(*last.back());
    EXPECT_LT(std::hypot(b.torso[0] - a.torso[0], b.torso[1] - a.torso[1]), 0.03);
  }

  std::vector<SeenFrame> path;
};

TEST_F(RealServerWalkTest, WalksForwardWithoutFallingAndStops) {
  walk(0.1, 0);
  expectNoFall();
  const std::vector<const SeenFrame*> walked = during(0, WalkSeconds);
  const double dGone = robot(*walked.back()).torso[0] - robot(*walked.front()).torso[0];
  EXPECT_GT(dGone, 0.05 * WalkSeconds) << "towards the far goal";
  expectStandingStill();
}

TEST_F(RealServerWalkTest, TurnsOnTheSpotWithoutFallingAndStops) {
  walk(0, 30);
  expectNoFall();
  // Facing in the team's own view turns left (anticlockwise); on the spot means within a
  // stride of where it began.
  const std::vector<const SeenFrame*> turned = during(0, WalkSeconds);
  double dTurned = 0;
  for (size_t i = 1; i < turned.size(); ++i)
    dTurned += std::remainder(robot(*turned[i]).own[2] - robot(*turned[i - 1]).own[2], 360.0);
  EXPECT_GT(dTurned, 15 * WalkSeconds);
  const SeenPlayer& a = robot(*turned.front());
  const SeenPlayer& b = robot(*turned.back());
  EXPECT_LT(std::hypot(b.torso[0] - a.torso[0], b.torso[1] - a.torso[1]), 0.5);
  expectStandingStill();
}

} // namespace
