// The least-squares fit of the camera's pose, chosen by the shipped settings of today's server,
// on worked examples: exact measurements, a view of one half, two landmarks with a line, an
// outlier, vision that fixes nothing, the neck turning between vision cycles, and falls.
#include "world/CameraView.h"
#include "world/WorldModelFixture.h"

#include "ScratchFolder.h"
#include "TarnvikConfig.h"
#include "math/Matrix3.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Vorn::Quaternion;
using Vorn::VecPosition;

namespace {

const VecPosition Ball(6, -2, 0.042);
const Pose Upright(VecPosition(4, 0, 0.57), 0, 0, 0, TodaysField);

struct FallCaseT {
  const char* strName;
  Quaternion lying; // the torso's turn against upright
  AgentFallStateT state;
};
const FallCaseT EverySide[] = {
    {"back", Quaternion(-90, VecPosition(0, 1, 0)), AS_FALLEN_BACK},
    {"front", Quaternion(90, VecPosition(0, 1, 0)), AS_FALLEN_FRONT},
    {"left side", Quaternion(-90, VecPosition(1, 0, 0)), AS_FALLEN_LEFT},
    {"right side", Quaternion(90, VecPosition(1, 0, 0)), AS_FALLEN_RIGHT},
};

Quaternion turnOf(const Pose& pose) {
  Vorn::Matrix3 m;
  m.fromAxes(pose.axes[0], pose.axes[1], pose.axes[2]);
  return Quaternion(m);
}

// The accelerometer of a torso turned so, at rest: gravity's reaction in the torso body's own
// axes, x to the robot's right, y ahead, z up; written precisely, as the landmarks are.
std::string accelerometer(const Quaternion& torso, double dWeight = 9.81) {
  const VecPosition up = torso.getConjugate() * VecPosition(0, 0, dWeight); // x ahead, y left
  char strOut[128];
  std::snprintf(strOut, sizeof(strOut), "(ACC (n torso) (a %.9f %.9f %.9f))", -up.getY(), up.getX(),
                up.getZ());
  return strOut;
}

class LocalizationFitTest : public WorldModelTest {
protected:
  void SetUp() override { useMethod(LOCALISATION_LEAST_SQUARES); }

  // A fresh world model with today's shipped settings, with the fit or with three landmarks.
  void useMethod(LocalisationT method, bool bOwnMotions = false) {
    destroy();
    AgentSettings* settings = AgentSettings::getSingleton();
    ASSERT_TRUE(settings->loadFromFile(DATA_PATH "/agent.conf"));
    if (method == LOCALISATION_THREE_LANDMARKS) {
      ASSERT_TRUE(
          settings->loadFromFile(scratch.write("old.conf", "((localisation three_landmarks))")));
    }
    if (bOwnMotions) {
      ASSERT_TRUE(settings->loadFromFile(scratch.write("own.conf", "((own_motions yes))")));
    }
    create(true);
    ASSERT_EQ(settings->getLocalisation(), method);
  }
  // Cycles without vision, each with the accelerometer of the torso and the neck's angles.
  void stand(const Quaternion& torso, double dPan = 0, int iCycles = 3) {
    for (int i = 0; i < iCycles; ++i)
      update(timeNode(dTime += 0.02) + accelerometer(torso) + neck(dPan));
  }
  // Standing upright, seen so by a vision cycle: not down.
  void standSeenUpright() {
    stand(turnOf(Upright));
    look(Upright, {"F1R", "F2R", "G1R", "G2R"}, "");
    ASSERT_EQ(wm->getAgentFallState(), AS_NORMAL);
  }
  // A vision cycle: the landmarks named and what else the camera sees.
  bool look(const Pose& pose, const std::vector<std::string>& names, const std::string& strMore,
            double dPan = 0) {
    const Quaternion camera = turnOf(pose);
    const Quaternion torso = camera * Quaternion(-dPan, VecPosition(0, 0, 1));
    return update(timeNode(dTime += 0.02) + accelerometer(torso) + neck(dPan) +
                  pose.see(names, strMore));
  }
  static std::string neck(double dPan) {
    return "(HJ (n hj1) (ax " + std::to_string(dPan) + "))(HJ (n hj2) (ax 0))";
  }
  void expectPose(const Pose& pose, double dTol = 1e-6) {
    expectNear(wm->getAgentPosition(), pose.pos, dTol);
    const Quaternion q = wm->getAgentOrientation();
    for (int i = 0; i < 3; ++i) {
      VecPosition unit(0, 0, 0);
      unit[i] = 1;
      expectNear(q * unit, pose.axes[i], dTol);
    }
  }

  ScratchFolder scratch;
  double dTime = 1.0;
};

// Exact measurements give the exact pose: where three landmarks do, the fit agrees with them;
// it also places a camera that sees one half only, or two landmarks and a line.
TEST_F(LocalizationFitTest, ExactMeasurementsGiveTheExactPose) {
  const struct {
    const char* strName;
    Pose pose;
    std::vector<std::string> seen;
    bool bThreeLandmarksPlace;
    std::vector<std::pair<VecPosition, VecPosition>> lines;
  } cases[] = {
      {"aligned with the field",
       Pose(VecPosition(0, 0, 0.57), 0, 0, 0, TodaysField),
       {"G1L", "G1R", "F1L"},
       true,
       {}},
      {"turned about all axes",
       Pose(VecPosition(3.2, -1.7, 0.45), 37, -20, 12, TodaysField),
       AllLandmarks,
       true,
       {}},
      {"facing our goal, head low",
       Pose(VecPosition(-6.5, 2.5, 0.38), -160, 25, -8, TodaysField),
       {"G2R", "F2R", "G1L", "F2L"},
       true,
       {}},
      {"lying on its side",
       Pose(VecPosition(1, 4, 0.1), 70, 5, 90, TodaysField),
       {"F1R", "G2L", "G1L"},
       true,
       {}},
      {"their half only",
       Pose(VecPosition(5, 1, 0.57), 10, -5, 0, TodaysField),
       {"F1R", "F2R", "G1R", "G2R"},
       false,
       {}},
      {"three of our half, near the corner",
       Pose(VecPosition(-12, 7, 0.5), 160, 8, -3, TodaysField),
       {"F1L", "G1L", "G2L"},
       false,
       {}},
      {"two landmarks and the penalty line",
       Pose(VecPosition(8, -3, 0.57), 5, 15, 0, TodaysField),
       {"G1R", "G2R"},
       false,
       {{VecPosition(13.2, 1, 0), VecPosition(13.2, -2, 0)}}},
      {"two landmarks and the side line",
       Pose(VecPosition(-10, 6, 0.55), 150, 20, 3, TodaysField),
       {"F1L", "G1L"},
       false,
       {{VecPosition(-12, 10, 0), VecPosition(-9, 10, 0)}}},
  };
  for (const LocalisationT method : {LOCALISATION_THREE_LANDMARKS, LOCALISATION_LEAST_SQUARES}) {
    useMethod(method);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.strName) +
                   (method == LOCALISATION_LEAST_SQUARES ? ", fit" : ", three landmarks"));
      const bool bPlaces = method == LOCALISATION_LEAST_SQUARES || c.bThreeLandmarksPlace;
      const VecPosition before = wm->getAgentPosition();
      stand(turnOf(c.pose));
      std::string strMore = " (B " + c.pose.polar(Ball) + ")";
      for (const auto& l : c.lines)
        strMore += c.pose.line(l.first, l.second);
      const std::size_t from = log->text().size();
      EXPECT_EQ(look(c.pose, c.seen, strMore), bPlaces) << log->text().substr(from);
      if (bPlaces) {
        expectPose(c.pose);
        expectNear(wm->getBallPos(), Ball, 1e-6);
      } else {
        EXPECT_EQ(reportedErrors(from), 1);
        EXPECT_EQ(wm->getAgentPosition(), before);
      }
    }
  }
}

// Two landmarks leave the camera free to turn about the line between them, and gravity gives no
// tilt while the torso moves: a piece of field line on the ground then fixes the turn, started
// from the tilt of the pose before.
TEST_F(LocalizationFitTest, TwoLandmarksAndALineNeedNoGravity) {
  const Pose before(VecPosition(7.6, -2.8, 0.57), 0, 12, 0, TodaysField);
  const Pose now(VecPosition(8, -3, 0.57), 5, 15, 0, TodaysField);
  const std::string strShaken = "(ACC (n torso) (a 1.50 -0.40 12.10))";
  stand(turnOf(before));
  ASSERT_TRUE(look(before, AllLandmarks, ""));
  for (int i = 0; i < 3; ++i)
    update(timeNode(dTime += 0.02) + strShaken);
  const std::string strLine = now.line({13.2, 1, 0}, {13.2, -2, 0});
  ASSERT_TRUE(update(timeNode(dTime += 0.02) + strShaken + now.see({"G1R", "G2R"}, strLine)))
      << log->text();
  expectPose(now);
}

// A landmark measured far from where it stands is left out: the others (with gravity's tilt,
// when only two remain) give the exact pose.
TEST_F(LocalizationFitTest, OutlierIsLeftOut) {
  const Pose pose(VecPosition(-4, -2, 0.57), 20, 10, 0, TodaysField);
  const Pose nearby(VecPosition(-4.2, -2.1, 0.57), 22, 10, 0, TodaysField);
  const struct {
    const char* strName;
    std::vector<std::string> seen;
    VecPosition error; // of G1R: distance (m), horizontal and vertical angle (degrees)
  } cases[] = {
      {"five landmarks, one 1.5 m too far",
       {"F1R", "F2R", "G1R", "G2R", "F1L"},
       VecPosition(1.5, 0, 0)},
      {"five landmarks, one 2 degrees aside",
       {"F1R", "F2R", "G1R", "G2R", "F1L"},
       VecPosition(0, 2, 0)},
      {"three landmarks, one 3 degrees low", {"F1R", "G1R", "G2L"}, VecPosition(0, 0, -3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strName);
    stand(turnOf(nearby));
    ASSERT_TRUE(look(nearby, AllLandmarks, "")) << log->text();
    stand(turnOf(pose));
    std::vector<std::string> good;
    for (const std::string& strName : c.seen)
      if (strName != "G1R")
        good.push_back(strName);
    const std::string strOutlier =
        " (G1R " + pose.polar(landmarkOn(TodaysField, "G1R"), c.error) + ")";
    ASSERT_TRUE(look(pose, good, strOutlier)) << log->text();
    expectPose(pose);
  }
}

// Vision that fixes no pose counts one error and keeps the place: one landmark, even with a
// line; two without a line while the torso is not still (gravity then gives no tilt); none.
TEST_F(LocalizationFitTest, NoPoseWhereNothingFixesIt) {
  const Pose known(VecPosition(2, 3, 0.57), 0, 0, 0, TodaysField);
  const Pose now(VecPosition(2.5, 3.5, 0.57), 30, 10, 0, TodaysField);
  const struct {
    const char* strName;
    std::vector<std::string> seen;
    std::string strMore;
    const char* strShaken; // an accelerometer node of a torso that is moving, or none
  } cases[] = {
      {"one landmark and a line", {"F1R"}, now.line({13.2, 3, 0}, {13.2, -1, 0}), ""},
      {"two landmarks while moving", {"F1R", "G1R"}, "", "(ACC (n torso) (a 1.50 -0.40 12.10))"},
      {"nothing", {}, " (B " + now.polar(Ball) + ")", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strName);
    stand(turnOf(known));
    ASSERT_TRUE(look(known, AllLandmarks, ""));
    std::string strVision = timeNode(dTime += 0.02) + now.see(c.seen, c.strMore);
    if (*c.strShaken != '\0') {
      for (int i = 0; i < 3; ++i)
        update(timeNode(dTime += 0.02) + c.strShaken);
      strVision += c.strShaken;
    }
    const std::size_t from = log->text().size();
    EXPECT_FALSE(update(strVision));
    EXPECT_EQ(reportedErrors(from), 1);
    expectNear(wm->getAgentPosition(), known.pos, 1e-6);
  }
}

// Between vision cycles the camera turns with the neck: a ball seen in a cycle whose vision
// fixes no pose is placed with the head's direction of that cycle, where three landmarks
// place it with the direction of their last pose.
TEST_F(LocalizationFitTest, CameraTurnsWithTheNeckBetweenVisionCycles) {
  const Pose torso(VecPosition(-3, 1, 0.57), 40, 0, 0, TodaysField);
  const Pose turned(VecPosition(-3, 1, 0.57), 40 + 60, 0, 0, TodaysField);
  for (const LocalisationT method : {LOCALISATION_LEAST_SQUARES, LOCALISATION_THREE_LANDMARKS}) {
    SCOPED_TRACE(method == LOCALISATION_LEAST_SQUARES ? "fit" : "three landmarks");
    useMethod(method);
    stand(turnOf(torso));
    ASSERT_TRUE(look(torso, AllLandmarks, ""));
    stand(turnOf(torso), 60); // the neck turns the head 60 degrees to the left
    if (method == LOCALISATION_LEAST_SQUARES) {
      const VecPosition ahead = wm->getAgentOrientation() * VecPosition(1, 0, 0);
      expectNear(ahead, turned.axes[0], 1e-6);
    }
    look(turned, {"F1L"}, " (B " + turned.polar(Ball) + ")", 60);
    const double dOff = (wm->getBallPos() - Ball).getMagnitude();
    if (method == LOCALISATION_LEAST_SQUARES)
      EXPECT_LT(dOff, 1e-6);
    else
      EXPECT_GT(dOff, 1.0) << "placed with the head's direction of the last pose";
  }
}

// Between fits the torso turns as the gyroscope reads, about the torso's own up axis: here by
// 45 degrees over a second, with vision that fixes nothing; the place stays where it was.
TEST_F(LocalizationFitTest, TorsoTurnsWithTheGyroscopeBetweenFits) {
  standSeenUpright();
  const VecPosition place = wm->getAgentPosition();
  for (int i = 0; i < 50; ++i) {
    const std::string strVision = i % 3 == 0 ? "(See (G1R (pol 14 3 80)))" : "";
    update(timeNode(dTime += 0.02) + accelerometer(turnOf(Upright)) +
           "(GYR (n torso) (rt 0 0 45))" + neck(0) + strVision);
  }
  const VecPosition ahead = wm->getAgentOrientation() * VecPosition(1, 0, 0);
  EXPECT_NEAR(ahead.getDirection(), Upright.axes[0].getDirection() + 45, 0.01);
  EXPECT_NEAR(ahead.getZ(), 0, 1e-6);
  expectNear(wm->getAgentPosition(), place, 1e-9);
  EXPECT_EQ(wm->getAgentFallState(), AS_NORMAL);
  // A reading that is no number leaves the torso as it was.
  update(timeNode(dTime += 0.02) + accelerometer(turnOf(Upright)) + "(GYR (n torso) (rt nan 0 0))" +
         neck(0));
  expectNear(wm->getAgentOrientation() * VecPosition(1, 0, 0), ahead, 1e-9);
}

// A fall that vision cannot show: the player sees one half only, then lies still on one side;
// within half a second the accelerometer tells the fall state which. Three landmarks never
// know, since vision keeps the upright pose.
TEST_F(LocalizationFitTest, FallIsKnownFromGravityWithinHalfASecond) {
  for (const LocalisationT method : {LOCALISATION_LEAST_SQUARES, LOCALISATION_THREE_LANDMARKS})
    for (const auto& c : EverySide) {
      SCOPED_TRACE(std::string(c.strName) +
                   (method == LOCALISATION_LEAST_SQUARES ? ", fit" : ", three landmarks"));
      useMethod(method);
      standSeenUpright();
      const Quaternion lying = turnOf(Upright) * c.lying;
      int iCycles = 0;
      while (iCycles < 25 && wm->getAgentFallState() == AS_NORMAL) {
        ++iCycles;
        const std::string strVision = iCycles % 3 == 0 ? "(See (G1R (pol 14 3 80)))" : "";
        update(timeNode(dTime += 0.02) + accelerometer(lying) + neck(0) + strVision);
      }
      EXPECT_EQ(wm->getAgentFallState(), method == LOCALISATION_LEAST_SQUARES ? c.state : AS_NORMAL)
          << "after " << iCycles << " cycles";
    }
}

// A robot that lies but still shakes (its joints move, it rocks on the ground) is known to lie
// from the accelerometer within a tenth of a second when it plays our own get-ups; with the
// plain settings it waits until it lies still. A shaken robot that stands, or leans no further
// than a crouch, is not down.
TEST_F(LocalizationFitTest, ShakingFallIsKnownAtOnceWithOwnGetUps) {
  std::vector<FallCaseT> cases(std::begin(EverySide), std::end(EverySide));
  cases.push_back({"upright", Quaternion(), AS_NORMAL});
  cases.push_back({"leaning 50 degrees", Quaternion(50, VecPosition(0, 1, 0)), AS_NORMAL});
  // Each reading turned a few degrees from the last and a fifth heavier or lighter.
  const Quaternion shakes[] = {Quaternion(4, VecPosition(1, 0, 0)),
                               Quaternion(-4, VecPosition(0, 1, 0)),
                               Quaternion(3, VecPosition(0, 0, 1))};
  const double weights[] = {8.0, 11.5, 9.5};
  for (const bool bOwn : {true, false})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.strName) + (bOwn ? ", own get-ups" : ", plain settings"));
      useMethod(LOCALISATION_LEAST_SQUARES, bOwn);
      standSeenUpright();
      const Quaternion lying = turnOf(Upright) * c.lying;
      int iCycles = 0;
      while (iCycles < 25 && wm->getAgentFallState() == AS_NORMAL) {
        const Quaternion shaken = lying * shakes[iCycles % 3];
        update(timeNode(dTime += 0.02) + accelerometer(shaken, weights[iCycles % 3]) + neck(0));
        ++iCycles;
      }
      EXPECT_EQ(wm->getAgentFallState(), bOwn ? c.state : AS_NORMAL)
          << "after " << iCycles << " cycles";
      if (bOwn && c.state != AS_NORMAL) {
        EXPECT_LE(iCycles, 5);
      }
    }
}

// Lying on its back, a robot's accelerometer swung for seconds between these two readings on
// the real server, one cycle each: neither weighs what gravity does, their mean does.
TEST_F(LocalizationFitTest, FallIsKnownFromReadingsSwingingAboutGravity) {
  const std::string swing[] = {"(ACC (n torso) (a 0 15.43 -7.30))",
                               "(ACC (n torso) (a 0 3.69 3.04))"};
  for (const bool bOwn : {true, false}) {
    SCOPED_TRACE(bOwn ? "own get-ups" : "plain settings");
    useMethod(LOCALISATION_LEAST_SQUARES, bOwn);
    standSeenUpright();
    int iCycles = 0;
    while (iCycles < 25 && wm->getAgentFallState() == AS_NORMAL)
      update(timeNode(dTime += 0.02) + swing[iCycles++ % 2] + neck(0));
    EXPECT_EQ(wm->getAgentFallState(), bOwn ? AS_FALLEN_BACK : AS_NORMAL)
        << "after " << iCycles << " cycles";
    if (bOwn) {
      EXPECT_LE(iCycles, 4);
    }
  }
}

// A robot that got up while it saw nothing still carries the orientation it lay in; as the get-up
// ends, with our own get-ups the accelerometer says it stands, though it still sways.
TEST_F(LocalizationFitTest, GetUpEndsStandingThoughTheLastOrientationLies) {
  const Quaternion lying = turnOf(Upright) * Quaternion(-90, VecPosition(0, 1, 0));
  const Quaternion swaying[] = {Quaternion(3, VecPosition(1, 0, 0)),
                                Quaternion(-3, VecPosition(0, 1, 0)), Quaternion()};
  for (const bool bOwn : {true, false}) {
    SCOPED_TRACE(bOwn ? "own get-ups" : "plain settings");
    useMethod(LOCALISATION_LEAST_SQUARES, bOwn);
    standSeenUpright();
    stand(lying, 0, 4);
    ASSERT_EQ(wm->getAgentFallState(), AS_FALLEN_BACK);
    wm->setAgentStoodUp();
    for (const Quaternion& sway : swaying) {
      update(timeNode(dTime += 0.02) + accelerometer(turnOf(Upright) * sway, 10.5) + neck(0));
      wm->getAgentFallState();
    }
    EXPECT_EQ(wm->getAgentFallState(), bOwn ? AS_NORMAL : AS_FALLEN_BACK);
  }
}

} // namespace
