/*
 * Drives a scene graph from scene text through to a saved file and compares the results with
 * numbers worked out by hand. The fixture writes text into a scratch folder, loads it into the
 * test's own graph and hands back what the load sent to standard error, so cases can compare exact
 * messages. One robot text has fixed masses, joints and positions; the other takes two parameters
 * bound by load arguments. Tests load first, then set joint angles, then pose the tree, then
 * compare positions. Failing loads are also checked for what they leave in the graph.
 */
#include "scene/SceneGraph.h"

#include "ScratchFolder.h"
#include "TarnvikConfig.h"
#include "scene/SceneJoint.h"
#include "scene/SceneNode.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using Vorn::BodyNode;
using Vorn::Quaternion;
using Vorn::SceneGraph;
using Vorn::SceneJoint;
using Vorn::VecPosition;

namespace {

// A head carrying the camera, a torso hanging from it by hj1 (about x, anchor 0.1 below
// the head) and an arm hanging from the torso by laj1 (about x, anchor 0.1 above the arm).
const char* const SMALL_ROBOT = R"(; a small robot
(RSG 0 1)
(
  (nd Transform (setName torso) (setLocalPos 0 0 1)
    (nd Body (setName torsoBody) (setBoxTotal 2 0.1 0.1 0.2))
    (nd GyroRatePerceptor (setName torso))
    (nd Accelerometer (setName torso)))
  (nd Transform (setName head) (setLocalPos 0 0 1.5)
    (nd Body (setName headBody) (setSphereTotal 1 0.05))
    (nd RestrictedVisionPerceptor (setViewCones 120 120))
    (nd HingeJoint (attach ../headBody ../../torso/torsoBody) (setAnchor 0 0 -0.1)
      (setAxis 1 0 0) (setLowStopDeg 0 -45) (setHighStopDeg 0 45)
      (nd HingePerceptor (setName hj1)) (nd HingeEffector (setName he1))))
  (nd Transform (setName arm) (setLocalPos 0.2 0 1.3)
    (nd Body (setName armBody) (setBoxTotal 0.5 0.1 0.1 0.1))
    (nd ForceResistancePerceptor (setName lf))
    (nd HingeJoint (attach ../armBody ../../torso/torsoBody) (setAnchor 0 0 0.1)
      (setAxis 1 0 0)
      (nd HingePerceptor (setName laj1)) (nd HingeEffector (setName lae1))))
)
)";

// The small robot again, with the arm's side distance and the side of its sensor and joint
// names as the file's parameters.
const char* const SIDED_ROBOT = R"((RSG 0 1)
(
  (templ $armX $side)
  (nd Transform (setName torso) (setLocalPos 0 0 1)
    (nd Body (setName torsoBody) (setBoxTotal 2 0.1 0.1 0.2)))
  (nd Transform (setName head) (setLocalPos 0 0 1.5)
    (nd Body (setName headBody) (setSphereTotal 1 0.05))
    (nd RestrictedVisionPerceptor (setViewCones 120 120))
    (nd HingeJoint (attach ../headBody ../../torso/torsoBody) (setAnchor 0 0 -0.1)
      (nd HingePerceptor (setName hj1)) (nd HingeEffector (setName he1))))
  (nd Transform (setName arm) (setLocalPos $armX 0 1.3)
    (nd Body (setName armBody) (setBoxTotal 0.5 0.1 0.1 0.1))
    (switch $side
      (l (nd ForceResistancePerceptor (setName lf)))
      (r (nd ForceResistancePerceptor (setName rf))))
    (nd HingeJoint (attach ../armBody ../../torso/torsoBody)
      (nd HingePerceptor (setName (join $side aj1))) (nd HingeEffector (setName (join $side ae1)))))
)
)";

// Compares coordinate by coordinate with a tolerance of 1e-9, because turns by 90 degrees go
// through sines and cosines that do not come out as exact zeros and ones. `what` names the checked
// body in the failure text.
void expectNear(const VecPosition& actual, const VecPosition& expected, const char* what) {
  EXPECT_NEAR(actual.getX(), expected.getX(), 1e-9) << what;
  EXPECT_NEAR(actual.getY(), expected.getY(), 1e-9) << what;
  EXPECT_NEAR(actual.getZ(), expected.getZ(), 1e-9) << what;
}

// Scene files written into a scratch folder, loaded into a fresh scene graph.
class SceneGraphTest : public ::testing::Test {
protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs without a usable
  // folder.
  void SetUp() override { ASSERT_TRUE(scratch.ok()); }
  // The counter is raised before use, so successive calls within a test give s1.rsg, s2.rsg and so
  // on, and a later scene does not overwrite an earlier one that a table of cases still refers to.
  std::string write(const std::string& strText) {
    return scratch.write("s" + std::to_string(++m_iFiles) + ".rsg", strText);
  }
  // Loads the file with the arguments; returns what the load wrote to standard error.
  std::string loadWith(const std::string& strFile, const Vorn::StringList& arguments,
                       bool bExpected) {
    // GoogleTest allows one capture of standard error at a time, so callers must not have one
    // open. The check on the result is non-fatal, which guarantees that the capture is closed on
    // the next line even when the load behaves unexpectedly.
    testing::internal::CaptureStderr();
    EXPECT_EQ(graph.loadScene(strFile, arguments), bExpected);
    return testing::internal::GetCapturedStderr();
  }
  // Loads strText; returns what the load wrote to standard error.
  std::string load(const std::string& strText, bool bExpected) {
    // The file is written before the capture starts, so the returned text holds the output of the
    // load alone.
    const std::string strName = write(strText);
    testing::internal::CaptureStderr();
    EXPECT_EQ(graph.loadScene(strName), bExpected);
    return testing::internal::GetCapturedStderr();
  }
  // Gives null when the named node is not a body, for instance for "torso", which is the transform
  // around "torsoBody". Callers that dereference the result at once rely on the scene having
  // loaded.
  BodyNode* body(const char* strName) {
    return dynamic_cast<BodyNode*>(graph.getSceneNodeByName(strName));
  }

  // GoogleTest builds a new fixture for each test, so the graph starts empty and file numbering
  // starts again at s1.
  SceneGraph graph;
  ScratchFolder scratch;
  int m_iFiles = 0;
};

// Covers the lookups filled by a successful load: version, base body, body links, and joints and
// sensors by name.
TEST_F(SceneGraphTest, LoadsTheTreeCachesAndPhysicsTree) {
  EXPECT_EQ(load(SMALL_ROBOT, true), "");
  EXPECT_EQ(graph.getMajorVersion(), "0");
  EXPECT_EQ(graph.getMinorVersion(), "1");
  ASSERT_NE(graph.getBodyBase(), nullptr);
  EXPECT_EQ(graph.getBodyBase()->Name, "headBody");
  // The physics tree is rooted at the body that carries the camera, and links follow from there.
  // The order in an attach command does not decide who is the parent: hj1 names headBody first and
  // it becomes the parent, while laj1 names armBody first and it becomes the child.
  EXPECT_EQ(body("torsoBody")->BodyParent, body("headBody"));
  EXPECT_EQ(body("armBody")->BodyParent, body("torsoBody"));
  EXPECT_EQ(body("armBody")->Joint, graph.getJointInstance("laj1"));

  std::vector<SceneJoint*> joints;
  graph.queryJoints(joints);
  ASSERT_EQ(joints.size(), 2u);
  EXPECT_EQ(joints[0]->PerceptorName, "hj1");
  // The perceptor name is the key to a joint, and the effector name comes from the same joint. An
  // unknown name gives an empty string, not an error.
  EXPECT_EQ(graph.getEffectorFromPerceptor("laj1"), "lae1");
  EXPECT_EQ(graph.getEffectorFromPerceptor("nope"), "");
  EXPECT_TRUE(graph.jointExists("hj1"));
  EXPECT_FALSE(graph.isJointUniversal("hj1"));
  // Sensor setters answer whether the name was found. The robot has a force sensor "lf" but no
  // "rf", hence the false result further down.
  EXPECT_TRUE(graph.setGyroRate("torso", VecPosition(1, 2, 3)));
  EXPECT_EQ(graph.getGyroInstance("torso")->Rate, VecPosition(1, 2, 3));
  EXPECT_TRUE(graph.setAccelerometerRate("torso", VecPosition(0, 0, 9.81)));
  EXPECT_TRUE(graph.setFRPValue("lf", VecPosition(0, 0, 0), VecPosition(0, 0, 20)));
  EXPECT_FALSE(graph.setFRPValue("rf", VecPosition(), VecPosition()));
  EXPECT_EQ(graph.getFRPInstance("lf")->Force, VecPosition(0, 0, 20));
}

// The file gives masses 2 for the torso, 1 for the head and 0.5 for the arm, 3.5 together.
TEST_F(SceneGraphTest, MassesAndCentreOfMass) {
  load(SMALL_ROBOT, true);
  EXPECT_DOUBLE_EQ(graph.getTotalMass(), 3.5);
  // With a body given, the sum runs down the physics tree: torso 2 plus the arm hanging from it
  // 0.5 makes 2.5.
  EXPECT_DOUBLE_EQ(graph.getTotalMass(body("torsoBody")), 2.5);
  // getNodeMass works on the scene tree instead. There the arm is a sibling of the torso
  // transform, so "torso" counts 2. The flag decides whether deeper nodes are included: the root
  // has no body directly below it, so it gives 0 without the flag and 3.5 with it.
  EXPECT_DOUBLE_EQ(graph.getNodeMass("torso", false), 2);
  EXPECT_DOUBLE_EQ(graph.getNodeMass("nosuch", true), 0);
  EXPECT_DOUBLE_EQ(graph.getNodeMass(graph.getRootSceneNode(), true), 3.5);
  EXPECT_DOUBLE_EQ(graph.getNodeMass(graph.getRootSceneNode(), false), 0);
  // Placing the head at its height from the file, without a turn, puts the bodies at their
  // positions from the file, so the expected value can use those numbers. Its z is (2 * 1 + 1 *
  // 1.5 + 0.5 * 1.3) / 3.5 = 4.15 / 3.5, its x 0.1 / 3.5.
  graph.updateTransforms(VecPosition(0, 0, 1.5), Quaternion::identity);
  const VecPosition expected =
      (VecPosition(0, 0, 1) * 2 + VecPosition(0, 0, 1.5) + VecPosition(0.2, 0, 1.3) * 0.5) / 3.5;
  expectNear(graph.getCenterOfMass(), expected, "centre of mass");
}

// Turns one joint after the other and keeps the head pose the same, so a changed position can come
// from nothing but the joint angle. A joint moves the bodies on the far side from the head.
TEST_F(SceneGraphTest, PosingFollowsTheJointAngles) {
  load(SMALL_ROBOT, true);
  graph.updateTransforms(VecPosition(0, 0, 1.5), Quaternion::identity);
  expectNear(body("headBody")->getNodePosition(), VecPosition(0, 0, 1.5), "head at rest");
  expectNear(body("torsoBody")->getNodePosition(), VecPosition(0, 0, 1), "torso at rest");
  expectNear(body("armBody")->getNodePosition(), VecPosition(0.2, 0, 1.3), "arm at rest");

  // hj1 turns the torso and the arm below it by 90 degrees about x through (0, 0, 1.4).
  graph.getJointInstance("hj1")->setCurrentAngle(90, 0);
  // The tree is posed again after the angle changes, since the checks read positions computed by
  // this call. For the torso, the offset (0, 0, -0.4) from the anchor turns into (0, 0.4, 0).
  graph.updateTransforms(VecPosition(0, 0, 1.5), Quaternion::identity);
  expectNear(body("headBody")->getNodePosition(), VecPosition(0, 0, 1.5), "head stays");
  expectNear(body("torsoBody")->getNodePosition(), VecPosition(0, 0.4, 1.4), "torso turned");
  expectNear(body("armBody")->getNodePosition(), VecPosition(0.2, 0.1, 1.4), "arm turned");

  // laj1 then turns only the arm, about x through its anchor, now at (0.2, 0, 1.4): turning
  // back by 90 degrees brings the arm from (0.2, 0.1, 1.4) to (0.2, 0, 1.3).
  graph.getJointInstance("laj1")->setCurrentAngle(-90, 0);
  // The angle of hj1 is still 90 from the step before, so both joints act here and the two turns
  // cancel for the arm's orientation about x.
  graph.updateTransforms(VecPosition(0, 0, 1.5), Quaternion::identity);
  expectNear(body("torsoBody")->getNodePosition(), VecPosition(0, 0.4, 1.4), "torso stays");
  expectNear(body("armBody")->getNodePosition(), VecPosition(0.2, 0, 1.3), "arm alone");
}

// Uses a turn of the base instead of a joint angle: the arm at (0.2, 0, 1.3) goes to (0, 0.2,
// 1.3).
TEST_F(SceneGraphTest, BasePoseMovesTheWholeTree) {
  load(SMALL_ROBOT, true);
  Quaternion turn;
  turn.fromAngleAxis(90, VecPosition(0, 0, 1));
  graph.updateTransforms(VecPosition(0, 0, 1.5), turn);
  // The orientation applies to the given position too; z is unchanged by a turn about z.
  expectNear(body("headBody")->getNodePosition(), VecPosition(0, 0, 1.5), "head");
  expectNear(body("armBody")->getNodePosition(), VecPosition(0, 0.2, 1.3), "arm turned about z");
}

TEST_F(SceneGraphTest, HeaderAndFileErrors) {
  // `errors` is the complete expected output, in order. Where two lines appear, the first gives
  // the cause and the second comes from the caller that gave up.
  struct Case {
    std::string text;
    const char* errors;
  } cases[] = {
      {"(RSG 0 1)", "(SceneGraph::loadFromFile) Less than 2 tokens?\n"},
      {"(RSG 1 0) ()", "(SceneGraph::loadSceneVersion) Major version is not supported: 1\n"},
      {"(RSG 0 2) ()", "(SceneGraph::loadSceneVersion) Minor version is not supported: 2\n"},
      {"(RSG 0) ()", "(SceneGraph::loadSceneVersion) Token size mismatch\n"},
      {"(SCENE 0 1) ()",
       "(SceneGraph::loadSceneVersion) This is not a scene version command: SCENE\n"},
      {"(RSG 0 1) ((nd Body (setBoxTotal 1 1 1 1)))",
       "(SceneGraph::initPhysicsTree) No vision perceptor node found\n"
       "(SceneGraph::loadFromFile) Could not initialize physics tree\n"},
      {"(RSG 0 1) ((nd Transform (nd RestrictedVisionPerceptor)))",
       "(SceneGraph::initPhysicsTree) Could not find any body node in VP's parents\n"
       "(SceneGraph::loadFromFile) Could not initialize physics tree\n"},
  };
  // The cases share one graph, so the check for a missing root also shows that a failed load does
  // not hinder the next one.
  for (const Case& c : cases) {
    EXPECT_EQ(load(c.text, false), c.errors) << c.text;
    EXPECT_EQ(graph.getRootSceneNode(), nullptr) << "a failed load leaves nothing";
  }
  // The long header word is accepted by a load without arguments. The body needs no name to become
  // the base of the physics tree.
  EXPECT_EQ(
      load("(RubySceneGraph 0 1) ((nd Transform (nd Body) (nd RestrictedVisionPerceptor)))", true),
      "");
  // Only part of the message is compared for the missing file.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(graph.loadScene(scratch.path("missing.rsg")));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Could not open file"), std::string::npos);
}

TEST_F(SceneGraphTest, RejectedHeaderKeepsTheEarlierScene) {
  // Calls loadFromFile directly. The version is checked before the present scene is given up, so a
  // refused header costs nothing: base body and joints stay usable.
  load(SMALL_ROBOT, true);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(graph.loadFromFile(write("(RSG 1 1) ()")));
  testing::internal::GetCapturedStderr();
  EXPECT_NE(graph.getBodyBase(), nullptr);
  EXPECT_TRUE(graph.jointExists("hj1"));
}

// The search starts at the camera and goes up. The transform "eye" holds no body, so the one above
// it is taken, and of its two bodies the later one wins.
TEST_F(SceneGraphTest, BaseBodyIsTheLastBodyOfTheNearestTransformWithBodies) {
  EXPECT_EQ(load("(RSG 0 1) ((nd Transform (nd Body (setName first)) (nd Body (setName second))"
                 "  (nd Transform (setName eye) (nd RestrictedVisionPerceptor))))",
                 true),
            "");
  EXPECT_EQ(graph.getBodyBase()->Name, "second");
}

TEST_F(SceneGraphTest, BodyReachedTwiceIsAttachedOnce) {
  // Two joints link a and b: the second would hang b from a again and form a loop.
  const std::string strScene =
      "(RSG 0 1) ((nd Transform (setName b) (nd Body (setName bBody)))"
      " (nd Transform (setName a) (nd Body (setName aBody))"
      "  (nd RestrictedVisionPerceptor)"
      "  (nd HingeJoint (attach ../aBody ../../b/bBody) (nd HingePerceptor (setName j1)))"
      "  (nd HingeJoint (attach ../../b/bBody ../aBody) (nd HingePerceptor (setName j2)))))";
  // The load succeeds although it reports the joint that is left out, so success does not imply an
  // empty error text.
  EXPECT_EQ(load(strScene, true),
            "(SceneGraph::findBodyChildren) Body already in the physics tree, joint left out: "
            "'j2'\n");
  // The first joint keeps the link to bBody. Without this rule a walk over the body children would
  // never end, as a and b would be each other's child.
  EXPECT_EQ(body("aBody")->BodyChildren.size(), 1u);
  EXPECT_EQ(body("bBody")->Joint, graph.getJointInstance("j1"));
  EXPECT_TRUE(body("bBody")->BodyChildren.empty());
}

TEST_F(SceneGraphTest, UpdateBeforeLoadingReports) {
  testing::internal::CaptureStderr();
  graph.updateTransforms(VecPosition(1, 2, 3), Quaternion::identity);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "(SceneGraph::updateTransforms) No vision perceptor in the scene graph\n");
  // The call returns before storing its arguments: the orientation is still zero and not the
  // identity that was passed.
  EXPECT_EQ(graph.getBodyOrientation(), Quaternion::zero);
}

// Arguments are matched to the names after templ by position. With "0.3" and "r", the arm moves to
// x = 0.3, the switch picks sensor "rf", and join builds "raj1" and "rae1".
TEST_F(SceneGraphTest, ArgumentsAreBoundToTheParametersOfTheScene) {
  const std::string strFile = write(SIDED_ROBOT);
  const struct {
    Vorn::StringList arguments;
    double dArmX;
    const char *joint, *effector, *sensor, *otherSensor;
  } cases[] = {{{"0.3", "r"}, 0.3, "raj1", "rae1", "rf", "lf"},
               {{"-0.25", "l"}, -0.25, "laj1", "lae1", "lf", "rf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
    EXPECT_EQ(loadWith(strFile, c.arguments, true), "");
    ASSERT_NE(graph.getBodyBase(), nullptr);
    EXPECT_EQ(graph.getBodyBase()->Name, "headBody");
    // No pose has been set, so this reads the position that follows from the file and the bound
    // argument.
    expectNear(graph.getSceneNodeByName("arm")->getFullTransform().getTranslation(),
               VecPosition(c.dArmX, 0, 1.3), "arm");
    EXPECT_EQ(graph.getEffectorFromPerceptor(c.joint), c.effector);
    EXPECT_EQ(body("armBody")->Joint, graph.getJointInstance(c.joint));
    EXPECT_NE(graph.getFRPInstance(c.sensor), nullptr);
    EXPECT_EQ(graph.getFRPInstance(c.otherSensor), nullptr) << "the earlier load is gone";
    EXPECT_DOUBLE_EQ(graph.getTotalMass(), 3.5);
    // Bound as an import binds: numbers are marked as numbers, words as text.
    const Vorn::SceneNode* root = graph.getRootSceneNode();
    EXPECT_EQ(root->getDataByName("$armX")->getDataType(), Vorn::DT_NUMBER);
    EXPECT_EQ(root->getDataByName("$side")->getDataType(), Vorn::DT_STRING);
  }
}

TEST_F(SceneGraphTest, NoArgumentsIsAPlainLoad) {
  EXPECT_EQ(loadWith(write(SMALL_ROBOT), {}, true), "");
  EXPECT_TRUE(graph.jointExists("laj1"));
  // With an empty list the file is read as a plain scene, where templ is not a known command. A
  // scene with parameters therefore cannot be loaded without arguments.
  EXPECT_EQ(loadWith(write(SIDED_ROBOT), {}, false),
            "(SceneNode_Root::parseNodeSpecificCommand) Unknown command: templ\n"
            "(SceneGraph::loadFromFile) Error parsing file.\n");
  EXPECT_EQ(graph.getRootSceneNode(), nullptr);
}

TEST_F(SceneGraphTest, ArgumentsThatCannotBeBoundFailTheLoad) {
  const std::string strSided = write(SIDED_ROBOT);
  const std::string strMismatch = "(SceneTemplate::injectTemplate) Parameters and values size "
                                  "mismatch: \n(SceneGraph::loadScene) Error parsing file.\n";
  // The path is needed before the file exists, because the scene text names its own file in order
  // to import itself.
  const std::string strSelf = scratch.path("self.rsg");
  scratch.write("self.rsg", "(RSG 0 1) ((templ $n) (importScene " + strSelf + " $n))");
  const struct {
    std::string file;
    Vorn::StringList arguments;
    std::string errors;
  } cases[] = {
      {strSided, {"0.3"}, strMismatch},
      {strSided, {"0.3", "r", "extra"}, strMismatch},
      {write(SMALL_ROBOT), {"1"}, strMismatch}, // a scene without parameters takes none
      {strSided,
       {"(eval 1 + 1)", "l"},
       "(SceneGraph::loadScene) Argument is not a plain word: '(eval 1 + 1)'\n"},
      {strSided,
       {"0.3", "$side"},
       "(SceneGraph::loadScene) Argument is not a plain word: '$side'\n"},
      {strSided, {"0.3 r", "l"}, "(SceneGraph::loadScene) Argument is not a plain word: '0.3 r'\n"},
      {strSided, {"", "l"}, "(SceneGraph::loadScene) Argument is not a plain word: ''\n"},
      {strSided,
       {"0.3", "x"},
       "(SceneNode::parseSwitch) No case was true for switch: ('$side', x string)\n"
       "(SceneGraph::loadScene) Error parsing file.\n"},
      {write("(RubySceneGraph 0 1) ((templ $a))"),
       {"1"},
       "(SceneTemplate::loadTemplateHeader) This is not a scene version command: "
       "RubySceneGraph\n"},
      {strSelf,
       {"1"},
       "(SceneNode::parseImportScene) Recursive import of template: '" + strSelf +
           "'\n(SceneGraph::loadScene) Error parsing file.\n"},
  };
  // Too few or too many arguments, words that are not plain, a value without a switch case, the
  // long header word and a self-import are each refused. An argument with brackets, a dollar sign
  // or a blank, or an empty one, is reported by name.
  for (const auto& c : cases) {
    // A good scene is loaded first, so the null checks show that the failed load removed it and
    // did not merely find an empty graph.
    load(SMALL_ROBOT, true);
    EXPECT_EQ(loadWith(c.file, c.arguments, false), c.errors) << c.arguments[0];
    EXPECT_EQ(graph.getRootSceneNode(), nullptr) << "a failed load leaves nothing";
    EXPECT_EQ(graph.getBodyBase(), nullptr);
  }
}

TEST_F(SceneGraphTest, SavedSceneHasBannerTwoDecimalsAndLoadsAgain) {
  load(SMALL_ROBOT, true);
  const std::string strSaved = scratch.path("saved.rsg");
  ASSERT_TRUE(graph.saveScene(strSaved));
  std::ifstream in(strSaved);
  // The extra parentheses around the first iterator keep the line from being read as a function
  // declaration.
  const std::string strText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The expected start is 43 characters long, up to and including the line break after the version
  // header. A changed banner needs a new count.
  EXPECT_EQ(strText.substr(0, 43), ";\n; Created via Tarnvik Tools\n;\n\n(RSG 0 1)\n");
  const std::string strEnd = ")\n\n; End of File\n";
  EXPECT_EQ(strText.substr(strText.size() - strEnd.size()), strEnd);
  EXPECT_NE(strText.find("1.50"), std::string::npos);
  EXPECT_EQ(strText.find("1.5 "), std::string::npos);

  // Joints keep their attach commands, so the reloaded scene has the same physics tree.
  SceneGraph again;
  // A second graph does the reading, so nothing kept by the first can make the check pass. Errors
  // are captured to be shown if the load fails.
  testing::internal::CaptureStderr();
  const bool bLoaded = again.loadScene(strSaved);
  const std::string strErrors = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(bLoaded) << strErrors;
  EXPECT_DOUBLE_EQ(again.getNodeMass(again.getRootSceneNode(), true), 3.5);
  EXPECT_EQ(again.getEffectorFromPerceptor("hj1"), "he1");
  // The arm must again hang from the torso, which needs both the joint and its attach paths to
  // survive saving.
  const auto* arm = dynamic_cast<BodyNode*>(again.getSceneNodeByName("armBody"));
  ASSERT_NE(arm, nullptr);
  ASSERT_NE(arm->BodyParent, nullptr);
  EXPECT_EQ(arm->BodyParent->Name, "torsoBody");
  EXPECT_NE(strText.find("(attach ../armBody ../../torso/torsoBody)"), std::string::npos);
}

// A graph that has loaded nothing has no root to write, so saving reports this and answers false.
TEST_F(SceneGraphTest, SavingWithoutSceneFails) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(graph.saveScene(scratch.path("none.rsg")));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "(SceneGraph::saveScene) No node found to save\n");
}

} // namespace
