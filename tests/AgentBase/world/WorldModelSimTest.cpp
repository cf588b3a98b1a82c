// The world model against the simulation stand-in, in lockstep: a small client hands every
// perception to the model as the connection would, and the localised camera pose is compared
// with the stand-in's ground truth of the same cycle.
#include "world/WorldModelFixture.h"

#include "ScratchFolder.h"
#include "SimHarness.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using Vorn::Quaternion;
using Vorn::VecPosition;

namespace {

// One cycle of the scenario: an optional beam (x, y, heading of our own view) and the speeds
// of the two head joints from then on.
struct Step {
  int iCycle;
  bool bBeam;
  double x, y, dHeading;
  double dPan, dTilt; // rad/s
};

const Step Scenario[] = {
    {0, true, -3, 2, 0, 0, 0},       {6, true, -8, -4, 135, 0, 0},
    {12, true, 2, 5, -90, 1.5, 0},   {30, false, 0, 0, 0, 0, 0.8},
    {42, true, 6.5, -1, 170, 0, 0},  {48, true, 0.5, -5.5, 45, -2, -0.6},
    {66, true, -1, 0.5, -150, 0, 0}, {72, true, 8, 4.5, -120, 0, 0},
};
const int ScenarioCycles = 80;

// Camera pose from localisation at the time of a perception.
struct Sample {
  double dTime;
  VecPosition pos;
  Quaternion q;
};

double headingOf(const Quaternion& q) {
  const VecPosition x = q * VecPosition(1, 0, 0);
  return std::atan2(x.getY(), x.getX()) * 180 / M_PI;
}

double angleBetween(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

// The numbers of a JSON array "key":[a,b,...] that follows `from` in the text.
std::vector<double> jsonArray(const std::string& strText, std::size_t from,
                              const std::string& strKey) {
  std::vector<double> values;
  const std::size_t pos = strText.find("\"" + strKey + "\":[", from);
  if (pos == std::string::npos)
    return values;
  std::istringstream in(strText.substr(pos + strKey.size() + 4));
  for (double d; in >> d;) {
    values.push_back(d);
    char c = 0;
    if (!(in >> c) || c != ',')
      break;
  }
  return values;
}

// The truth file: our player's camera pose by the time of its cycle.
std::map<long, Sample> readTruth(const std::string& strFile, const std::string& strTeam) {
  std::map<long, Sample> truth;
  std::ifstream in(strFile);
  for (std::string strLine; std::getline(in, strLine);) {
    const double dTime = std::atof(strLine.c_str() + strLine.find("\"time\":") + 7);
    const std::size_t player = strLine.find("{\"team\":\"" + strTeam + "\"");
    if (player == std::string::npos)
      continue;
    const std::vector<double> p = jsonArray(strLine, player, "camera");
    const std::vector<double> q = jsonArray(strLine, player, "camera_quat");
    if (p.size() == 3 && q.size() == 4)
      truth[std::lround(dTime * 100)] = {dTime, VecPosition(p[0], p[1], p[2]),
                                         Quaternion(q[0], q[1], q[2], q[3])};
  }
  return truth;
}

struct Errors {
  std::size_t uiSamples = 0;
  double dPosMean = 0, dPosMax = 0, dHeadingMean = 0, dHeadingMax = 0, dTurnMax = 0;
  double dPanMax = 0, dTiltMax = 0; // how far the head was turned, degrees
};

class WorldModelSimTest : public WorldModelTest {
protected:
  // Plays the scenario as `strTeam` (after an opponent team "Alpha" when bRight) and compares
  // every localised vision cycle with the truth.
  Errors run(bool bRight, double dNoise) {
    Errors errors;
    ScratchFolder scratch;
    const std::string strTruth = scratch.path("truth.jsonl");
    std::ostringstream noise;
    noise << dNoise;
    SimProcess sim;
    // All-round vision every cycle, and beaming allowed throughout.
    EXPECT_TRUE(sim.start({"--sync", "--sync-players", bRight ? "2" : "1", "--vision-interval", "1",
                           "--view-cone", "0", "--kickoff-at", "100", "--noise", noise.str(),
                           "--truth", strTruth}))
        << sim.errors();
    SimConnection us, them;
    WorldModel::initWorldModel("Solvane", 5);
    EXPECT_TRUE(us.connect(sim.port()) && us.handshake("Solvane", 5));
    if (bRight) {
      EXPECT_TRUE(them.connect(sim.port()) && them.handshake("Alpha", 3));
    }
    if (::testing::Test::HasFailure())
      return errors;

    std::vector<Sample> samples;
    std::string strBody, strOther;
    // Joined once the game state names our number; beaming needs that. Every perception gets
    // exactly one answer, which lets the next cycle run.
    bool bJoined = false;
    for (int i = 0; i < 20 && !bJoined; ++i) {
      if (i > 0 && !(us.send("") && (!bRight || them.send(""))))
        break;
      if (!us.receive(strBody) || (bRight && !them.receive(strOther)))
        break;
      update(strBody);
      bJoined = strBody.find("(unum 5)") != std::string::npos;
    }
    EXPECT_TRUE(bJoined) << "never joined: " << sim.errors();
    EXPECT_EQ(wm->getSide(), bRight ? SIDE_RIGHT : SIDE_LEFT);
    for (int iCycle = 0; iCycle < ScenarioCycles && !::testing::Test::HasFailure(); ++iCycle) {
      std::string strAnswer; // joint speeds hold until the next command
      for (const Step& s : Scenario) {
        if (s.iCycle != iCycle)
          continue;
        std::ostringstream out;
        if (s.bBeam)
          out << "(beam " << s.x << " " << s.y << " " << s.dHeading << ")";
        out << "(he1 " << s.dPan << ")(he2 " << s.dTilt << ")";
        strAnswer = out.str();
      }
      EXPECT_TRUE(us.send(strAnswer) && (!bRight || them.send("")));
      if (!us.receive(strBody) || (bRight && !them.receive(strOther))) {
        ADD_FAILURE() << "no perception in cycle " << iCycle << ": " << sim.errors();
        break;
      }
      const std::size_t from = log->text().size();
      update(strBody);
      errors.dPanMax = std::max(errors.dPanMax, std::fabs(wm->getJointAngle("hj1")));
      errors.dTiltMax = std::max(errors.dTiltMax, std::fabs(wm->getJointAngle("hj2")));
      // A vision cycle that placed us: no complaint about the landmarks' triangle.
      if (strBody.find("(See") != std::string::npos &&
          log->text().find("Rotated matrix", from) == std::string::npos)
        samples.push_back({wm->getTime(), wm->getAgentPosition(), wm->getAgentOrientation()});
    }
    us.close();
    them.close();
    EXPECT_EQ(sim.stop(), 0) << sim.errors();

    const std::map<long, Sample> truth = readTruth(strTruth, "Solvane");
    for (const Sample& s : samples) {
      const auto it = truth.find(std::lround(s.dTime * 100));
      if (it == truth.end()) {
        ADD_FAILURE() << "no truth at " << s.dTime;
        continue;
      }
      // Both teams localise in the field frame: landmarks carry their field names for both.
      const VecPosition pos = it->second.pos;
      const Quaternion q = it->second.q;
      const double dPos = (s.pos - pos).getMagnitude();
      const double dHeading = angleBetween(headingOf(s.q), headingOf(q));
      double dTurn = 0; // the largest angle between an axis and its true direction
      for (const VecPosition& axis :
           {VecPosition(1, 0, 0), VecPosition(0, 1, 0), VecPosition(0, 0, 1)}) {
        const VecPosition a = s.q * axis, b = q * axis;
        dTurn = std::max(dTurn, std::atan2(a.cross(b).getMagnitude(), a.dot(b)) * 180 / M_PI);
      }
      errors.dPosMean += dPos;
      errors.dHeadingMean += dHeading;
      errors.dPosMax = std::max(errors.dPosMax, dPos);
      errors.dHeadingMax = std::max(errors.dHeadingMax, dHeading);
      errors.dTurnMax = std::max(errors.dTurnMax, dTurn);
      ++errors.uiSamples;
    }
    if (errors.uiSamples > 0) {
      errors.dPosMean /= errors.uiSamples;
      errors.dHeadingMean /= errors.uiSamples;
    }
    std::cout << (bRight ? "right" : "left") << " team, noise " << dNoise << ": "
              << errors.uiSamples << " cycles, position error mean " << errors.dPosMean
              << " m, max " << errors.dPosMax << " m; heading error mean " << errors.dHeadingMean
              << " deg, max " << errors.dHeadingMax << " deg; whole turn max " << errors.dTurnMax
              << " deg" << std::endl;
    return errors;
  }
};

// Without noise only the two decimals of the measurements stand between the pose and the truth.
TEST_F(WorldModelSimTest, LocalisedCameraMatchesTheTruth) {
  for (const bool bRight : {false, true}) {
    SCOPED_TRACE(bRight ? "right team" : "left team");
    destroy();
    create(true);
    const Errors e = run(bRight, 0);
    EXPECT_GT(e.dPanMax, 30) << "the head turned";
    EXPECT_GT(e.dTiltMax, 10) << "the head tilted";
    EXPECT_EQ(e.uiSamples, static_cast<std::size_t>(ScenarioCycles)) << "placed in every cycle";
    EXPECT_LT(e.dPosMax, 0.05);
    EXPECT_LT(e.dHeadingMax, 1.0);
    EXPECT_LT(e.dTurnMax, 1.0);
  }
}

// With noise of one degree and one percent every cycle is still placed, near the truth.
TEST_F(WorldModelSimTest, NoisyVisionStillPlacesTheCamera) {
  const Errors e = run(false, 1);
  EXPECT_EQ(e.uiSamples, static_cast<std::size_t>(ScenarioCycles));
  EXPECT_LT(e.dPosMean, 1.5);
  EXPECT_LT(e.dHeadingMean, 5.0);
}

} // namespace
