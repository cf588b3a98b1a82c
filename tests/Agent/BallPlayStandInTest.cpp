#include "PlayerProcess.h"
#include "ScratchFolder.h"
#include "SimHarness.h"
#include "TarnvikConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// The player with ball play on plays in lockstep against the stand-in, alone, placed at the
// centre facing the far goal with the ball put before it. The stand-in does not move a robot
// for its steps, so walking to a ball cannot be shown there; what can is whether the player
// kicks a ball lying at its right foot, and only walks at one that lies away.
class BallPlayStandInTest : public ::testing::TestWithParam<std::pair<double, double>> {
protected:
  // The settings shipped, with our own motions and ball play added.
  std::string settings() {
    const std::string strShipped = PlayerProcess::readAll(DATA_PATH "/agent.conf");
    const std::size_t uiEnd = strShipped.rfind(')');
    return scratch.write("agent.conf", strShipped.substr(0, uiEnd) +
                                           "(own_motions yes)(play_ball yes)" +
                                           strShipped.substr(uiEnd));
  }
  // A hinge's angle (degrees) in one truth line; NaN when the line has none.
  static double angle(const std::string& strLine, const std::string& strJoint) {
    const std::string strKey = "\"" + strJoint + "\":";
    const std::size_t uiAt = strLine.find(strKey);
    return uiAt == std::string::npos ? std::nan("")
                                     : std::strtod(strLine.c_str() + uiAt + strKey.size(), nullptr);
  }
  // The cycles of the truth in which the right leg swings forward (hip beyond KickSwing) on a
  // straight left leg (knee within StraightKnee of straight): the kick's swing. Walking swings
  // its legs as far, but always on bent knees.
  static int kickSwings(const std::string& strTruth) {
    std::istringstream in(strTruth);
    int iSwings = 0;
    for (std::string strLine; std::getline(in, strLine);)
      iSwings += angle(strLine, "rlj3") > KickSwing && angle(strLine, "llj4") > -StraightKnee;
    return iSwings;
  }
  // How far the left knee moved over the run.
  static double kneeTravel(const std::string& strTruth) {
    std::istringstream in(strTruth);
    double dLow = 0, dHigh = 0;
    for (std::string strLine; std::getline(in, strLine);) {
      const double d = angle(strLine, "llj4");
      if (std::isfinite(d)) {
        dLow = std::min(dLow, d);
        dHigh = std::max(dHigh, d);
      }
    }
    return dHigh - dLow;
  }

  static constexpr double KickSwing = 30;
  static constexpr double StraightKnee = 10;
  ScratchFolder scratch;
};

TEST_P(BallPlayStandInTest, KicksABallAtTheRightFootAndOnlyWalksAtOneAway) {
  const double dBallX = GetParam().first, dBallY = GetParam().second;
  const bool bAtFoot = dBallX < 0.5;
  const std::string strTruth = scratch.path("truth.jsonl");
  std::ostringstream script;
  script << "0.3 playmode PlayOn\n0.4 move left 2 0 0 0\n0.4 ball " << dBallX << " " << dBallY
         << "\n";
  SimProcess sim;
  ASSERT_TRUE(sim.start({"--sync", "--field", "30x20", "--noise", "server", "--kickoff-at", "0.2",
                         "--duration", "7", "--script", scratch.write("scene.script", script.str()),
                         "--truth", strTruth}));
  PlayerProcess player(
      {"-h", "127.0.0.1", "-p", std::to_string(sim.port()), "-n", "2", "-a", settings()});
  EXPECT_EQ(sim.waitExit(30000), 0) << sim.errors();
  ASSERT_TRUE(player.waitForExit());
  EXPECT_EQ(sim.errors().find("ignored"), std::string::npos) << sim.errors();
  const std::string strText = PlayerProcess::readAll(strTruth);
  // The kick swings for some cycles; a ball away brings no swing at all.
  if (bAtFoot)
    EXPECT_GT(kickSwings(strText), 5);
  else
    EXPECT_EQ(kickSwings(strText), 0);
  // Either way the legs move: stepping towards the ball, or the kick's own moves.
  EXPECT_GT(kneeTravel(strText), 30);
}

// The ball at the foot lies a little right of the right foot's middle: the kick sends a ball
// there straight on, and the stand-in cannot turn the robot to aim it.
INSTANTIATE_TEST_SUITE_P(BallPlaces, BallPlayStandInTest,
                         ::testing::Values(std::make_pair(0.155, -0.075),
                                           std::make_pair(2.5, 0.5)));

} // namespace
