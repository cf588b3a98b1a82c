#include "SimHarness.h"

#include "parse/SLangParser.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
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

// The landmarks by name in the field frame (the left team's own): corner flags on the ground,
// goal posts 2.1 apart at the posts' height.
std::vector<Point> landmarks(double l = 18, double w = 12, double h = 0.375) {
  const double x = l / 2, y = w / 2;
  return {{"F1L", -x, y, 0},    {"F2L", -x, -y, 0},    {"F1R", x, y, 0},    {"F2R", x, -y, 0},
          {"G1L", -x, 1.05, h}, {"G2L", -x, -1.05, h}, {"G1R", x, 1.05, h}, {"G2R", x, -1.05, h}};
}

// The same names where the right team finds them in its own frame, the field turned by half a
// turn: like today's server, the stand-in names landmarks by the field for both teams.
std::vector<Point> landmarksOfTheRightTeam() {
  std::vector<Point> points = landmarks();
  for (Point& p : points) {
    p.x = -p.x;
    p.y = -p.y;
  }
  return points;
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
  std::vector<Point> seenByA = landmarks(), seenByB = landmarksOfTheRightTeam();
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

// The ends of every line piece of a See node, as (distance, horizontal, vertical) triples.
std::vector<std::vector<double>> lineEnds(const std::string& strSee) {
  std::vector<std::vector<double>> ends;
  for (const std::string& strLine : Perception::nodes(strSee.substr(1, strSee.size() - 2), "L")) {
    Vorn::StringList tokens, words;
    Vorn::SLangParser::parseSExpression(strLine, tokens, nullptr);
    for (const std::string& strToken : tokens)
      if (strToken.rfind("(pol ", 0) == 0 &&
          Vorn::SLangParser::parseSExpression(strToken, words, nullptr) && words.size() == 4)
        ends.push_back({std::atof(words[1].c_str()), std::atof(words[2].c_str()),
                        std::atof(words[3].c_str())});
  }
  return ends;
}

// A seen point back on the field (the viewer's own frame), undoing expectedPolar.
Point onField(const Viewer& v, const std::vector<double>& pol) {
  const double h = pol[1] * Deg, e = pol[2] * Deg, t = v.tilt * Deg, a = (v.yaw + v.pan) * Deg;
  const double x2 = pol[0] * std::cos(e) * std::cos(h), y1 = pol[0] * std::cos(e) * std::sin(h);
  const double z2 = pol[0] * std::sin(e);
  const double x1 = x2 * std::cos(t) - z2 * std::sin(t), dz = x2 * std::sin(t) + z2 * std::cos(t);
  return {"", v.x + x1 * std::cos(a) - y1 * std::sin(a), v.y + x1 * std::sin(a) + y1 * std::cos(a),
          CameraHeight + dz};
}

// Today's field's lines, written out by hand: edges, halfway line, penalty areas 1.8 deep and
// 6 wide, the centre circle of radius 2 as ten chords from angle 0 on.
std::vector<std::pair<Point, Point>> todaysLines() {
  std::vector<std::pair<Point, Point>> lines = {
      {{"", 0, -10, 0}, {"", 0, 10, 0}},       {{"", 15, -10, 0}, {"", 15, 10, 0}},
      {{"", -15, -10, 0}, {"", -15, 10, 0}},   {{"", -15, 10, 0}, {"", 15, 10, 0}},
      {{"", -15, -10, 0}, {"", 15, -10, 0}},   {{"", 13.2, -3, 0}, {"", 13.2, 3, 0}},
      {{"", 13.2, 3, 0}, {"", 15, 3, 0}},      {{"", 13.2, -3, 0}, {"", 15, -3, 0}},
      {{"", -13.2, -3, 0}, {"", -13.2, 3, 0}}, {{"", -13.2, 3, 0}, {"", -15, 3, 0}},
      {{"", -13.2, -3, 0}, {"", -15, -3, 0}}};
  for (int i = 0; i < 10; ++i)
    lines.push_back({{"", 2 * std::cos(i * 36 * Deg), 2 * std::sin(i * 36 * Deg), 0},
                     {"", 2 * std::cos((i + 1) * 36 * Deg), 2 * std::sin((i + 1) * 36 * Deg), 0}});
  return lines;
}

// How far a point lies from the segment a-b, and where along it (0 at a, 1 at b).
double offSegment(const Point& p, const Point& a, const Point& b, double& dAlong) {
  const double dx = b.x - a.x, dy = b.y - a.y, dLength2 = dx * dx + dy * dy;
  dAlong = ((p.x - a.x) * dx + (p.y - a.y) * dy) / dLength2;
  const double t = std::clamp(dAlong, 0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy) + std::fabs(p.z);
}

// A viewer on today's field sees the parts of the lines inside its view cone: every end of a
// piece lies on a field line, at one of its own ends or on the cone's edge, and every line with
// a point well inside the cone is seen.
TEST(SimFieldTest, LinesAreSeenUpToTheEdgesOfTheViewCone) {
  const Viewer views[] = {{-3, 2, 30, 0, 0}, {9, -1, 10, 0, 0}, {0.5, 0.5, 95, 0, 0}};
  for (const Viewer& v : views) {
    SCOPED_TRACE(std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.yaw));
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--sync", "--field", "30x20", "--kickoff-at", "10"}));
    SimConnection alpha;
    ASSERT_TRUE(alpha.connect(sim.port()) && alpha.handshake("Alpha", 2));
    std::string strA;
    char strBeam[96];
    std::snprintf(strBeam, sizeof(strBeam), "(beam %.2f %.2f %.2f)", v.x, v.y, v.yaw);
    for (int k = 0; k < 6; ++k) {
      ASSERT_TRUE(alpha.receive(strA)) << k;
      ASSERT_TRUE((k != 1 || alpha.send(strBeam)) && alpha.send(""));
    }
    ASSERT_TRUE(alpha.receive(strA)); // cycle 6: a vision cycle
    const std::vector<std::pair<Point, Point>> lines = todaysLines();
    std::vector<bool> seen(lines.size(), false);
    const std::vector<std::vector<double>> ends = lineEnds(Perception::node(strA, "See"));
    ASSERT_FALSE(ends.empty());
    for (const std::vector<double>& pol : ends) {
      const Point p = onField(v, pol);
      // Where lines meet, a point is on several of them: the end of one of them will do.
      bool bOnALine = false, bAtAnEnd = false;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        double dAlong = 0;
        if (offSegment(p, lines[i].first, lines[i].second, dAlong) > 0.02)
          continue;
        bOnALine = seen[i] = true;
        const double dLength =
            std::hypot(lines[i].second.x - lines[i].first.x, lines[i].second.y - lines[i].first.y);
        bAtAnEnd = bAtAnEnd || std::min(std::fabs(dAlong), std::fabs(1 - dAlong)) * dLength < 0.02;
      }
      EXPECT_TRUE(bOnALine) << p.x << " " << p.y << " " << p.z;
      EXPECT_TRUE(bAtAnEnd || std::fabs(std::fabs(pol[1]) - 60) < 0.015)
          << "an end inside the cone that is no line's end: " << p.x << " " << p.y;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
      bool bInside = false;
      for (int k = 0; k <= 20 && !bInside; ++k) {
        const Point& a = lines[i].first;
        const Point& b = lines[i].second;
        double pol[3];
        expectedPolar(v, {"", a.x + (b.x - a.x) * k / 20, a.y + (b.y - a.y) * k / 20, 0}, pol);
        bInside = std::fabs(pol[1]) < 58;
      }
      if (bInside) {
        EXPECT_TRUE(seen[i]) << "line " << i;
      }
    }
  }
}

// The server's noise: a calibration offset per robot, fixed for the match, shifts every
// position it sees (a ball close by shows it plainly), and the angles scatter by the server's
// deviations; the same seed gives the same offsets, another seed others.
TEST(SimFieldTest, ServersNoiseHasAnOffsetPerRobotAndItsDeviations) {
  struct Run {
    std::map<int, std::vector<double>> meanOffset; // per robot: the ball's mean error across
    double dHorizontalSpread = 0;                  // of the far landmarks' horizontal angles
  };
  const auto run = [](const std::string& strSeed) {
    Run result;
    char script[] = "/tmp/tarnvik-script-XXXXXX";
    const int fd = mkstemp(script);
    const std::string strScript = "0 ball -2.3 2.4\n";
    EXPECT_EQ(write(fd, strScript.data(), strScript.size()),
              static_cast<ssize_t>(strScript.size()));
    close(fd);
    SimProcess sim;
    EXPECT_TRUE(sim.start({"--sync", "--sync-players", "2", "--field", "30x20", "--noise", "server",
                           "--seed", strSeed, "--kickoff-at", "100", "--script", script}));
    SimConnection robots[2];
    const Viewer views[2] = {{-3, 2, 30, 0, 0}, {-1.5, 2.5, 170, 0, 0}};
    for (int r = 0; r < 2; ++r)
      EXPECT_TRUE(robots[r].connect(sim.port()) && robots[r].handshake("Alpha", 2 + r));
    std::map<int, std::vector<std::vector<double>>> errors;
    std::vector<double> horizontal;
    bool bTalking = true;
    for (int k = 0; k < 400 && bTalking; ++k)
      for (int r = 0; r < 2 && bTalking; ++r) {
        std::string strMsg;
        char strBeam[96];
        std::snprintf(strBeam, sizeof(strBeam), "(beam %.2f %.2f %.2f)", views[r].x, views[r].y,
                      views[r].yaw);
        bTalking =
            robots[r].receive(strMsg) && (k != 1 || robots[r].send(strBeam)) && robots[r].send("");
        EXPECT_TRUE(bTalking) << "cycle " << k;
        double got[3], want[3];
        const std::string strSee = Perception::node(strMsg, "See");
        if (k < 6 || strSee.empty() || !Perception::polar(strSee, "B", got))
          continue;
        expectedPolar(views[r], {"B", -2.3, 2.4, 0.042}, want);
        // Across the line of sight, where the rounding of the angles is a tenth of a
        // millimetre at this distance: metres sideways and upwards.
        errors[r].push_back(
            {(got[1] - want[1]) * Deg * want[0], (got[2] - want[2]) * Deg * want[0]});
        if (r == 0 && Perception::polar(strSee, "F1R", got)) {
          expectedPolar(views[0], {"F1R", 15, 10, 0}, want);
          horizontal.push_back(got[1] - want[1]);
        }
      }
    std::remove(script);
    for (const auto& entry : errors) {
      std::vector<double> mean(2, 0.0);
      for (const std::vector<double>& e : entry.second)
        for (int i = 0; i < 2; ++i)
          mean[i] += e[i] / entry.second.size();
      result.meanOffset[entry.first] = mean;
    }
    double dSum = 0, dSquares = 0;
    for (double d : horizontal) {
      dSum += d;
      dSquares += d * d;
    }
    const double n = static_cast<double>(horizontal.size());
    result.dHorizontalSpread = n > 1 ? std::sqrt((dSquares - dSum * dSum / n) / (n - 1)) : 0;
    EXPECT_GT(n, 100);
    return result;
  };
  const Run first = run("3"), again = run("3"), other = run("4");
  ASSERT_EQ(first.meanOffset.size(), 2u);
  for (const auto& entry : first.meanOffset)
    for (int i = 0; i < 2; ++i) {
      // An offset within 5 mm on each axis is at most 5 mm times the root of 3 across the line.
      EXPECT_LT(std::fabs(entry.second[i]), 0.0087) << "robot " << entry.first << " axis " << i;
      EXPECT_EQ(entry.second[i], again.meanOffset.at(entry.first)[i]);
    }
  const auto distance = [](const std::vector<double>& a, const std::vector<double>& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1]);
  };
  EXPECT_GT(distance(first.meanOffset.at(0), first.meanOffset.at(1)), 0.001) << "each its own";
  EXPECT_GT(distance(first.meanOffset.at(0), other.meanOffset.at(0)), 0.001) << "seeded";
  EXPECT_NEAR(first.dHorizontalSpread, 0.1225, 0.025);
}

} // namespace
