#include "SimHarness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const double Cycle = 0.02;
const double CameraHeight = 0.57; // torso 0.40 above the ground, camera 0.17 above the torso
const double Deg = M_PI / 180.0;

// A viewer in its own team's frame: torso place, facing, head pan and tilt in degrees.
struct Viewer {
  double x, y, yaw, pan, tilt;
};

struct Point {
  const char* name;
  double x, y, z; // in the viewer's own frame
};

// Worked by hand: undo the turn (facing plus pan) about the vertical, then the tilt about the
// sideways axis, and read distance, bearing and elevation.
void expectedPolar(const Viewer& v, const Point& p, double pol[3]) {
  const double dx = p.x - v.x, dy = p.y - v.y, dz = p.z - CameraHeight;
  const double a = (v.yaw + v.pan) * Deg, t = v.tilt * Deg;
  const double x1 = dx * std::cos(a) + dy * std::sin(a);
  const double y1 = -dx * std::sin(a) + dy * std::cos(a);
  const double x2 = x1 * std::cos(t) + dz * std::sin(t);
  const double z2 = -x1 * std::sin(t) + dz * std::cos(t);
  pol[0] = std::sqrt(dx * dx + dy * dy + dz * dz);
  pol[1] = std::atan2(y1, x2) / Deg;
  pol[2] = std::asin(z2 / pol[0]) / Deg;
}

// What any player of either team should see, by landmark name, in its own frame: corner flags
// on the ground, goal posts 2.1 apart at the posts' height.
std::vector<Point> landmarks(double l = 18, double w = 12, double h = 0.375) {
  const double x = l / 2, y = w / 2;
  return {{"F1L", -x, y, 0},    {"F2L", -x, -y, 0},    {"F1R", x, y, 0},    {"F2R", x, -y, 0},
          {"G1L", -x, 1.05, h}, {"G2L", -x, -1.05, h}, {"G1R", x, 1.05, h}, {"G2R", x, -1.05, h}};
}

double turned(double dSpeed, int iCycles) { return dSpeed * iCycles * Cycle * 180.0 / M_PI; }

void checkSee(const std::string& strSee, const Viewer& v, const std::vector<Point>& points,
              double dCone) {
  ASSERT_FALSE(strSee.empty());
  size_t uiHidden = 0;
  for (const Point& p : points) {
    double want[3], got[3];
    expectedPolar(v, p, want);
    const bool bVisible = dCone == 0.0 || std::fabs(want[1]) <= dCone / 2.0;
    if (dCone > 0.0 && std::fabs(std::fabs(want[1]) - dCone / 2.0) < 0.5)
      continue; // too close to the edge of the cone to call
    ASSERT_EQ(Perception::polar(strSee, p.name, got), bVisible) << p.name << "\n" << strSee;
    if (!bVisible) {
      ++uiHidden;
      continue;
    }
    EXPECT_NEAR(got[0], want[0], 0.006) << p.name;
    EXPECT_NEAR(got[1], want[1], 0.006) << p.name;
    EXPECT_NEAR(got[2], want[2], 0.006) << p.name;
  }
  // The poses are chosen so that the cone hides some of the points.
  EXPECT_EQ(uiHidden > 0, dCone > 0.0);
}

class SimVisionTest : public ::testing::TestWithParam<double> {};

// Alpha 2 (left) and Beta 5 (right) beam, turn their heads, and look at the landmarks, the
// ball and each other; then Alpha speaks and Beta hears it from Alpha's direction.
TEST_P(SimVisionTest, SeesAndHearsFromAWorkedOutPose) {
  const double dCone = GetParam();
  char path[] = "/tmp/tarnvik-script-XXXXXX";
  const int fd = mkstemp(path);
  const std::string strScript = "0 ball 1.5 -0.5\n";
  ASSERT_EQ(write(fd, strScript.data(), strScript.size()), 16);
  close(fd);
  SimProcess sim;
  ASSERT_TRUE(sim.start({"--sync", "--sync-players", "2", "--kickoff-at", "10", "--script", path,
                         "--view-cone", std::to_string(dCone)}));
  SimConnection alpha, beta;
  ASSERT_TRUE(alpha.connect(sim.port()) && alpha.handshake("Alpha", 2));
  ASSERT_TRUE(beta.connect(sim.port()) && beta.handshake("Beta", 5));
  std::string strA, strB;
  for (int k = 0; k < 15; ++k) {
    ASSERT_TRUE(alpha.receive(strA) && beta.receive(strB)) << k;
    const std::string strBeamA = k == 1 ? "(beam -3.00 2.00 30.00)" : "";
    const std::string strBeamB = k == 1 ? "(beam 4.00 1.00 -120.00)" : "";
    const std::string strHeadA = k == 1 ? "(he1 0.5)" : k == 11 ? "(he1 0)" : "";
    const std::string strHeadB = k == 1 ? "(he1 -1.0)(he2 0.8)" : k == 6 ? "(he1 0)(he2 0)" : "";
    ASSERT_TRUE(alpha.send(strBeamA + strHeadA) && beta.send(strBeamB + strHeadB));
  }
  ASSERT_TRUE(alpha.receive(strA) && beta.receive(strB)); // cycle 15: a vision cycle
  std::remove(path);
  const Viewer viewA = {-3, 2, 30, turned(0.5, 10), 0};
  const Viewer viewB = {4, 1, -120, turned(-1.0, 5), turned(0.8, 5)};
  std::vector<Point> seenByA = landmarks(), seenByB = landmarks();
  seenByA.push_back({"B", 1.5, -0.5, 0.042});
  seenByA.push_back({"P Beta 5", -4, -1, 0.40});
  seenByB.push_back({"B", -1.5, 0.5, 0.042});
  seenByB.push_back({"P Alpha 2", 3, -2, 0.40});
  checkSee(Perception::node(strA, "See"), viewA, seenByA, dCone);
  checkSee(Perception::node(strB, "See"), viewB, seenByB, dCone);

  ASSERT_TRUE(alpha.send("(say hello)") && beta.send(""));
  ASSERT_TRUE(alpha.receive(strA) && beta.receive(strB));
  EXPECT_EQ(Perception::node(strA, "hear"), "(hear 0.30 self hello)");
  double want[3];
  expectedPolar(viewB, {"A", 3, -2, 0.40}, want);
  const std::vector<std::string> heard =
      Perception::compound("(x " + Perception::node(strB, "hear") + ")", "hear");
  ASSERT_EQ(heard.size(), 3u) << strB;
  EXPECT_EQ(heard[0], "0.30");
  EXPECT_NEAR(std::atof(heard[1].c_str()), want[1], 0.006);
  EXPECT_EQ(heard[2], "hello");
}

INSTANTIATE_TEST_SUITE_P(Cones, SimVisionTest, ::testing::Values(0.0, 120.0));

// Today's server's field, as bin/conf ships it: 30 x 20 with goal posts 0.8 high.
TEST(SimFieldTest, TodaysFieldIsSeenWhereTheShippedSettingsPutIt) {
  SimProcess sim;
  ASSERT_TRUE(sim.start({"--sync", "--field", "30x20", "--view-cone", "0", "--kickoff-at", "10"}));
  SimConnection alpha;
  ASSERT_TRUE(alpha.connect(sim.port()) && alpha.handshake("Alpha", 2));
  std::string strA;
  for (int k = 0; k < 6; ++k) {
    ASSERT_TRUE(alpha.receive(strA)) << k;
    // A beam travels on its own, ahead of the cycle's answer.
    ASSERT_TRUE((k != 1 || alpha.send("(beam -3.00 2.00 30.00)")) && alpha.send(""));
  }
  ASSERT_TRUE(alpha.receive(strA)); // cycle 6: a vision cycle
  checkSee(Perception::node(strA, "See"), {-3, 2, 30, 0, 0}, landmarks(30, 20, 0.8), 0.0);
}

} // namespace
