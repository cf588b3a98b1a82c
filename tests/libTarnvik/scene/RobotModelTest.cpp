#include "scene/SceneGraph.h"

#include "TarnvikConfig.h"
#include "scene/SceneJoint.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

using Vorn::BodyNode;
using Vorn::Quaternion;
using Vorn::SceneGraph;
using Vorn::SceneJoint;
using Vorn::VecPosition;

namespace {

const char* const MODEL = "rsg/agent/nao/nao.rsg";
const std::string SIMULATOR_FILES = std::string(TARNVIK_SHARED_DIR) + "/fixtures";

const std::vector<std::string> JOINT_NAMES = {
    "hj1",  "hj2",  "laj1", "laj2", "laj3", "laj4", "raj1", "raj2", "raj3", "raj4", "llj1",
    "llj2", "llj3", "llj4", "llj5", "llj6", "rlj1", "rlj2", "rlj3", "rlj4", "rlj5", "rlj6"};

// Runs the load with `strDir` as the working folder, as the simulator's users do.
bool loadFrom(SceneGraph& graph, const std::string& strDir) {
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof(cwd)) == nullptr || chdir(strDir.c_str()) != 0)
    return false;
  const bool bLoaded = graph.loadScene(MODEL);
  return chdir(cwd) == 0 && bLoaded;
}

bool simulatorFilesPresent() { return access((SIMULATOR_FILES + "/" + MODEL).c_str(), R_OK) == 0; }

// The angle axis rotation of v, written out (Rodrigues) independently of the quaternions.
VecPosition rotate(const VecPosition& v, VecPosition axis, double dDeg) {
  axis = axis / axis.getMagnitude();
  const double c = std::cos(dDeg * M_PI / 180), s = std::sin(dDeg * M_PI / 180);
  return v * c + axis.cross(v) * s + axis * (axis.dot(v) * (1 - c));
}

void expectNear(const VecPosition& a, const VecPosition& b, double dTol, const std::string& what) {
  EXPECT_NEAR(a.getX(), b.getX(), dTol) << what;
  EXPECT_NEAR(a.getY(), b.getY(), dTol) << what;
  EXPECT_NEAR(a.getZ(), b.getZ(), dTol) << what;
}

// What every model of this robot must show, whoever wrote it.
void checkRobot(SceneGraph& graph) {
  std::vector<SceneJoint*> joints;
  graph.queryJoints(joints);
  ASSERT_EQ(joints.size(), 22u);
  std::set<std::string> names;
  for (const SceneJoint* joint : joints) {
    names.insert(joint->PerceptorName);
    EXPECT_EQ(joint->JointType, Vorn::JOINT_HINGE) << joint->PerceptorName;
    std::string strEffector = joint->PerceptorName;
    strEffector[strEffector.size() - 2] = 'e';
    EXPECT_EQ(graph.getEffectorFromPerceptor(joint->PerceptorName), strEffector);
  }
  EXPECT_EQ(names, std::set<std::string>(JOINT_NAMES.begin(), JOINT_NAMES.end()));

  const BodyNode* base = graph.getBodyBase();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->Parent->Name, "head") << "the tree hangs from the camera's body";
  // Every body is in the tree, so the tree's mass is the sum over all bodies.
  EXPECT_NEAR(graph.getTotalMass(), graph.getNodeMass(graph.getRootSceneNode(), true), 1e-12);
  EXPECT_NE(graph.getGyroInstance("torso"), nullptr);
  EXPECT_NE(graph.getAccelerometerInstance("torso"), nullptr);
  EXPECT_NE(graph.getFRPInstance("lf"), nullptr);
  EXPECT_NE(graph.getFRPInstance("rf"), nullptr);
}

TEST(RobotModelTest, OurModelIsTheRobot) {
  SceneGraph graph;
  ASSERT_TRUE(graph.loadScene(MODEL)) << "looked up below " << RSG_BASE_PATH;
  checkRobot(graph);
}

TEST(RobotModelTest, SimulatorModelLoadsFromItsOwnFolder) {
  if (!simulatorFilesPresent())
    GTEST_SKIP() << "the simulator's robot files are not beside this checkout (" << SIMULATOR_FILES
                 << ")";
  SceneGraph graph;
  ASSERT_TRUE(loadFrom(graph, SIMULATOR_FILES));
  checkRobot(graph);
}

TEST(RobotModelTest, OurModelMatchesTheSimulatorsMassAndJoints) {
  if (!simulatorFilesPresent())
    GTEST_SKIP() << "the simulator's robot files are not beside this checkout";
  SceneGraph ours, theirs;
  ASSERT_TRUE(ours.loadScene(MODEL));
  ASSERT_TRUE(loadFrom(theirs, SIMULATOR_FILES));
  EXPECT_NEAR(ours.getTotalMass(), theirs.getTotalMass(), 0.01 * theirs.getTotalMass());
  for (const std::string& strName : JOINT_NAMES) {
    const SceneJoint* a = ours.getJointInstance(strName);
    const SceneJoint* b = theirs.getJointInstance(strName);
    ASSERT_TRUE(a != nullptr && b != nullptr) << strName;
    expectNear(a->getAxel(0), b->getAxel(0), 1e-4, strName + " axis");
    Vorn::AngDeg aLow = 0, aHigh = 0, bLow = 0, bHigh = 0;
    a->getRange(0, aLow, aHigh);
    b->getRange(0, bLow, bHigh);
    EXPECT_DOUBLE_EQ(aLow, bLow) << strName;
    EXPECT_DOUBLE_EQ(aHigh, bHigh) << strName;
  }
}

// Places the camera's body where the file puts it, so that every pose is a field position.
void placeAsInFile(SceneGraph& graph) {
  graph.updateTransforms(graph.getBodyBase()->getFullTransform().getTranslation(),
                         Quaternion::identity);
}

TEST(RobotModelTest, TurningTheLeftKneeMovesOnlyTheBodiesBelowIt) {
  SceneGraph graph;
  ASSERT_TRUE(graph.loadScene(MODEL));
  placeAsInFile(graph);
  std::vector<Vorn::SceneNode*> nodes;
  graph.queryNodes(nodes);
  std::map<const BodyNode*, VecPosition> atRest;
  for (const Vorn::SceneNode* node : nodes)
    if (const BodyNode* body = dynamic_cast<const BodyNode*>(node)) {
      atRest[body] = body->getFullTransform().getTranslation();
      expectNear(body->getNodePosition(), atRest[body], 1e-9,
                 body->Parent->Name + " sits where the file puts it");
    }

  SceneJoint* knee = graph.getJointInstance("llj4");
  ASSERT_NE(knee, nullptr);
  // The anchor is written in the frame of the node that declares the joint.
  const VecPosition anchor = knee->Parent->getFullTransform().getTranslation() + knee->Anchor;
  knee->setCurrentAngle(30, 0);
  placeAsInFile(graph);
  const std::set<std::string> below = {"lshank", "lankle", "lfoot"};
  for (const auto& [body, rest] : atRest) {
    const std::string strName = body->Parent->Name;
    const VecPosition expected =
        below.count(strName) ? anchor + rotate(rest - anchor, knee->getAxel(0), 30) : rest;
    expectNear(body->getNodePosition(), expected, 1e-9, strName);
  }
}

TEST(RobotModelTest, SavedModelLoadsBackWithTheSameJointsMassesAndPoses) {
  SceneGraph graph;
  ASSERT_TRUE(graph.loadScene(MODEL));
  char path[] = "/tmp/tarnvik-model-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  ASSERT_TRUE(graph.saveScene(path));
  SceneGraph again;
  const bool bLoaded = again.loadScene(path);
  std::remove(path);
  ASSERT_TRUE(bLoaded);
  checkRobot(again);
  // The saver keeps two decimals: each of the 23 masses within half a hundredth.
  EXPECT_NEAR(again.getTotalMass(), graph.getTotalMass(), 23 * 0.005);
  for (SceneGraph* g : {&graph, &again}) {
    g->getJointInstance("rlj3")->setCurrentAngle(40, 0);
    g->getJointInstance("hj1")->setCurrentAngle(-20, 0);
    placeAsInFile(*g);
  }
  for (const std::string& strName : JOINT_NAMES) {
    const BodyNode* a = graph.getJointInstance(strName)->getAttachedBody1();
    const BodyNode* b = again.getJointInstance(strName)->getAttachedBody1();
    ASSERT_TRUE(a != nullptr && b != nullptr) << strName;
    expectNear(a->getNodePosition(), b->getNodePosition(), 0.02, strName + " pose");
  }
}

// The torso's orientation comes from the camera's, measured in the vision frame (x forward,
// y left, z up), through the neck: the pan turns the head left about the torso's vertical, the
// tilt raises the view. Checked for both models, with the neck turned and the torso tipped, on
// the posed tree and from the joints' angles alone.
void checkTorsoThroughTheNeck(SceneGraph& graph) {
  const VecPosition up(0, 0, 1), left(0, 1, 0);
  struct Case {
    double dPan, dTilt;
    Quaternion torso;
  };
  const Case cases[] = {
      {0, 0, Quaternion::identity},
      {0, 0, Quaternion(-90, left)}, // on its back
      {60, 0, Quaternion(90, VecPosition(1, 0, 0))},
      {0, 30, Quaternion(90, left)},
      {-100, -40, Quaternion(35, up) * Quaternion(-90, VecPosition(1, 0, 0))},
      {45, 20, Quaternion(170, up) * Quaternion(-90, left)},
  };
  for (const Case& c : cases) {
    graph.getJointInstance("hj1")->setCurrentAngle(c.dPan, 0);
    graph.getJointInstance("hj2")->setCurrentAngle(c.dTilt, 0);
    const Quaternion camera = c.torso * Quaternion(c.dPan, up) * Quaternion(-c.dTilt, left);
    // The same turn from the angles alone, before the tree is posed with them.
    const Quaternion turn = graph.getTorsoTurn();
    graph.updateTransforms(VecPosition(1, 2, 0.3), camera);
    const Quaternion body = graph.getBodyOrientation();
    const std::string what = "pan " + std::to_string(c.dPan) + ", tilt " + std::to_string(c.dTilt);
    for (const VecPosition& axis : {VecPosition(1, 0, 0), left, up}) {
      expectNear(body * axis, c.torso * axis, 1e-9, what);
      expectNear((camera * turn) * axis, c.torso * axis, 1e-9, what + ", from the angles");
    }
  }
}

TEST(RobotModelTest, TorsoOrientationFollowsTheCameraThroughTheNeck) {
  SceneGraph ours;
  ASSERT_TRUE(ours.loadScene(MODEL));
  checkTorsoThroughTheNeck(ours);
  if (!simulatorFilesPresent())
    GTEST_SKIP() << "the simulator's robot files are not beside this checkout";
  SceneGraph theirs;
  ASSERT_TRUE(loadFrom(theirs, SIMULATOR_FILES));
  checkTorsoThroughTheNeck(theirs);
}

} // namespace
