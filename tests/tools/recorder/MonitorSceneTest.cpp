/*
 * Feeds monitor messages to MonitorScene and checks the TruthFrame it derives from them. Small
 * scenes built as text by slt and wholeScene have known positions and angles, so the expected
 * numbers can be worked out by hand; a recorded stream then covers a whole run. A message with an
 * RSG header brings a full scene, while one with RDS changes an existing scene of the same tree
 * shape. That is why the update tests apply a whole scene first.
 */
#include "MonitorScene.h"

#include "math/MathHelpers.h"
#include "math/Matrix3.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Vorn::Matrix3;
using Vorn::VecPosition;

namespace {

// A positive angle turns +x towards +y, so rotZ(90) maps (1, 0, 0) to (0, 1, 0).
Matrix3 rotZ(double dDeg) {
  const double c = std::cos(Vorn::Deg2Rad(dDeg)), s = std::sin(Vorn::Deg2Rad(dDeg));
  return Matrix3(c, -s, 0, s, c, 0, 0, 0, 1);
}

// For a body that looks along +y, a negative angle looks down: rotX(-20) maps (0, 1, 0) to about
// (0, 0.94, -0.34).
Matrix3 rotX(double dDeg) {
  const double c = std::cos(Vorn::Deg2Rad(dDeg)), s = std::sin(Vorn::Deg2Rad(dDeg));
  return Matrix3(1, 0, 0, 0, c, -s, 0, s, c);
}

// The server's "(SLT ...)": the 4 x 4 matrix column by column, the translation last.
std::string slt(const Matrix3& r, const VecPosition& t) {
  std::string strOut = "(SLT";
  // The inner loop walks down a column and adds 0 as its fourth entry. The identity at (1, 2,
  // 0.04) thus gives 1 0 0 0, 0 1 0 0, 0 0 1 0 and then 1 2 0.04 1.
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 4; ++row)
      strOut += " " + std::to_string(row < 3 ? r[row][c] : 0.0);
  return strOut + " " + std::to_string(t.getX()) + " " + std::to_string(t.getY()) + " " +
         std::to_string(t.getZ()) + " 1)";
}

// play_mode is an index from 0 into play_modes, so 2 selects PlayOn.
const char* const GameState = "((FieldLength 30)(FieldWidth 20)(play_modes BeforeKickOff "
                              "KickOff_Left PlayOn Goal_Left)(time 12.5)(half 2)(score_left 2)"
                              "(score_right 1)(play_mode 2)(team_left Reds)(team_right Blues))";

// A ball, and robot 7 of the right team: its body frame looks along +y, so the identity faces
// the field's +y; its head turned 30 degrees left and 20 down.
std::string wholeScene(const VecPosition& ball) {
  const VecPosition torso(3, -1, 0.38);
  const std::string strMesh = slt(rotX(-90), VecPosition(0, 0, 0));
  // The top-level order matters: the ball's node comes first, then the robot's, whose torso and
  // head are separate branches under an identity transform. Both positions are therefore field
  // positions. The product rotZ(30) * rotX(-20) tilts the head first and turns it afterwards.
  // Number, side and type are read from the material names matNum7, matRight and matType3.
  return std::string(GameState) + "(RSG 0 1)((nd TRF " + slt(Matrix3(), ball) +
         "(nd StaticMesh (load models/soccerball.obj)))(nd TRF " + slt(Matrix3(), VecPosition()) +
         "(nd TRF " + slt(Matrix3(), torso) + "(nd TRF " + strMesh +
         "(nd StaticMesh (load models/naobody3.obj) (resetMaterials matNum7 matRight matType3 "
         "naowhite))))(nd TRF " +
         slt(rotZ(30) * rotX(-20), torso + VecPosition(0, 0, 0.155)) + "(nd TRF " + strMesh +
         "(nd StaticMesh (load models/naohead.obj))))))";
}

// The default tolerance leaves room for the six decimals that std::to_string writes.
void expectNear(const VecPosition& a, const VecPosition& b, double dTol = 1e-4) {
  EXPECT_NEAR(a.getX(), b.getX(), dTol);
  EXPECT_NEAR(a.getY(), b.getY(), dTol);
  EXPECT_NEAR(a.getZ(), b.getZ(), dTol);
}

TEST(MonitorSceneTest, WholeSceneGivesBallRobotAndGameState) {
  MonitorScene scene;
  ASSERT_TRUE(scene.apply(wholeScene(VecPosition(1, 2, 0.04))));
  EXPECT_EQ(scene.playMode(), "PlayOn");
  EXPECT_EQ(scene.half(), 2);
  EXPECT_DOUBLE_EQ(scene.fieldLength(), 30);
  const TruthFrame frame = scene.truth(1.5);
  // time is the value handed to truth, while gameTime comes from the message.
  EXPECT_EQ(frame.time, 1.5);
  EXPECT_EQ(frame.gameTime, 12.5);
  EXPECT_TRUE(frame.hasScore);
  EXPECT_EQ(frame.scoreLeft, 2);
  EXPECT_EQ(frame.scoreRight, 1);
  expectNear(frame.ball, VecPosition(1, 2, 0.04));
  ASSERT_EQ(frame.players.size(), 1u);
  const TruthPlayer& p = frame.players[0];
  // The mesh names just the side; the team's name comes from team_right in the game state.
  EXPECT_EQ(p.team, "Blues");
  EXPECT_TRUE(p.rightSide);
  EXPECT_EQ(p.unum, 7);
  EXPECT_EQ(p.type, 3);
  expectNear(p.torso, VecPosition(3, -1, 0.38));
  // The head sits 0.155 above the torso: 0.38 + 0.155 = 0.535.
  expectNear(p.camera, VecPosition(3, -1, 0.535));
  // Facing the field's +y: 90 degrees about the vertical, -90 in the right team's own view.
  EXPECT_NEAR(p.torsoQuat[0], std::sqrt(0.5), 1e-4);
  // Elements 0 and 3 are the scalar part and z. A quaternion holds half the angle, so 90 degrees
  // gives cos 45 = sin 45 = sqrt(0.5).
  EXPECT_NEAR(p.torsoQuat[3], std::sqrt(0.5), 1e-4);
  // The third number is the heading in degrees. Turning the field half round negates x and y and
  // takes 180 from the heading: 90 - 180 = -90.
  expectNear(p.own, VecPosition(-3, 1, -90));
  ASSERT_EQ(p.joints.size(), 2u);
  EXPECT_EQ(p.joints[0].first, "hj1");
  EXPECT_NEAR(p.joints[0].second[0], 30, 1e-3);
  EXPECT_EQ(p.joints[1].first, "hj2");
  EXPECT_NEAR(p.joints[1].second[0], -20, 1e-3);
  // The camera looks 30 degrees left of the torso and 20 down.
  const VecPosition view = p.cameraQuat * VecPosition(1, 0, 0);
  // The torso's 90 degrees plus the head's 30 give 120.
  EXPECT_NEAR(Vorn::Rad2Deg(std::atan2(view.getY(), view.getX())), 120, 1e-3);
  EXPECT_NEAR(Vorn::Rad2Deg(std::asin(view.getZ())), -20, 1e-3);
}

TEST(MonitorSceneTest, UpdatesChangeOnlyWhatTheyCarry) {
  MonitorScene scene;
  ASSERT_TRUE(scene.apply(wholeScene(VecPosition(1, 2, 0.04))));
  // A bare (nd) keeps its place in the tree without carrying a change. Just the ball's node has a
  // new matrix, and the nested nodes repeat the shape built by wholeScene.
  const std::string strUpdate = "((time 13)(play_mode 3)(score_left 3))(RDS 0 1)((nd " +
                                slt(Matrix3(), VecPosition(-4, 0.5, 0.04)) +
                                "(nd))(nd (nd (nd (nd)))(nd (nd (nd)))))";
  ASSERT_TRUE(scene.apply(strUpdate));
  const TruthFrame frame = scene.truth(0);
  EXPECT_EQ(frame.playMode, "Goal_Left");
  EXPECT_EQ(frame.gameTime, 13);
  EXPECT_EQ(frame.scoreLeft, 3);
  // The update has no score_right, so the value from the first message stays.
  EXPECT_EQ(frame.scoreRight, 1);
  expectNear(frame.ball, VecPosition(-4, 0.5, 0.04));
  ASSERT_EQ(frame.players.size(), 1u);
  expectNear(frame.players[0].torso, VecPosition(3, -1, 0.38));
  EXPECT_EQ(scene.teamRight(), "Blues");
}

TEST(MonitorSceneTest, MessagesThatDoNotFitAreRefused) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"an update before any scene", "((time 1))(RDS 0 1)((nd))"},
      {"two parts only", std::string(GameState) + "(RSG 0 1)"},
      {"an unknown header", "((time 1))(XYZ 0 1)((nd))"},
      {"a matrix of 15 numbers",
       "((time 1))(RSG 0 1)((nd TRF (SLT 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0)))"},
      {"a matrix with a word",
       "((time 1))(RSG 0 1)((nd TRF (SLT 1 0 0 0 0 1 0 0 0 0 1 0 0 x 0 1)))"},
      {"a node that is no node", "((time 1))(RSG 0 1)((xy TRF))"},
      {"a score that is no number", "((score_left two))(RSG 0 1)()"},
      {"an unbalanced text", "((time 1))(RSG 0 1)((nd TRF (SLT 1 0"},
  };
  for (const auto& c : cases) {
    // A new scene for each case keeps one message from influencing the next.
    MonitorScene scene;
    EXPECT_FALSE(scene.apply(c.text)) << c.what;
    EXPECT_FALSE(scene.hasScene()) << c.what;
  }
  // An update whose tree has another shape than the scene's: the scene is not changed.
  MonitorScene scene;
  ASSERT_TRUE(scene.apply(wholeScene(VecPosition(1, 2, 0.04))));
  // The robot's node lacks its head branch here, and the next message lacks the robot's node
  // altogether.
  EXPECT_FALSE(scene.apply("((time 2))(RDS 0 1)((nd (nd))(nd (nd (nd (nd)))))"));
  EXPECT_FALSE(scene.apply("((time 2))(RDS 0 1)((nd (nd)))"));
  ASSERT_TRUE(scene.hasScene());
  expectNear(scene.truth(0).ball, VecPosition(1, 2, 0.04));
}

// A stream recorded from the real server: two goalkeepers join and beam, the trainer starts
// the game and rolls the ball into the right goal.
std::vector<std::string> recordedStream() {
  // Holds one message per line. If the file cannot be opened the result is empty, and the count
  // check in the test fails.
  std::ifstream in(TOOLS_TEST_DIR "/recorder/monitor-stream.txt");
  std::vector<std::string> messages;
  for (std::string strLine; std::getline(in, strLine);)
    messages.push_back(strLine);
  return messages;
}

TEST(MonitorSceneTest, RecordedStreamOfTheRealServer) {
  const std::vector<std::string> messages = recordedStream();
  ASSERT_EQ(messages.size(), 77u);
  MonitorScene scene;
  std::vector<TruthFrame> frames;
  for (const std::string& strMsg : messages) {
    ASSERT_TRUE(scene.apply(strMsg)) << frames.size();
    frames.push_back(scene.truth(0));
  }
  EXPECT_EQ(frames.front().playMode, "BeforeKickOff");
  EXPECT_TRUE(frames.front().players.empty());
  std::vector<std::string> modes;
  // Notes a mode when it differs from the one before, which reduces the frames to the sequence of
  // modes.
  for (const TruthFrame& f : frames)
    if (modes.empty() || modes.back() != f.playMode)
      modes.push_back(f.playMode);
  EXPECT_EQ(modes,
            (std::vector<std::string>{"BeforeKickOff", "KickOff_Left", "PlayOn", "Goal_Left"}));
  const TruthFrame& last = frames.back();
  EXPECT_EQ(last.scoreLeft, 1);
  EXPECT_EQ(last.scoreRight, 0);
  EXPECT_GT(last.gameTime, 1.5);
  EXPECT_GT(last.ball.getX(), 15.0) << "in the right goal";
  EXPECT_NEAR(last.ball.getY(), 0.3, 0.01);
  // Both keepers beamed to (-8.4, 0) of their own view, facing the other goal, and stand.
  ASSERT_EQ(last.players.size(), 2u);
  for (const TruthPlayer& p : last.players) {
    SCOPED_TRACE(p.team);
    EXPECT_EQ(p.unum, 1);
    EXPECT_EQ(p.team, p.rightSide ? "Beta" : "Alpha");
    // Both keepers can share these expectations because own is each team's view, in which the two
    // sides look alike.
    EXPECT_NEAR(p.own.getX(), -8.4, 0.15);
    EXPECT_NEAR(p.own.getY(), 0.0, 0.15);
    EXPECT_NEAR(p.own.getZ(), 0.0, 10.0);
    EXPECT_GT(p.torso.getZ(), 0.3);
    // The camera must be well above the torso, which together with the torso's height shows a
    // robot that is upright.
    EXPECT_GT(p.camera.getZ(), p.torso.getZ() + 0.1);
  }
}

} // namespace
