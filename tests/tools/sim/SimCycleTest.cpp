/*
 * Starts the simulator with "--sync" and plays one scripted player against it, checking what that
 * player perceives cycle by cycle. The tests cover joints turning at a commanded speed, play modes
 * and beaming around the kick-off, and scripted tips that change accelerometer and foot readings.
 * In each one the player connects, shakes hands, then alternates receive and send, so message i
 * belongs to time i * Cycle and can be compared with a value worked out beforehand. Input scripts
 * and the truth file pass through temporary files that the test removes.
 */
#include "SimHarness.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Seconds between two messages; the expected angles, times and message indices below are computed
// from it.
const double Cycle = 0.02;

// A speed of 1.0 rad/s over 10 cycles gives 0.2 rad, or 11.46 degrees. At 2.0 over 30 cycles the
// free angle would be 68.75 degrees, so the upper stop at 45 decides.
struct JointCase {
  const char* effector;
  const char* perceptor;
  double speed; // rad/s
  int cycles;
  double low, high; // the model's stop angles
};

const JointCase JointCases[] = {
    {"he1", "hj1", 1.0, 10, -120.0, 120.0}, // free turn
    {"he1", "hj1", -2.5, 7, -120.0, 120.0}, // negative speed
    {"he2", "hj2", 2.0, 30, -45.0, 45.0},   // runs into the upper stop
    {"he2", "hj2", -3.0, 40, -45.0, 45.0},  // runs into the lower stop
    {"rle4", "rlj4", 1.0, 10, -130.0, 1.0}, // a stop just above zero
};

class SimJointTest : public ::testing::TestWithParam<JointCase> {};

TEST_P(SimJointTest, TurnsAtTheCommandedSpeedAndHoldsAtTheStop) {
  const JointCase c = GetParam();
  SimProcess sim;
  ASSERT_TRUE(sim.start({"--sync"}));
  SimConnection player;
  ASSERT_TRUE(player.connect(sim.port()));
  ASSERT_TRUE(player.handshake("Alpha", 2));
  std::string strMsg;
  ASSERT_TRUE(player.receive(strMsg));
  EXPECT_EQ(Perception::joint(strMsg, c.perceptor), 0.0);
  // The speed is sent once and holds until the next command for the joint.
  ASSERT_TRUE(player.send("(" + std::string(c.effector) + " " + std::to_string(c.speed) + ")"));
  // Five cycles beyond the turning time show that the joint stays where it is once the zero speed
  // has been sent.
  for (int i = 1; i <= c.cycles + 5; ++i) {
    ASSERT_TRUE(player.receive(strMsg));
    // Message i shows the effect of i cycles of turning, until the zero speed sent at c.cycles
    // freezes the expected angle.
    const int iTurning = std::min(i, c.cycles);
    const double dExpected = std::clamp(iTurning * Cycle * c.speed * 180.0 / M_PI, c.low, c.high);
    ASSERT_NEAR(Perception::joint(strMsg, c.perceptor), dExpected, 0.006) << "cycle " << i;
    ASSERT_TRUE(player.send(i == c.cycles ? "(" + std::string(c.effector) + " 0)" : ""));
  }
}

INSTANTIATE_TEST_SUITE_P(Joints, SimJointTest, ::testing::ValuesIn(JointCases));

// Reads every cycle's time, game time and play mode until the run ends.
struct CycleLog {
  std::vector<double> times, gameTimes;
  std::vector<std::string> modes;
};

TEST(SimScheduleTest, PlayModesAndGameTimeFollowTheKickOffAndBeamOnlyBeforeIt) {
  SimProcess sim;
  char path[] = "/tmp/tarnvik-truth-XXXXXX";
  // mkstemp replaces the X's in path and creates the file; the simulator gets it by name, so the
  // descriptor is closed at once.
  close(mkstemp(path));
  ASSERT_TRUE(sim.start({"--sync", "--kickoff-at", "0.5", "--duration", "3", "--truth", path}));
  SimConnection player;
  ASSERT_TRUE(player.connect(sim.port()));
  ASSERT_TRUE(player.handshake("Alpha", 4));
  CycleLog log;
  std::string strMsg;
  while (player.receive(strMsg)) {
    const std::string strGS = Perception::node(strMsg, "GS");
    log.times.push_back(Perception::number(Perception::node(strMsg, "time"), "now"));
    log.gameTimes.push_back(Perception::number(strGS, "t"));
    log.modes.push_back(Perception::compound(strGS, "pm").at(0));
    const double t = log.times.back();
    if (std::fabs(t - 0.1) < 1e-6)
      player.send("(beam 1.00 -2.50 90.00)"); // before kick-off: accepted
    // 2.5 s, the first cycle of PlayOn in the table of modes below.
    if (std::fabs(t - 3.0 + 0.5) < 1e-6)
      player.send("(beam 3.00 3.00 0.00)"); // in play: refused
    player.send("");
  }
  player.close();
  EXPECT_EQ(sim.waitExit(), 0);
  // 3 s at 0.02 s make 150 steps, plus the message at 0.00. The assertion also guards the indexing
  // by cycle that follows.
  ASSERT_EQ(log.times.size(), 151u); // 0.00 … 3.00
  for (size_t i = 0; i < log.times.size(); ++i) {
    const double t = i * Cycle;
    ASSERT_NEAR(log.times[i], t, 1e-6);
    // The margin absorbs rounding in i * Cycle, so that cycle 25 counts as 0.5 s and cycle 125 as
    // 2.5 s.
    const char* strMode = t < 0.5 - 1e-6   ? "BeforeKickOff"
                          : t < 2.5 - 1e-6 ? "KickOff_Left"
                                           : "PlayOn";
    EXPECT_EQ(log.modes[i], strMode) << t;
    EXPECT_NEAR(log.gameTimes[i], std::max(0.0, t - 0.5), 1e-6) << t;
  }
  EXPECT_NE(sim.errors().find("beam outside BeforeKickOff"), std::string::npos);
  std::ifstream truth(path);
  // Only the last line matters: it shows where the player ended, after both beams. Had the second
  // one worked, the place would be 3.00 3.00.
  std::string strLine, strLast;
  while (std::getline(truth, strLine))
    strLast = strLine;
  std::remove(path);
  EXPECT_NE(strLast.find("\"torso\":[1.0000,-2.5000,0.4000]"), std::string::npos) << strLast;
  EXPECT_NE(strLast.find("\"own\":[1.0000,-2.5000,90.0000]"), std::string::npos) << strLast;
}

struct TipCase {
  double at;
  const char* posture;
  double acc[3];
  bool feet;
};

const TipCase TipCases[] = {
    {0.10, "back", {0.0, 9.81, 0.0}, false}, {0.20, "front", {0.0, -9.81, 0.0}, false},
    {0.30, "left", {9.81, 0.0, 0.0}, false}, {0.40, "right", {-9.81, 0.0, 0.0}, false},
    {0.50, "up", {0.0, 0.0, 9.81}, true},
};

TEST(SimScriptTest, TippingOverTurnsTheAccelerometerAndLiftsTheFeet) {
  char path[] = "/tmp/tarnvik-script-XXXXXX";
  const int fd = mkstemp(path);
  std::string strScript = "# tipping scenario\n";
  for (const TipCase& c : TipCases)
    strScript += std::to_string(c.at) + " tip left 1 " + c.posture + "\n";
  ASSERT_EQ(write(fd, strScript.data(), strScript.size()), static_cast<ssize_t>(strScript.size()));
  close(fd);
  SimProcess sim;
  // 0.6 s leaves five more cycles after the last tip at 0.50 and yields 31 messages.
  ASSERT_TRUE(sim.start({"--sync", "--script", path, "--duration", "0.6"}));
  SimConnection player;
  ASSERT_TRUE(player.connect(sim.port()));
  ASSERT_TRUE(player.handshake("Alpha", 1));
  std::string strMsg;
  std::vector<std::string> byCycle;
  while (player.receive(strMsg) && player.send(""))
    byCycle.push_back(strMsg);
  player.close();
  std::remove(path);
  ASSERT_EQ(byCycle.size(), 31u);
  EXPECT_EQ(Perception::nodes(byCycle[2], "FRP").size(), 2u); // upright: both feet
  for (const TipCase& c : TipCases) {
    // Rounded, not truncated: a quotient a hair below a whole number would otherwise pick the
    // cycle before the tip.
    const std::string& strAt = byCycle[static_cast<size_t>(std::lround(c.at / Cycle))];
    const std::string strAcc = Perception::node(strAt, "ACC");
    for (size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(Perception::number(strAcc, "a", i), c.acc[i], 0.006) << c.posture << i;
    EXPECT_EQ(Perception::nodes(strAt, "FRP").size(), c.feet ? 2u : 0u) << c.posture;
  }
}

} // namespace
