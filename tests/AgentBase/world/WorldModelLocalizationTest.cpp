/*
 * Builds server messages from a known camera pose, hands them to the world model and checks that
 * the model recovers that pose and the objects around it. Pose turns field points into the polar
 * measurements a robot standing there would make, update feeds them in, and the expectations
 * compare the result with the points chosen at the start. Where the rows of a table share one
 * model, its state passes from row to row, so the message times have to keep growing.
 */
#include "world/CameraView.h"
#include "world/WorldModelFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Vorn::VecPosition;

namespace {

class LocalizationTest : public WorldModelTest {
protected:
  // Orientation is compared by what it does to the three unit axes, not by quaternion components:
  // q and -q are the same rotation, so comparing components could fail on a correct result. For i
  // = 0, q * (1, 0, 0) must give pose.axes[0].
  void expectPose(const Pose& pose, double dTol = 1e-6) {
    expectNear(wm->getAgentPosition(), pose.pos, dTol);
    const Vorn::Quaternion q = wm->getAgentOrientation();
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE("axis " + std::to_string(i));
      VecPosition unit(0, 0, 0);
      unit[i] = 1;
      expectNear(q * unit, pose.axes[i], dTol);
    }
  }
};

TEST_F(LocalizationTest, PoseFromThreeLandmarksOfTheLatestVision) {
  const struct {
    const char* strName;
    Pose pose;
    std::vector<std::string> seen;
    VecPosition ball; // a field point measured along with the landmarks
  } cases[] = {
      {"aligned with the field",
       Pose(VecPosition(0, 0, 0.5), 0, 0, 0),
       {"G1L", "G1R", "F1L"},
       VecPosition(2, -1, 0.042)},
      // Its x axis along the field's +y: a ball straight ahead at 1 m lies at (0, 1, 0.5).
      {"quarter turn",
       Pose(VecPosition(0, 0, 0.5), 90, 0, 0),
       {"G1L", "G1R", "F1L"},
       VecPosition(0, 1, 0.5)},
      {"turned about all axes", Pose(VecPosition(3.2, -1.7, 0.45), 37, -20, 12), AllLandmarks,
       VecPosition(4, -1, 0.042)},
      {"facing our goal, head low",
       Pose(VecPosition(-6.5, 2.5, 0.38), -160, 25, -8),
       {"G2R", "F2R", "G1L", "F2L"},
       VecPosition(-8, 0, 0.042)},
      {"lying on its side",
       Pose(VecPosition(1, 4, 0.1), 70, 5, 90),
       {"F1R", "G2L", "G1L"},
       VecPosition(1.5, 4.2, 0.042)},
  };
  // The rows run on one model, at 1.02, 1.04 and so on. The poses differ from row to row, so a
  // model that kept the previous pose would fail the next row.
  double dTime = 1.0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strName);
    dTime += 0.02;
    const std::string strSee = c.pose.see(c.seen, " (B " + c.pose.polar(c.ball) + ")");
    ASSERT_TRUE(update(timeNode(dTime) + strSee)) << log->text();
    expectPose(c.pose);
    expectNear(wm->getBallPos(), c.ball, 1e-6);
    EXPECT_EQ(wm->getTimeLastSeen(OBJECT_BALL), wm->getTime());
    expectNear(wm->getGlobalPosition(OBJECT_BALL), c.ball, 1e-6);
  }
}

// Vision that cannot place the agent counts one error and keeps the pose it had.
TEST_F(LocalizationTest, VisionThatCannotPlaceTheAgentKeepsThePose) {
  // The failing messages are measured from this second pose, so a model that took over even part
  // of them would move away from the first.
  const Pose before(VecPosition(-2, 1, 0.45), 30, 0, 0);
  const Pose after(VecPosition(5, -3, 0.45), -60, 10, 0);
  // Four landmarks of one half are not enough to place the agent, nor are two from both halves.
  // The collinear row has three from both halves, but its points (1, 0, 0), (2, 0, 0) and (3, 0,
  // 0) lie on one line, which leaves the turn about that line open.
  const struct {
    const char* strName;
    std::string strMessage;
    const char* strLog;
    int iErrors;
  } cases[] = {
      {"left half only", after.see({"F1L", "F2L", "G1L", "G2L"}), "", 1},
      {"right half only", after.see({"F1R", "G2R", "G1R"}), "", 1},
      {"two landmarks", after.see({"F1L", "G1R"}), "", 1},
      {"collinear measurements", "(See (G1L (pol 1 0 0)) (G1R (pol 2 0 0)) (F1L (pol 3 0 0)))",
       "(WorldModel::localize) Rotated matrix has zero determinant\n", 1},
      {"no vision", "", "", 0},
  };
  double dTime = 1.0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strName);
    // A full view comes first in each row, so that there is a good pose and a ball to keep. From a
    // height of 0.45 m, 3 m away and 8 degrees down, the ball lies at about 0.45 - 3 * sin(8°) =
    // 0.03 m. It is in the same place each time, so no velocity builds up.
    ASSERT_TRUE(update(timeNode(dTime += 0.02) + before.see(AllLandmarks, " (B (pol 3 0 -8))")));
    const VecPosition ball = wm->getBallPos();
    const std::size_t from = log->text().size();
    EXPECT_EQ(update(timeNode(dTime += 0.02) + c.strMessage), c.iErrors == 0);
    EXPECT_EQ(reportedErrors(from), c.iErrors);
    std::string strExpected = c.strLog;
    if (c.iErrors != 0)
      strExpected += "(WorldModel::updateFromServerMsg) 1 erros occured updating WorldModel\n";
    EXPECT_EQ(log->text().substr(from), strExpected);
    expectPose(before);
    EXPECT_EQ(wm->getBallPos(), ball) << "a ball lying still stays where it was";
  }
}

// A moving object out of view goes on along the ground with the velocity of its last two
// sightings, for up to a second; its confidence keeps fading from the last sighting.
TEST_F(LocalizationTest, MovingObjectOutOfViewIsCarriedOnForASecond) {
  const Pose camera(VecPosition(0, 0, 0.5), 0, 0, 0);
  const struct {
    const char* strName;
    ObjectT obj;
    const char* strNode;
  } cases[] = {{"ball", OBJECT_BALL, "B"}, {"opponent", OBJECT_OPPONENT_2, "P (team B) (id 2)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strName);
    destroy();
    create(true);
    const auto sight = [&](double dTime, const VecPosition& pos) {
      const std::string strObject = " (" + std::string(c.strNode) + " " + camera.polar(pos) + ")";
      ASSERT_TRUE(update(timeNode(dTime) + camera.see(AllLandmarks, strObject))) << log->text();
    };
    const auto unseen = [&](double dTime) {
      ASSERT_TRUE(update(timeNode(dTime) + camera.see(AllLandmarks))) << log->text();
    };
    sight(1.0, VecPosition(1, 0, 0.042));
    // The rise from 0.042 to 0.1 must not enter the velocity: the height is expected to stay at
    // 0.1 below.
    sight(1.1, VecPosition(1.2, 0.1, 0.1)); // 2 m/s along x, 1 along y, rising
    expectNear(wm->getGlobalPosition(c.obj), VecPosition(1.2, 0.1, 0.1), 1e-6);

    // 0.2 s after the last sighting: x = 1.2 + 2 * 0.2 = 1.6 and y = 0.1 + 1 * 0.2 = 0.3. The
    // confidence loses 1 per second and is at 0.8, while the time last seen stays 1.1.
    unseen(1.3);
    expectNear(wm->getGlobalPosition(c.obj), VecPosition(1.6, 0.3, 0.1), 1e-6);
    EXPECT_EQ(wm->getTimeLastSeen(c.obj), 1.1);
    EXPECT_NEAR(wm->getConfidence(c.obj), 0.8, 1e-9);

    update(timeNode(1.6)); // no vision at all in this cycle
    expectNear(wm->getGlobalPosition(c.obj), VecPosition(2.2, 0.6, 0.1), 1e-6);
    unseen(2.0);
    expectNear(wm->getGlobalPosition(c.obj), VecPosition(3.0, 1.0, 0.1), 1e-6);
    // The object stays where the update at 2.0 put it, 0.9 s after the sighting; it is not moved
    // up to the full second, which would be (3.2, 1.1, 0.1). The confidence, 1 - 1.2, stops at 0.
    unseen(2.3);
    // More than a second after the last sighting it stays.
    expectNear(wm->getGlobalPosition(c.obj), VecPosition(3.0, 1.0, 0.1), 1e-6);
    EXPECT_EQ(wm->getConfidence(c.obj), 0);

    sight(2.4, VecPosition(-1, 2, 0.042));
    expectNear(wm->getGlobalPosition(c.obj), VecPosition(-1, 2, 0.042), 1e-6);
  }
}

// Teammate 4 is seen at 30 degrees and teammate 2 at -50. A voice at 34.9 is 4.9 degrees off and
// still belongs to 4; at 36.0 it is 6 degrees off and belongs to nobody, so the limit lies between
// the two.
TEST_F(LocalizationTest, SpeakerIsTheTeammateInTheHeardDirection) {
  WorldModel::initWorldModel("Solvane", 7);
  const Pose camera(VecPosition(0, 0, 0.5), 0, 0, 0);
  const struct {
    double dDirection;
    ObjectT speaker;
    const char* strLog;
  } cases[] = {
      {34.9, OBJECT_TEAMMATE_4, ""},
      {-50, OBJECT_TEAMMATE_2, ""},
      {36.0, OBJECT_ILLEGAL,
       "(WorldModel::findOutWhoHasTalked) Could not find out who has talked at 36.00 degrees\n"
       "(WorldModel::updateFromServerMsg) 1 erros occured updating WorldModel\n"},
  };
  double dTime = 1.0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dDirection);
    const std::string strMates = " (P (team Solvane) (id 4) (pol 3 30 0))"
                                 " (P (team Solvane) (id 2) (pol 4 -50 0))";
    const std::size_t from = log->text().size();
    update(timeNode(dTime += 0.02) + camera.see(AllLandmarks, strMates) + "(hear 1.0 " +
           std::to_string(c.dDirection) + " hi)");
    EXPECT_EQ(wm->getLastHeardData().objPlayer, c.speaker);
    // Other lines may be logged before the lookup's own, so the comparison starts there. If that
    // line is missing, find gives npos, and min turns it into the text's length, for which substr
    // returns an empty string instead of throwing.
    const std::string strLog = log->text().substr(from);
    const std::string strKey = "(WorldModel::findOutWhoHasTalked)";
    EXPECT_EQ(strLog.substr(std::min(strLog.find(strKey), strLog.size())), c.strLog);
  }
}

// Today's server labels each message with the speaker's team: the other team's speaker is never
// taken for a teammate, even in a teammate's direction; an unlabelled message is looked up as
// before.
TEST_F(LocalizationTest, OnlyOurTeamsSpeakerIsATeammate) {
  // Nobody stands at -20 degrees: with our label or none that is a failed lookup and counts an
  // error, while with the label Alpha no lookup takes place and no error is counted.
  WorldModel::initWorldModel("Solvane", 7);
  const Pose camera(VecPosition(0, 0, 0.5), 0, 0, 0);
  const struct {
    const char* strHear;
    ObjectT speaker;
    const char* strTeam;
    bool bOurTeam;
    int iErrors;
  } cases[] = {
      {"(hear 1.0 30 hi)", OBJECT_TEAMMATE_4, "", false, 0},
      {"(hear Solvane 1.0 30 hi)", OBJECT_TEAMMATE_4, "Solvane", true, 0},
      {"(hear Solvane 1.0 self hi)", OBJECT_TEAMMATE_7, "Solvane", true, 0},
      {"(hear Alpha 1.0 30 hi)", OBJECT_ILLEGAL, "Alpha", false, 0},
      {"(hear Alpha 1.0 -20 hi)", OBJECT_ILLEGAL, "Alpha", false, 0},
      {"(hear Solvane 1.0 -20 hi)", OBJECT_ILLEGAL, "Solvane", true, 1},
      {"(hear 1.0 -20 hi)", OBJECT_ILLEGAL, "", false, 1},
  };
  double dTime = 1.0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strHear);
    const std::size_t from = log->text().size();
    update(timeNode(dTime += 0.02) + "(GS (unum 7) (team left) (t 0) (pm PlayOn))" +
           camera.see(AllLandmarks, " (P (team Solvane) (id 4) (pol 3 30 0))") + c.strHear);
    const HearDataT heard = wm->getLastHeardData();
    EXPECT_EQ(heard.objPlayer, c.speaker);
    EXPECT_EQ(heard.strTeam, c.strTeam);
    EXPECT_EQ(heard.bOurTeam, c.bOurTeam);
    EXPECT_EQ(reportedErrors(from), c.iErrors) << log->text().substr(from);
  }
}

// Each vision message brings its own field lines, placed on the field with the pose of that
// cycle once there is one; a cycle without vision keeps them.
TEST_F(LocalizationTest, FieldLinesOfEachVisionArePlacedWithItsPose) {
  const Pose camera(VecPosition(1, 2, 0.5), 90, -10, 0);
  const auto line = [&camera](const VecPosition& a, const VecPosition& b) {
    return " (L " + camera.polar(a) + " " + camera.polar(b) + ")";
  };
  const auto expectLines = [this](const std::vector<VecPosition>& ends) {
    const std::vector<FieldLineT>& lines = wm->getFieldLines();
    ASSERT_EQ(lines.size() * 2, ends.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      expectNear(lines[i].globalStart, ends[2 * i], 1e-6);
      expectNear(lines[i].globalEnd, ends[2 * i + 1], 1e-6);
    }
  };
  const VecPosition a(-3, 6, 0), b(3, 6, 0), c(0, -6, 0), d(0, 6, 0), e(-9, 1, 0), f(-7, 1, 0);

  // Two landmarks give no pose yet: the line is kept as seen, with no place on the field.
  update(timeNode(1.00) + camera.see({"F1L", "F1R"}, line(a, b)));
  ASSERT_EQ(wm->getFieldLines().size(), 1u);
  expectNear(wm->getFieldLines()[0].relStart, camera.toCamera(a), 1e-9);
  expectNear(wm->getFieldLines()[0].relEnd, camera.toCamera(b), 1e-9);
  EXPECT_EQ(wm->getFieldLines()[0].globalStart, Vorn::UnknownPosition);
  EXPECT_EQ(wm->getFieldLines()[0].globalEnd, Vorn::UnknownPosition);

  // The line from a to b was already sent in the cycle before and is expected once: new vision
  // replaces the list, it does not add to it.
  ASSERT_TRUE(update(timeNode(1.02) + camera.see(AllLandmarks, line(a, b) + line(c, d))))
      << log->text();
  expectLines({a, b, c, d});
  ASSERT_TRUE(update(timeNode(1.04)));
  expectLines({a, b, c, d});
  ASSERT_TRUE(update(timeNode(1.06) + camera.see(AllLandmarks, line(e, f))));
  expectLines({e, f});
  // Vision without a line empties the list, unlike the message at 1.04, which had no vision at all
  // and left the list alone.
  ASSERT_TRUE(update(timeNode(1.08) + camera.see(AllLandmarks)));
  EXPECT_TRUE(wm->getFieldLines().empty());
}

} // namespace
