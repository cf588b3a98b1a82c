// Our typed robot model, one body per robot type of the server, checked for its joints and
// sensors, against the plain model, and against the server's own table of the types.
#include "scene/SceneGraph.h"

#include "TarnvikConfig.h"
#include "scene/SceneJoint.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using Vorn::BodyNode;
using Vorn::SceneGraph;
using Vorn::SceneJoint;
using Vorn::SceneNode;
using Vorn::VecPosition;

namespace {

const char* const TYPED_MODEL = "rsg/agent/nao/nao_hetero.rsg";
const char* const PLAIN_MODEL = "rsg/agent/nao/nao.rsg";
// Types are numbered 0 to 4. The loops below run over this range, and the fixture insists on
// exactly this many rows in the server's table, so a type number can index that table directly.
const int TYPES = 5;
const std::string SERVER_TABLE = std::string(TARNVIK_SIMSERVER_DATA) + "/naorobottypes.rb";
const std::string SERVER_TOE_LEG =
    std::string(TARNVIK_SIMSERVER_DATA) + "/rsg/agent/nao/naolegtoe.rsg";

// The toe joints, llj7 and rlj7, are left out; the joint test adds them for the type that has
// toes.
const std::vector<std::string> PLAIN_JOINTS = {
    "hj1",  "hj2",  "laj1", "laj2", "laj3", "laj4", "raj1", "raj2", "raj3", "raj4", "llj1",
    "llj2", "llj3", "llj4", "llj5", "llj6", "rlj1", "rlj2", "rlj3", "rlj4", "rlj5", "rlj6"};

// Numbers computed in the model files keep six decimals.
const double TOLERANCE = 2e-6;

// The type number travels as text, the one argument handed to the scene file.
bool loadType(SceneGraph& graph, int iType) {
  return graph.loadScene(TYPED_MODEL, {std::to_string(iType)});
}

// A file that cannot be opened gives an empty text and no error, so callers that need the content
// have to check for the file first.
std::string readFile(const std::string& strPath) {
  std::ifstream in(strPath);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The server's table of robot types: one map of key to value text per type, in type order.
std::vector<std::map<std::string, std::string>> readServerTable() {
  std::vector<std::map<std::string, std::string>> types;
  const std::string strText = readFile(SERVER_TABLE);
  // A block runs to the first closing brace, so a map nested inside another would not be read
  // whole. An entry is a quoted key, an arrow and a value whose quotes are optional: both 'Key' =>
  // 0.5 and 'Key' => '0.5' store the text 0.5 under Key. A value ends at a quote, a comma or white
  // space.
  const std::regex block(R"(\{([^}]*)\})"), entry(R"('(\w+)'\s*=>\s*'?([^',\s]+)'?)");
  for (std::sregex_iterator b(strText.begin(), strText.end(), block), end; b != end; ++b) {
    // The block needs a named copy, because the inner iterator keeps pointing into the string
    // while it walks.
    const std::string strBlock = (*b)[1];
    std::map<std::string, std::string> values;
    for (std::sregex_iterator e(strBlock.begin(), strBlock.end(), entry); e != end; ++e)
      values[(*e)[1]] = (*e)[2];
    // A block without entries is still added, as an empty map, so that a map's index stays the
    // position of its block in the file.
    types.push_back(values);
  }
  return types;
}

// The plain numeric definitions, (def $Name NUMBER), of one of the server's model files.
std::map<std::string, double> readServerDefinitions(const std::string& strPath) {
  std::map<std::string, double> values;
  const std::string strText = readFile(strPath);
  // Only literal numbers match: (def $A -0.5) stores -0.5 under A, while a definition whose value
  // is an expression is passed over. A name defined twice keeps its last value.
  const std::regex def(R"(\(def\s+\$(\w+)\s+(-?[0-9.]+)\s*\))");
  for (std::sregex_iterator d(strText.begin(), strText.end(), def), end; d != end; ++d)
    values[(*d)[1]] = std::stod((*d)[2]);
  return values;
}

// A missing node gives NaN coordinates. No comparison with NaN holds, so EXPECT_NEAR then reports
// a failure and the test goes on without touching a null pointer.
VecPosition centre(const SceneGraph& graph, const std::string& strNode) {
  const SceneNode* node = graph.getSceneNodeByName(strNode);
  return node != nullptr ? node->getFullTransform().getTranslation() : VecPosition(NAN, NAN, NAN);
}

// Where a joint turns: its anchor, written in the frame of the node that declares it.
VecPosition pivot(const SceneGraph& graph, const std::string& strPerceptor) {
  // The full transform takes the anchor out of the joint's own frame, so that the result can be
  // subtracted from a centre() or from another pivot. A missing joint gives NaN, as in centre().
  const SceneJoint* joint = graph.getJointInstance(strPerceptor);
  return joint != nullptr ? joint->getFullTransform() * joint->Anchor : VecPosition(NAN, NAN, NAN);
}

// Null both for a segment that does not exist and for one whose child is no BodyNode, so callers
// check once before they use the result.
const BodyNode* bodyOf(const SceneGraph& graph, const std::string& strSegment) {
  const SceneNode* node = graph.getSceneNodeByName(strSegment);
  return node != nullptr ? dynamic_cast<const BodyNode*>(node->getChildByType("Body", ""))
                         : nullptr;
}

TEST(RobotTypesTest, EveryTypeHasTheJointsAndSensorsOfItsBody) {
  for (int iType = 0; iType < TYPES; ++iType) {
    SCOPED_TRACE("type " + std::to_string(iType));
    SceneGraph graph;
    ASSERT_TRUE(loadType(graph, iType));
    // Type 4 is the one with toes: two more joints, 24 in place of 22, and two more force sensors.
    const bool bToes = iType == 4;
    std::set<std::string> expected(PLAIN_JOINTS.begin(), PLAIN_JOINTS.end());
    if (bToes)
      expected.insert({"llj7", "rlj7"});

    std::vector<SceneJoint*> joints;
    graph.queryJoints(joints);
    // The count is compared as well as the names, because a set would hide a joint that is listed
    // twice.
    EXPECT_EQ(joints.size(), expected.size());
    std::set<std::string> names;
    for (const SceneJoint* joint : joints) {
      names.insert(joint->PerceptorName);
      EXPECT_EQ(joint->JointType, Vorn::JOINT_HINGE) << joint->PerceptorName;
      std::string strEffector = joint->PerceptorName;
      // The second last character tells a perceptor from its effector: "llj3" becomes "lle3" and
      // "hj1" becomes "he1".
      strEffector[strEffector.size() - 2] = 'e';
      EXPECT_EQ(joint->EffectorName, strEffector);
    }
    EXPECT_EQ(names, expected);
    for (const char* strSensor : {"lf", "rf"})
      EXPECT_NE(graph.getFRPInstance(strSensor), nullptr) << strSensor;
    // Checked in both directions: the toe sensors must be there with toes and must be absent
    // without them.
    for (const char* strSensor : {"lf1", "rf1"})
      EXPECT_EQ(graph.getFRPInstance(strSensor) != nullptr, bToes) << strSensor;
    EXPECT_NE(graph.getGyroInstance("torso"), nullptr);
    // Every body is in the physics tree; a toe takes its mass from its foot.
    SceneGraph plain;
    ASSERT_TRUE(plain.loadScene(PLAIN_MODEL));
    EXPECT_NEAR(graph.getTotalMass(), graph.getNodeMass(graph.getRootSceneNode(), true), 1e-12);
    EXPECT_NEAR(graph.getTotalMass(), plain.getTotalMass(), TOLERANCE);
  }
}

// Walks both trees in step and compares node i of one with node i of the other, so the order of
// the nodes has to agree too. The numbers are compared without TOLERANCE: type 0 must give the
// plain model's own values.
TEST(RobotTypesTest, TypeZeroIsThePlainModel) {
  SceneGraph plain, typed;
  ASSERT_TRUE(plain.loadScene(PLAIN_MODEL));
  ASSERT_TRUE(loadType(typed, 0));
  std::vector<SceneNode*> a, b;
  plain.queryNodes(a);
  typed.queryNodes(b);
  // Fatal, since the loop indexes both lists with the size of the first.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    const std::string strWhat = a[i]->Type + " " + a[i]->Name;
    // Fatal, because the casts of b[i] below are used without a null check and rely on both nodes
    // being of the same kind.
    ASSERT_EQ(a[i]->Type, b[i]->Type) << i;
    EXPECT_EQ(a[i]->Name, b[i]->Name) << strWhat;
    EXPECT_EQ(a[i]->getFullTransform().getTranslation(), b[i]->getFullTransform().getTranslation())
        << strWhat;
    if (const auto* body = dynamic_cast<const BodyNode*>(a[i])) {
      const auto* other = dynamic_cast<const BodyNode*>(b[i]);
      EXPECT_EQ(body->Mass, other->Mass) << strWhat;
      EXPECT_EQ(body->Extents, other->Extents) << strWhat;
    }
    if (const auto* joint = dynamic_cast<const SceneJoint*>(a[i])) {
      const auto* other = dynamic_cast<const SceneJoint*>(b[i]);
      EXPECT_EQ(joint->PerceptorName, other->PerceptorName);
      EXPECT_EQ(joint->EffectorName, other->EffectorName) << strWhat;
      EXPECT_EQ(joint->Anchor, other->Anchor) << strWhat;
      EXPECT_EQ(joint->getAxel(0), other->getAxel(0)) << strWhat;
      EXPECT_EQ(joint->getMaxSpeed(0), other->getMaxSpeed(0)) << strWhat;
      Vorn::AngDeg low = 0, high = 0, otherLow = 0, otherHigh = 0;
      joint->getRange(0, low, high);
      other->getRange(0, otherLow, otherHigh);
      EXPECT_EQ(low, otherLow) << strWhat;
      EXPECT_EQ(high, otherHigh) << strWhat;
    }
  }
}

TEST(RobotTypesTest, TypesTheServerDoesNotFieldDoNotLoad) {
  // One past the last type, one below the first, a text that is no number, and "4.0", which equals
  // a fielded type in value but is not written like it.
  for (const char* strType : {"5", "-1", "x", "4.0"}) {
    SceneGraph graph;
    // Google Test allows one stderr capture at a time, so each round must end its own before the
    // next begins. The check of the load is therefore an EXPECT: an ASSERT would leave the
    // function with the capture still open.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(graph.loadScene(TYPED_MODEL, {strType})) << strType;
    EXPECT_NE(testing::internal::GetCapturedStderr().find("No case was true for switch"),
              std::string::npos)
        << strType;
    EXPECT_EQ(graph.getRootSceneNode(), nullptr);
  }
}

// Reads the server's files afresh for each test. A skip or a fatal failure in SetUp keeps the test
// body from running, so the bodies can count on a full table.
class ServerFactsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Both files are tested before reading, as a missing one would otherwise look like an empty
    // one.
    if (access(SERVER_TABLE.c_str(), R_OK) != 0 || access(SERVER_TOE_LEG.c_str(), R_OK) != 0)
      GTEST_SKIP() << "the simulation server is not installed (" << SERVER_TABLE << ")";
    table = readServerTable();
    toeLeg = readServerDefinitions(SERVER_TOE_LEG);
    ASSERT_EQ(table.size(), static_cast<size_t>(TYPES)) << "types in " << SERVER_TABLE;
  }
  // A missing key gives NaN, which fails the EXPECT_NEAR it is used in. The value must start with
  // a number, since std::stod throws on a text such as "true".
  double fact(int iType, const std::string& strKey) const {
    const auto it = table[iType].find(strKey);
    return it == table[iType].end() ? NAN : std::stod(it->second);
  }
  // A type without the key counts as having no toes, as does any value other than exactly "true".
  bool toes(int iType) const {
    const auto it = table[iType].find("UseToe");
    return it != table[iType].end() && it->second == "true";
  }

  // Indexed by type number, which is the order of the blocks in the server's file.
  std::vector<std::map<std::string, std::string>> table;
  std::map<std::string, double> toeLeg;
};

// Hip width, thigh and shank drops, the arm's reach and the ankle speeds of each type, measured
// on our model as the server defines them; the right side has x > 0.
TEST_F(ServerFactsTest, LimbMeasuresOfEveryTypeAreTheServers) {
  SceneGraph standard;
  ASSERT_TRUE(loadType(standard, 0));
  for (int iType = 0; iType < TYPES; ++iType) {
    SceneGraph graph;
    ASSERT_TRUE(loadType(graph, iType));
    // The sides are strings and not plain literals so that joint and node names can be put
    // together with +.
    for (const std::string strSide : {"l", "r"}) {
      SCOPED_TRACE("type " + std::to_string(iType) + ", side " + strSide);
      // The table holds one hip offset for both legs: a value of 0.05 means x = 0.05 on the right
      // and -0.05 on the left. Heights are not mirrored.
      const double dMirror = strSide == "r" ? 1 : -1;
      const VecPosition torso = centre(graph, "body");
      const VecPosition hip = pivot(graph, strSide + "lj1") - torso;
      EXPECT_NEAR(hip.getX(), dMirror * fact(iType, "Hip1RelTorso_X"), TOLERANCE);
      EXPECT_NEAR(hip.getZ(), fact(iType, "Hip1RelTorso_Z"), TOLERANCE);
      const VecPosition thigh = centre(graph, strSide + "thigh") - centre(graph, strSide + "hip2");
      EXPECT_NEAR(thigh.getZ(), fact(iType, "ThighRelHip2_Z"), TOLERANCE);
      const VecPosition ankle = centre(graph, strSide + "ankle") - centre(graph, strSide + "shank");
      EXPECT_NEAR(ankle.getZ(), fact(iType, "AnkleRelShank_Z"), TOLERANCE);
      const VecPosition elbow =
          centre(graph, strSide + "elbow") - centre(graph, strSide + "upperarm");
      EXPECT_NEAR(elbow.getY(), fact(iType, "ElbowRelUpperArm_Y"), TOLERANCE);

      // Whole limbs: from hip to ankle and from shoulder to forearm, against the standard robot.
      const auto legLength = [&strSide](const SceneGraph& g) {
        // Hip minus ankle, so the length is positive when the hip is the higher of the two.
        return (pivot(g, strSide + "lj3") - pivot(g, strSide + "lj5")).getZ();
      };
      const auto armReach = [&strSide](const SceneGraph& g) {
        return (centre(g, strSide + "lowerarm") - pivot(g, strSide + "aj1")).getY();
      };
      // The drops are z offsets, so a longer leg has smaller values and the standard type's fact
      // comes first. If the thigh went from -0.04 to -0.05 and the ankle from -0.12 to -0.13, the
      // leg would be 0.01 + 0.01 = 0.02 longer.
      EXPECT_NEAR(legLength(graph) - legLength(standard),
                  fact(0, "ThighRelHip2_Z") - fact(iType, "ThighRelHip2_Z") +
                      fact(0, "AnkleRelShank_Z") - fact(iType, "AnkleRelShank_Z"),
                  TOLERANCE);
      // The arm is measured along y, where a larger offset means a longer reach, so here the
      // standard type's fact is the one subtracted.
      EXPECT_NEAR(armReach(graph) - armReach(standard),
                  fact(iType, "ElbowRelUpperArm_Y") - fact(0, "ElbowRelUpperArm_Y"), TOLERANCE);

      // The table writes the common gear speed, 6.139545 rad/s here, to four decimals.
      EXPECT_NEAR(graph.getJointInstance(strSide + "lj5")->getMaxSpeed(0),
                  fact(iType, "lj5_max_abs_speed"), 1e-4);
      EXPECT_NEAR(graph.getJointInstance(strSide + "lj6")->getMaxSpeed(0),
                  fact(iType, "lj6_max_abs_speed"), 1e-4);
      EXPECT_EQ(graph.jointExists(strSide + "lj7"), toes(iType));
    }
  }
}

// The toe: its length and mass, where it sits ahead of the foot, and its hinge.
TEST_F(ServerFactsTest, ToesAreTheServers) {
  for (int iType = 0; iType < TYPES; ++iType) {
    // The server's table, not our model, decides which types are checked for toes.
    if (!toes(iType))
      continue;
    SceneGraph graph;
    ASSERT_TRUE(loadType(graph, iType));
    const double dToe = fact(iType, "ToeLength");
    // Unlike fact(), at() throws when the definition was not read from the leg file.
    const double dFootLength = toeLeg.at("TotalFootLength");
    const double dFootMass = toeLeg.at("FootTotalMass");
    for (const std::string strSide : {"l", "r"}) {
      SCOPED_TRACE("type " + std::to_string(iType) + ", side " + strSide);
      const BodyNode* toe = bodyOf(graph, strSide + "toe");
      const BodyNode* foot = bodyOf(graph, strSide + "foot");
      ASSERT_TRUE(toe != nullptr && foot != nullptr);
      EXPECT_NEAR(toe->Extents.getY(), dToe, TOLERANCE);
      EXPECT_NEAR(foot->Extents.getY() + toe->Extents.getY(), dFootLength, TOLERANCE);
      // The toe gets half of its share by length: a toe of a quarter of the total length weighs
      // 0.25 * 0.5 = 1/8 of the foot's total mass, and the foot keeps the other 7/8.
      EXPECT_NEAR(toe->Mass, dToe / dFootLength * 0.5 * dFootMass, TOLERANCE);
      EXPECT_NEAR(foot->Mass + toe->Mass, dFootMass, TOLERANCE);
      const VecPosition ahead = centre(graph, strSide + "toe") - centre(graph, strSide + "foot");
      // Foot and toe lie end to end, so their centres are (total - toe) / 2 + toe / 2 apart, which
      // is half the total length whatever the toe measures.
      EXPECT_NEAR(ahead.getY(), dFootLength * 0.5, TOLERANCE);

      const SceneJoint* hinge = graph.getJointInstance(strSide + "lj7");
      ASSERT_NE(hinge, nullptr);
      EXPECT_EQ(hinge->EffectorName, strSide + "le7");
      // Compared as pointers: the hinge must join these very bodies, the toe as the first and the
      // foot as the second.
      EXPECT_EQ(hinge->getAttachedBody1(), toe);
      EXPECT_EQ(hinge->getAttachedBody2(), foot);
      EXPECT_EQ(hinge->getAxel(0), VecPosition(1, 0, 0));
      EXPECT_NEAR(hinge->Anchor.getX(), toeLeg.at("lj7_Anchor_X"), TOLERANCE);
      // Half a toe length back along y: a toe of 0.04 puts the anchor at -0.02.
      EXPECT_NEAR(hinge->Anchor.getY(), -0.5 * dToe, TOLERANCE);
      EXPECT_NEAR(hinge->Anchor.getZ(), toeLeg.at("lj7_Anchor_Z"), TOLERANCE);
      Vorn::AngDeg low = 0, high = 0;
      hinge->getRange(0, low, high);
      EXPECT_EQ(low, toeLeg.at("lj7_min"));
      EXPECT_EQ(high, toeLeg.at("lj7_max"));
    }
  }
}

} // namespace
