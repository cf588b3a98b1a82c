/*
 * Checks node types through their commands. A table gives for a command a right form, a check of
 * the stored value, a form with a wrong element count and the exact text that this refusal writes
 * to standard error; one test runs the table on nodes placed under a parent that supplies two
 * definitions. The other tests cover what does not fit the table: unknown command words, short or
 * unresolved arguments, number limits, and the calls between joints and their perceptors or
 * effectors. Built messages are kept in static lists because the cases hold plain pointers to
 * them.
 */
#include "SceneTestSupport.h"

#include "math/Units.h"
#include "scene/SceneNode_Accelerometer.h"
#include "scene/SceneNode_AgentAspect.h"
#include "scene/SceneNode_Body.h"
#include "scene/SceneNode_Box.h"
#include "scene/SceneNode_BoxCollider.h"
#include "scene/SceneNode_CCylinder.h"
#include "scene/SceneNode_CCylinderCollider.h"
#include "scene/SceneNode_ContactJointHandler.h"
#include "scene/SceneNode_DragController.h"
#include "scene/SceneNode_ObjectState.h"
#include "scene/SceneNode_RestrictedVisionPerceptor.h"
#include "scene/SceneNode_SingleMatNode.h"
#include "scene/SceneNode_Space.h"
#include "scene/SceneNode_Sphere.h"
#include "scene/SceneNode_SphereCollider.h"
#include "scene/SceneNode_StaticMesh.h"
#include "scene/SceneNode_TouchPerceptorHandler.h"
#include "scene/SceneNode_Transform.h"
#include "scene/SceneNode_VisionPerceptor.h"
#include "scene/SceneNode_VisionPerceptorBase.h"

#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using SceneTest::makeNode;
using Vorn::SceneNode;
using Vorn::StringList;
using Vorn::VecPosition;
using namespace Vorn;

namespace {

// Lets a check read a field of the concrete type without stopping the test. On a wrong type the
// cast gives null, a non-fatal failure is recorded and a default-made T is returned, so the caller
// still has an object to read. T needs a default constructor, and a reference from the success
// path is valid just as long as the node.
template <class T> const T& as(const SceneNode& node) {
  const T* typed = dynamic_cast<const T*>(&node);
  EXPECT_NE(typed, nullptr);
  static const T fallback;
  return typed != nullptr ? *typed : fallback;
}

// One command of one node type: a right form and what it stores, and a wrong element count
// with its exact message (empty when the command takes any count).
struct CommandCase {
  const char* type;
  const char* good;
  // Runs after the right form and again after the refused one, so it must read the node and not
  // change it.
  std::function<void(const SceneNode&)> check;
  const char* bad;
  // A plain pointer, so its text must outlive the case: string literals do, built messages need
  // storage that stays.
  const char* message;
};

// Both contact handlers accept the same nine commands with their own class in the messages.
template <class T> std::vector<CommandCase> contactCases(const char* type, const std::string& cls) {
  // Keeps the built messages after the function has returned, as the cases point into them. There
  // is one list per T, so the two handlers do not share it.
  static std::vector<std::string> messages;
  auto msg = [&](const std::string& op, const std::string& tail) {
    // For parseSlip with the tail ": 1" in the contact handler this gives
    // (SceneNode_ContactJointHandler::parseSlip) Token size mismatch: 1 and a line break. The
    // other rows pass an empty tail, as their messages carry no count.
    messages.push_back("(" + cls + "::" + op + ") Token size mismatch" + tail + "\n");
    return messages.back().c_str();
  };
  // Must come before the first message is added. Growing the vector would move the strings, and
  // pointers already handed out could then dangle. One call adds nine messages, and nothing takes
  // them out again.
  messages.reserve(100);
  // The flags are given as true, TRUE and 1 to show that these spellings count as true. Exact
  // comparison of the doubles works because both sides come from the same decimal value; 1e-4 and
  // 0.0001 give the same double.
  return {
      {type, "(setContactBounceMode true)",
       [](const SceneNode& n) { EXPECT_TRUE(as<T>(n).BounceMode); }, "(setContactBounceMode)",
       msg("parseBounceMode", "")},
      {type, "(setContactBounceValue 0.5)",
       [](const SceneNode& n) { EXPECT_EQ(as<T>(n).BounceValue, 0.5); },
       "(setContactBounceValue 1 2)", msg("parseBounce", "")},
      {type, "(setMinBounceVel 10)",
       [](const SceneNode& n) { EXPECT_EQ(as<T>(n).MinBounceVel, 10); }, "(setMinBounceVel)",
       msg("parseMinBounceVel", "")},
      {type, "(setContactSlipMode TRUE)",
       [](const SceneNode& n) { EXPECT_TRUE(as<T>(n).SlipMode); }, "(setContactSlipMode)",
       msg("parseSlipMode", "")},
      {type, "(setContactSlip 0.25 0.75)",
       [](const SceneNode& n) {
         EXPECT_EQ(as<T>(n).Slip1, 0.25);
         EXPECT_EQ(as<T>(n).Slip2, 0.75);
       },
       "(setContactSlip)", msg("parseSlip", ": 1")},
      {type, "(setContactSoftERPMode 1)",
       [](const SceneNode& n) { EXPECT_TRUE(as<T>(n).SoftERPMode); }, "(setContactSoftERPMode 1 1)",
       msg("parseSoftERPMode", "")},
      {type, "(setContactSoftERP 0.6)",
       [](const SceneNode& n) { EXPECT_EQ(as<T>(n).SoftERP, 0.6); }, "(setContactSoftERP)",
       msg("parseSoftERP", "")},
      {type, "(setContactSoftCFMMode true)",
       [](const SceneNode& n) { EXPECT_TRUE(as<T>(n).SoftCFMMode); }, "(setContactSoftCFMMode)",
       msg("parseSoftCFMMode", "")},
      {type, "(setContactSoftCFM 1e-4)",
       [](const SceneNode& n) { EXPECT_EQ(as<T>(n).SoftCFM, 0.0001); }, "(setContactSoftCFM)",
       msg("parseSoftCFM", "")},
  };
}

// Builds the table in three steps: the literal rows, three flag commands for both vision
// perceptors, then the rows of both contact handlers. Counts in the messages include the command
// word, so (setLocalPos 1 2) is reported as 3. Rows that use $z or $flag rely on Fixture, which
// defines them as 3 and true.
std::vector<CommandCase> commandCases() {
  std::vector<CommandCase> cases = {
      {"Space", "(disableInnerCollision true)",
       [](const SceneNode& n) { EXPECT_TRUE(as<SceneNode_Space>(n).DisableInnerCollision); },
       "(disableInnerCollision)", "(SceneNode_Space::parseDIC) Token size mismatch: 1\n"},
      {"Transform", "(setLocalPos 1 2 $z)",
       [](const SceneNode& n) {
         EXPECT_EQ(as<SceneNode_Transform>(n).Translation, VecPosition(1, 2, 3));
       },
       "(setLocalPos 1 2)", "(SceneNode_Transform::parseSetLocalPos) Token size mismatch: 3\n"},
      {"Transform", "(setLocalRotation -90 0 (eval 90 * 2))",
       [](const SceneNode& n) {
         // The nested eval counts as one element and is worked out to 180 before it is stored, so
         // the command still has its three arguments.
         EXPECT_EQ(as<SceneNode_Transform>(n).Rotation, VecPosition(-90, 0, 180));
       },
       "(setLocalRotation 1 2 3 4)",
       "(SceneNode_Transform::parseSetLocalRotation) Token size mismatch: 5\n"},
      {"AgentAspect", "(setLocalPos 1 2 3)",
       [](const SceneNode& n) {
         // AgentAspect takes this command through the Transform parser, so the refusal names
         // SceneNode_Transform.
         EXPECT_EQ(as<SceneNode_AgentAspect>(n).Translation, VecPosition(1, 2, 3));
       },
       "(setLocalPos)", "(SceneNode_Transform::parseSetLocalPos) Token size mismatch: 1\n"},
      {"Box", "(setExtents 1 2 3)",
       [](const SceneNode& n) { EXPECT_EQ(as<SceneNode_Box>(n).Extents, VecPosition(1, 2, 3)); },
       "(setExtents 1 2)", "(SceneNode_Box::parseExtents) unpredicted number of tokens:3\n"},
      {"Box", "(setMaterial a (join b $z))",
       [](const SceneNode& n) {
         // The join glues b and the value of $z into b3. Two names are accepted here, and a
         // command without a name is refused.
         EXPECT_EQ(as<SceneNode_Box>(n).Materials, (StringList{"a", "b3"}));
       },
       "(setMaterial)", "(SceneNode_Box::parseMaterial) unpredicted number of tokens:1\n"},
      {"Body", "(setBox 2 1 2 3)",
       [](const SceneNode& n) {
         // The body type is the command word without set. The first number is the mass, and the
         // extents start at the second.
         EXPECT_EQ(as<SceneNode_Body>(n).BodyType, "Box");
         EXPECT_EQ(as<SceneNode_Body>(n).Mass, 2);
         EXPECT_EQ(as<SceneNode_Body>(n).Extents, VecPosition(1, 2, 3));
       },
       "(setBox 2 1 2)", "(SceneNode_Body::parseSetBox) Token size mismatch: 4\n"},
      {"Body", "(setBoxTotal 2 1 2 3)",
       [](const SceneNode& n) { EXPECT_EQ(as<SceneNode_Body>(n).BodyType, "BoxTotal"); },
       "(setBoxTotal 2 1 2 3 4)", "(SceneNode_Body::parseSetBox) Token size mismatch: 6\n"},
      {"Body", "(setSphere 2 0.5)",
       [](const SceneNode& n) {
         EXPECT_EQ(as<SceneNode_Body>(n).BodyType, "Sphere");
         // A sphere keeps its radius in the first extent and leaves the other two at 0.
         EXPECT_EQ(as<SceneNode_Body>(n).Extents, VecPosition(0.5, 0, 0));
       },
       "(setSphere 2 0.5 1)", "(SceneNode_Body::parseSetSphere) Token size mismatch: 4\n"},
      {"Body", "(setSphereTotal 1 0.1)",
       [](const SceneNode& n) { EXPECT_EQ(as<SceneNode_Body>(n).Extents.getX(), 0.1); },
       "(setSphereTotal 1 0.1 7)",
       "(SceneNode_Body::parseSetSphereTotal) Token size mismatch: 4\n"},
      {"Body", "(setSphereTotal 1 0.2 9 9 9 9 9 9)",
       [](const SceneNode& n) {
         // This form has nine elements with the command word. Three or nine are accepted, as the
         // row above and this one show, while two and four are refused. The six trailing nines do
         // not show up in the extents.
         EXPECT_EQ(as<SceneNode_Body>(n).BodyType, "SphereTotal");
         EXPECT_EQ(as<SceneNode_Body>(n).Extents, VecPosition(0.2, 0, 0));
       },
       "(setSphereTotal 1)", "(SceneNode_Body::parseSetSphereTotal) Token size mismatch: 2\n"},
      {"Body", "(setCappedCylinderTotal 3 0.1 0.4)",
       [](const SceneNode& n) {
         EXPECT_EQ(as<SceneNode_Body>(n).BodyType, "CappedCylinderTotal");
         EXPECT_EQ(as<SceneNode_Body>(n).Mass, 3);
         EXPECT_EQ(as<SceneNode_Body>(n).Extents, VecPosition(0.1, 0.4, 0));
       },
       "(setCappedCylinderTotal 3 0.1)",
       "(SceneNode_Body::parseSetCCylinderTotal) Token size mismatch:3\n"},
      {"Body", "(addBox 1 2 3)",
       [](const SceneNode& n) {
         // The command is accepted but leaves type and mass at their initial values. The empty bad
         // form makes the test skip the refusal part.
         EXPECT_EQ(as<SceneNode_Body>(n).BodyType, "");
         EXPECT_EQ(as<SceneNode_Body>(n).Mass, 0);
       },
       "", ""},
      {"DragController", "(setLinearDrag 0.01)",
       [](const SceneNode& n) { EXPECT_EQ(as<SceneNode_DragController>(n).LinearDrag, 0.01); },
       "(setLinearDrag)", "(SceneNode_DragController::parseDrag) Token size mismatch: 1\n"},
      {"DragController", "(setAngularDrag 0.02)",
       [](const SceneNode& n) { EXPECT_EQ(as<SceneNode_DragController>(n).AngularDrag, 0.02); },
       "(setAngularDrag 1 2)", "(SceneNode_DragController::parseDrag) Token size mismatch: 3\n"},
      {"BoxCollider", "(setBoxLengths 1 2 3)",
       [](const SceneNode& n) {
         EXPECT_EQ(as<SceneNode_BoxCollider>(n).Extents, VecPosition(1, 2, 3));
       },
       "(setBoxLengths 1)",
       "(SceneNode_BoxCollider::parseExtents) unpredicted number of tokens:2\n"},
      {"BoxCollider", "(setLocalPosition 4 5 6)",
       [](const SceneNode& n) {
         EXPECT_EQ(as<SceneNode_BoxCollider>(n).LocalPosition, VecPosition(4, 5, 6));
       },
       "(setLocalPosition 4 5)",
       "(SceneNode_BoxCollider::parseSetLocalPos) Insufficient tokens: 3\n"},
      {"BoxCollider", "(setRotation 7 8 9)",
       [](const SceneNode& n) {
         EXPECT_EQ(as<SceneNode_BoxCollider>(n).LocalRotation, VecPosition(7, 8, 9));
       },
       "(setRotation)", "(SceneNode_BoxCollider::parseSetLocalRotation) Token size mismatch: 1\n"},
      {"BoxCollider", "(addNotCollideWithColliderName (join x $z) true)",
       [](const SceneNode& n) {
         EXPECT_EQ(as<SceneNode_BoxCollider>(n).ColliderExceptions, (StringList{"x3"}));
         // Names and flags sit in two lists with matching positions, so an entry has to be added
         // to both.
         EXPECT_EQ(as<SceneNode_BoxCollider>(n).ExceptionsEnabled, (std::vector<bool>{true}));
       },
       "(addNotCollideWithColliderName x)",
       "(SceneNode_BoxCollider::parseAddNotWillColliderName) Token size mismatch\n"},
      {"Sphere", "(setRadius 0.3)",
       [](const SceneNode& n) { EXPECT_EQ(as<SceneNode_Sphere>(n).Radius, 0.3); }, "(setRadius)",
       "(SceneNode_Sphere::parseRadius) token size mismatch: 1\n"},
      {"Sphere", "(setMaterial red)",
       [](const SceneNode& n) {
         EXPECT_EQ(as<SceneNode_Sphere>(n).Materials, (StringList{"red"}));
       },
       "(setMaterial)", "(SceneNode_Sphere::parseMaterial) Token size mismatch:1\n"},
      {"SphereCollider", "(setRadius 0.3)",
       [](const SceneNode& n) { EXPECT_EQ(as<SceneNode_SphereCollider>(n).Radius, 0.3); },
       "(setRadius 1 2)",
       "(SceneNode_SphereCollider::parseRadius) unpredicted number of tokens:3\n"},
      {"SphereCollider", "(setLocalPosition 1 2 3)",
       [](const SceneNode& n) {
         EXPECT_EQ(as<SceneNode_SphereCollider>(n).LocalPosition, VecPosition(1, 2, 3));
       },
       "(setLocalPosition)", "(SceneNode_BoxCollider::parseSetLocalPos) Insufficient tokens: 1\n"},
      {"SingleMatNode", "(load 'models/a.obj')",
       [](const SceneNode& n) {
         // The quotes stay part of the stored name.
         EXPECT_EQ(as<SceneNode_SingleMatNode>(n).MeshName, "'models/a.obj'");
       },
       "(load)", "(SceneNode_SingleMatNode::parseLoadMesh) Token size mismatch: 1\n"},
      {"SingleMatNode", "(setScale 1 2 3)",
       [](const SceneNode& n) {
         EXPECT_EQ(as<SceneNode_SingleMatNode>(n).Scale, VecPosition(1, 2, 3));
       },
       "(setScale 1 2)", "(SceneNode_SingleMatNode::parseSetScale) Token size mismatch: 3\n"},
      {"StaticMesh", "(load m)",
       [](const SceneNode& n) { EXPECT_EQ(as<SceneNode_StaticMesh>(n).MeshName, "m"); },
       "(load a b)", "(SceneNode_StaticMesh::parseLoadMesh) Token size mismatch: 3\n"},
      {"StaticMesh", "(setScale $z $z $z)",
       [](const SceneNode& n) {
         EXPECT_EQ(as<SceneNode_StaticMesh>(n).Scale, VecPosition(3, 3, 3));
       },
       "(setScale)", "(SceneNode_StaticMesh::parseSetScale) Token size mismatch: 1\n"},
      {"CCylinder", "(setParams 0.1 0.2)",
       [](const SceneNode& n) {
         EXPECT_EQ(as<SceneNode_CCylinder>(n).Radius, 0.1);
         EXPECT_EQ(as<SceneNode_CCylinder>(n).Length, 0.2);
       },
       "(setParams 0.1)", "(SceneNode_CCylinder::parseParams) Token size mismatch: 2\n"},
      {"CCylinder", "(setMaterial a b)",
       [](const SceneNode& n) {
         EXPECT_EQ(as<SceneNode_CCylinder>(n).Materials, (StringList{"a", "b"}));
       },
       "(setMaterial)", "(SceneNode_CCylinder::parseMaterial) unpredicted number of tokens:1\n"},
      {"CCylinderCollider", "(setParams 0.1 0.2)",
       [](const SceneNode& n) { EXPECT_EQ(as<SceneNode_CCylinderCollider>(n).Length, 0.2); },
       "(setParams 1 2 3)",
       "(SceneNode_CCylinderCollider::parseSetParams) Token size mismatch: 4\n"},
      {"ObjectState", "(setID (join robot $z))",
       [](const SceneNode& n) { EXPECT_EQ(as<SceneNode_ObjectState>(n).ID, "robot3"); }, "(setID)",
       "(SceneNode_ObjectState::parseID) Token size mismatch: 1\n"},
      {"RestrictedVisionPerceptor", "(setInterval 2.7)",
       [](const SceneNode& n) {
         // The fraction is cut off, not rounded.
         EXPECT_EQ(as<SceneNode_RestrictedVisionPerceptor>(n).Interval, 2);
       },
       "(setInterval)",
       "(SceneNode_RestrictedVisionPerceptor::setInterval) Token size mismatch: 1\n"},
      {"RestrictedVisionPerceptor", "(setViewCones 120 90)",
       [](const SceneNode& n) {
         EXPECT_EQ(as<SceneNode_RestrictedVisionPerceptor>(n).ViewCones[0], 120);
         EXPECT_EQ(as<SceneNode_RestrictedVisionPerceptor>(n).ViewCones[1], 90);
       },
       "(setViewCones 120)",
       "(SceneNode_RestrictedVisionPerceptor::parseViewCones) Token size mismatch: 2\n"},
  };
  // Both perceptors have the same three commands, but the refusals name the concrete class, so the
  // texts are built from the class word.
  for (const char* cls : {"VisionPerceptor", "RestrictedVisionPerceptor"}) {
    static std::vector<std::string> messages;
    // Makes room for the six messages of one call before the first pointer is handed out, so the
    // vector does not reallocate while the table is being built. Both turns of the loop share this
    // one static list.
    messages.reserve(10);
    const std::string prefix = std::string("(SceneNode_") + cls + "::";
    messages.push_back(prefix + "parseSetSenseMyPos) Token size mismatch: 1\n");
    cases.push_back({cls, "(setSenseMyPos true)",
                     [](const SceneNode& n) {
                       // The same check serves both types, so it asks the node which one it is.
                       // Calling as with the wrong type would record a failure, hence the plain
                       // cast first.
                       EXPECT_TRUE(dynamic_cast<const SceneNode_VisionPerceptor*>(&n) != nullptr
                                       ? as<SceneNode_VisionPerceptor>(n).SenseMyPos
                                       : as<SceneNode_RestrictedVisionPerceptor>(n).SenseMyPos);
                     },
                     "(setSenseMyPos)", messages.back().c_str()});
    messages.push_back(prefix + "parseSetStaticSenseAxis) Token size mismatch: 3\n");
    cases.push_back({cls, "(setStaticSenseAxis 1)",
                     [](const SceneNode& n) {
                       EXPECT_TRUE(
                           dynamic_cast<const SceneNode_VisionPerceptor*>(&n) != nullptr
                               ? as<SceneNode_VisionPerceptor>(n).StaticSenseAxis
                               : as<SceneNode_RestrictedVisionPerceptor>(n).StaticSenseAxis);
                     },
                     "(setStaticSenseAxis 1 1)", messages.back().c_str()});
    messages.push_back(prefix + "parseAddNoise) Token size mismatch: 1\n");
    cases.push_back({cls, "(addNoise $flag)",
                     [](const SceneNode& n) {
                       EXPECT_TRUE(dynamic_cast<const SceneNode_VisionPerceptor*>(&n) != nullptr
                                       ? as<SceneNode_VisionPerceptor>(n).AddNoise
                                       : as<SceneNode_RestrictedVisionPerceptor>(n).AddNoise);
                     },
                     "(addNoise)", messages.back().c_str()});
  }
  // The class name passed here must match T, since T is used to read the fields and the name goes
  // into the expected messages.
  for (auto& c : contactCases<SceneNode_ContactJointHandler>("ContactJointHandler",
                                                             "SceneNode_ContactJointHandler"))
    cases.push_back(c);
  for (auto& c : contactCases<SceneNode_TouchPerceptorHandler>("TouchPerceptorHandler",
                                                               "SceneNode_TouchPerceptorHandler"))
    cases.push_back(c);
  return cases;
}

// A node of the type under a parent that defines $z = 3 and $flag = true.
struct Fixture {
  // Declared before node and so destroyed after it, which keeps the parent pointer valid for as
  // long as the node exists.
  std::unique_ptr<SceneNode> parent = makeNode("Transform");
  std::unique_ptr<SceneNode> node;
  explicit Fixture(const std::string& strType) : node(makeNode(strType)) {
    parent->parseCommand("(def $z 3)");
    parent->parseCommand("(def $flag true)");
    // The node defines neither name itself, so a command that uses $z or $flag has to reach the
    // parent to find it.
    node->setParent(parent.get());
  }
};

// For each row a new node runs the right form in silence and then the wrong one, with the check
// after both. Box, for example, stores 1 2 3 from setExtents, refuses (setExtents 1 2) with a
// count of 3 and must still hold 1 2 3 afterwards.
TEST(SceneNodeTypeCommands, EveryCommandStoresItsValueAndChecksItsElementCount) {
  for (const CommandCase& c : commandCases()) {
    SCOPED_TRACE(std::string(c.type) + " " + c.good);
    Fixture f(c.type);
    ASSERT_NE(f.node, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(f.node->parseCommand(c.good));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    c.check(*f.node);
    if (*c.bad == '\0')
      continue;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(f.node->parseCommand(c.bad));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    c.check(*f.node); // a refused command changes nothing
  }
}

// Every node type by its word and class name, in registration order.
const std::pair<const char*, const char*> NodeTypes[] = {
    {"", "SceneNode_Root"},
    {"Space", "SceneNode_Space"},
    {"Transform", "SceneNode_Transform"},
    {"Box", "SceneNode_Box"},
    {"Body", "SceneNode_Body"},
    {"DragController", "SceneNode_DragController"},
    {"BoxCollider", "SceneNode_BoxCollider"},
    {"ContactJointHandler", "SceneNode_ContactJointHandler"},
    {"Sphere", "SceneNode_Sphere"},
    {"SphereCollider", "SceneNode_SphereCollider"},
    {"UniversalJointPerceptor", "SceneNode_UniversalJointPerceptor"},
    {"UniversalJointEffector", "SceneNode_UniversalJointEffector"},
    {"HingePerceptor", "SceneNode_HingeJointPerceptor"},
    {"HingeEffector", "SceneNode_HingeJointEffector"},
    {"AgentAspect", "SceneNode_Transform"}, // then its own message, tested below
    {"SingleMatNode", "SceneNode_SingleMatNode"},
    {"SingleMatInitEffector", "SceneNode_SingleMatInitEffector"},
    {"TimePerceptor", "SceneNode_TimePerceptor"},
    {"AgentState", "SceneNode_AgentState"},
    {"GameStatePerceptor", "SceneNode_GameStatePerceptor"},
    {"BeamEffector", "SceneNode_BeamEffector"},
    {"GyroRatePerceptor", "SceneNode_GyroRatePerceptor"},
    {"Accelerometer", "SceneNode_Accelerometer"},
    {"VisionPerceptor", "SceneNode_VisionPerceptor"},
    {"CCylinder", "SceneNode_CCylinder"},
    {"TouchPerceptor", "SceneNode_TouchPerceptor"},
    {"PerceptorHandler", "SceneNode_PerceptorHandler"},
    {"HearPerceptor", "SceneNode_HearPerceptor"},
    {"Camera", "SceneNode_Camera"},
    {"SayEffector", "SceneNode_SayEffector"},
    {"ForceResistancePerceptor", "SceneNode_ForceResistancePerceptor"},
    {"TouchPerceptorHandler", "SceneNode_TouchPerceptorHandler"},
    {"TransformCollider", "SceneNode_TransformCollider"},
    {"StaticMeshInitEffector", "SceneNode_StaticMeshInitEffector"},
    {"CCylinderCollider", "SceneNode_CCylinderCollider"},
    {"StaticMesh", "SceneNode_StaticMesh"},
    {"RestrictedVisionPerceptor", "SceneNode_RestrictedVisionPerceptor"},
    {"ObjectState", "SceneNode_ObjectState"},
    {"AgentSyncEffector", "SceneNode_AgentSyncEffector"},
};

TEST(SceneNodeTypeCommands, UnknownWordsAreReportedUnderEachClassName) {
  // The class name can differ from the word, as with HingePerceptor and
  // SceneNode_HingeJointPerceptor, which is why the table has both. The empty word makes the root
  // node.
  for (const auto& t : NodeTypes) {
    auto node = makeNode(t.first);
    ASSERT_NE(node, nullptr) << t.first;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(node->parseCommand("(noSuchCommand 1)")) << t.first;
    std::string expected = std::string("(") + t.second +
                           "::parseNodeSpecificCommand) Unknown command: noSuchCommand\n";
    // AgentAspect reports twice, first under Transform and then under its own name, and the order
    // of the two lines is checked as well.
    if (std::string(t.first) == "AgentAspect")
      expected +=
          "(SceneNode_AgentAspect::parseNodeSpecificCommand) Unknown command: noSuchCommand\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected) << t.first;
  }
}

TEST(SceneNodeTypeCommands, ContactSlipShortFormAndUnresolvedBounceMode) {
  Fixture contact("ContactJointHandler");
  Fixture touch("TouchPerceptorHandler");
  for (Fixture* f : {&contact, &touch}) {
    // Both slips are set first so that the short form has an old second value to act on. After 0.1
    // 0.9 and then 0.2, the contact handler resets the second slip to UnknownDoubleValue, while
    // the touch handler keeps 0.9.
    ASSERT_TRUE(f->node->parseCommand("(setContactSlip 0.1 0.9)"));
    ASSERT_TRUE(f->node->parseCommand("(setContactSlip 0.2)"));
    // The parent defines $flag as true. The bounce mode command accepts the word as it stands and
    // stores false, whereas the slip mode command looks it up and stores true; both results are
    // checked on the contact handler.
    ASSERT_TRUE(f->node->parseCommand("(setContactBounceMode $flag)"));
    ASSERT_TRUE(f->node->parseCommand("(setContactSlipMode $flag)"));
  }
  const auto& c = as<SceneNode_ContactJointHandler>(*contact.node);
  const auto& t = as<SceneNode_TouchPerceptorHandler>(*touch.node);
  EXPECT_EQ(c.Slip2, UnknownDoubleValue);
  EXPECT_EQ(t.Slip2, 0.9);
  EXPECT_FALSE(c.BounceMode) << "the bounce mode argument is not resolved";
  EXPECT_TRUE(c.SlipMode);
}

TEST(SceneNodeTypeCommands, IntervalsFromHugeOrNonNumbersStayDefined) {
  struct Case {
    const char* command;
    // 1e+400 lies outside the range of a double, and 0 / 0 has no numeric value. Converting such
    // results straight to int is undefined in C++, so they need defined outcomes: the huge values
    // end at INT_MAX and INT_MIN, the division at 0. Ordinary fractions are cut toward zero, so
    // -2.7 gives -2.
    int interval;
  } cases[] = {{"(setInterval 2.7)", 2},
               {"(setInterval -2.7)", -2},
               {"(setInterval 1e+400)", INT_MAX},
               {"(setInterval -1e+400)", INT_MIN},
               {"(setInterval (eval 0 / 0))", 0}};
  for (const Case& c : cases) {
    Fixture f("RestrictedVisionPerceptor");
    ASSERT_TRUE(f.node->parseCommand(c.command)) << c.command;
    EXPECT_EQ(as<SceneNode_RestrictedVisionPerceptor>(*f.node).Interval, c.interval) << c.command;
  }
  auto node = makeNode("RestrictedVisionPerceptor");
  // The property path converts differently from the command: 2.7 rounds to 3 here and is cut to 2
  // there. Too large a value ends at INT_MAX in both.
  EXPECT_TRUE(node->setPropertyValue("Interval", {"2.7"}));
  EXPECT_EQ(as<SceneNode_RestrictedVisionPerceptor>(*node).Interval, 3) << "the property rounds";
  EXPECT_TRUE(node->setPropertyValue("Interval", {"1e+400"}));
  EXPECT_EQ(as<SceneNode_RestrictedVisionPerceptor>(*node).Interval, INT_MAX);
}

// A stand-in for the joint node type: it takes the names its perceptor and effector give it.
class NamedJoint : public SceneNode_Transform {
public:
  bool setJointKind(const std::string& strTypeWord) override {
    Kind = strTypeWord;
    return true;
  }
  bool setJointPerceptorName(const std::string& strName) override {
    PerceptorName = strName;
    return true;
  }
  bool setJointEffectorName(const std::string& strName) override {
    EffectorName = strName;
    return true;
  }
  // They start empty, so an empty string after a load means that the matching call was not made
  // with a name.
  std::string Kind, PerceptorName, EffectorName;
};

TEST(SceneNodeTypeJoints, PerceptorsAndEffectorsNameTheirParentJointOnly) {
  NamedJoint joint;
  testing::internal::CaptureStderr();
  // The named perceptor and effector pass their names up to the joint while it loads. The
  // Accelerometer has a name too, but acc must not replace hj1 or he1.
  ASSERT_TRUE(joint.loadFromSceneGraph("(nd HingeJoint (nd HingePerceptor (setName hj1))"
                                       " (nd HingeEffector (setName he1))"
                                       " (nd Accelerometer (setName acc)))"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(joint.Kind, "HingeJoint") << "the kind is set from the type word";
  EXPECT_EQ(joint.PerceptorName, "hj1");
  EXPECT_EQ(joint.EffectorName, "he1") << "the accelerometer is no perceptor";

  // Under an ordinary Transform the perceptor loads as well and keeps the name itself, so a joint
  // as parent is not required.
  auto r = SceneTest::loadRoot("((nd Transform (setName t) (nd HingePerceptor (setName hj2))))");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.root->Children[0]->Children[0]->Name, "hj2");

  NamedJoint other;
  testing::internal::CaptureStderr();
  // A setName without a name fails, which makes addNode fail too. The output is fetched just to
  // end the capture, as its wording is not checked here.
  EXPECT_FALSE(other.addNode("(nd UniversalJointPerceptor (setName))"));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(other.PerceptorName, "") << "a failed setName names no joint";
}

TEST(SceneNodeTypeJoints, VisionPerceptorStoresItsPoseAndWalksTheTree) {
  auto r = SceneTest::loadRoot("((nd Transform (nd VisionPerceptor)))");
  ASSERT_TRUE(r.ok);
  auto* vision = dynamic_cast<SceneNode_VisionPerceptorBase*>(r.root->Children[0]->Children[0]);
  ASSERT_NE(vision, nullptr);
  const Quaternion turn(0, 0, 0, 1);
  vision->updateSceneTransformations(VecPosition(1, 2, 3), turn);
  EXPECT_EQ(vision->GlobalPosition, VecPosition(1, 2, 3));
  EXPECT_EQ(vision->GlobalOrientation, turn);

  auto lone = makeNode("VisionPerceptor");
  testing::internal::CaptureStderr();
  // Without a parent the call writes a message and gives up the update. The reference cast throws
  // on a wrong type, so there is no null to check for.
  dynamic_cast<SceneNode_VisionPerceptorBase&>(*lone).updateSceneTransformations(VecPosition(),
                                                                                 turn);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "(SceneNode_VisionPerceptorBase::updateSceneTransformations) No parent node, not "
            "updating.\n");
}

} // namespace
