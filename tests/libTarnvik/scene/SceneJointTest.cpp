/*
 * Checks a joint in three settings: alone, fed with single commands, and inside a loaded tree.
 * Commands go in as text and are judged by the field they set or by their exact error message. The
 * kind of the joint decides how many motors exist, and with that which commands, accessors and
 * saved lines apply: one for a hinge, two for a universal joint, none for a fixed or illegal one.
 * Saved lines are compared as text and read back. The tree tests register the joint type if needed
 * before loading, then resolve attach paths against real bodies.
 */
#include "scene/SceneJoint.h"
#include "math/VecPosition.h"
#include "scene/SceneNodeFactoryManager.h"
#include "scene/SceneNodeSpecificFactory.h"
#include "scene/SceneNode_Body.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using Vorn::JOINT_FIXED;
using Vorn::JOINT_HINGE;
using Vorn::JOINT_ILLEGAL;
using Vorn::JOINT_UNIVERSAL;
using Vorn::JointTypeT;
using Vorn::SceneJoint;
using Vorn::SceneNode;
using Vorn::VecPosition;

namespace {

// Stream output uses six significant digits, so expected values in the tables can be written as
// short text, such as "1 -2 0.5", without a tolerance.
std::string text(const VecPosition& v) {
  std::ostringstream os;
  os << v.getX() << " " << v.getY() << " " << v.getZ();
  return os.str();
}

// Writes a number in the same form as the vector version: 5.0 gives "5" and 0.1 gives "0.1".
std::string text(double d) {
  std::ostringstream os;
  os << d;
  return os.str();
}

// The result of setJointKind is not looked at, because an empty word is used on purpose to get an
// illegal joint, which has no motors.
std::unique_ptr<SceneJoint> makeJoint(const std::string& strTypeWord) {
  std::unique_ptr<SceneJoint> joint(new SceneJoint());
  joint->setJointKind(strTypeWord);
  return joint;
}

// Runs one command on the joint; answers its result and leaves the error text in `strErr`.
bool runCommand(SceneJoint& joint, const std::string& strCommand, std::string& strErr) {
  // Parsing is wrapped in its own capture, so callers must not have one open. The previous content
  // of `strErr` is replaced, also on success, where it becomes empty.
  testing::internal::CaptureStderr();
  const bool bOk = joint.parseCommand(strCommand);
  strErr = testing::internal::GetCapturedStderr();
  return bOk;
}

// ---- kinds

TEST(SceneJointKindTest, TypeWordsAndKinds) {
  // Words must match exactly: "hingejoint" in lower case and the bare "Joint" name no kind.
  const struct {
    const char* word;
    JointTypeT type;
  } cases[] = {{"HingeJoint", JOINT_HINGE}, {"UniversalJoint", JOINT_UNIVERSAL},
               {"FixedJoint", JOINT_FIXED}, {"hingejoint", JOINT_ILLEGAL},
               {"Joint", JOINT_ILLEGAL},    {"", JOINT_ILLEGAL}};
  for (const auto& c : cases) {
    EXPECT_EQ(SceneJoint::getTypeFromString(c.word), c.type) << c.word;
    EXPECT_EQ(SceneJoint::supportsNodeType(c.word), c.type != JOINT_ILLEGAL) << c.word;
    // The way back from type to word is checked for real kinds only. Several wrong words share the
    // illegal type, so it cannot lead back to the word it came from.
    if (c.type != JOINT_ILLEGAL) {
      EXPECT_EQ(SceneJoint::getStringFromType(c.type), c.word);
    }
  }
  // Both ends of the enumeration that are not kinds give an empty word.
  EXPECT_EQ(SceneJoint::getStringFromType(JOINT_ILLEGAL), "");
  EXPECT_EQ(SceneJoint::getStringFromType(Vorn::JOINT_MAX), "");

  SceneJoint joint;
  // Setting the type by its enumeration value also updates the type word held by the node.
  EXPECT_TRUE(joint.setJointType(JOINT_UNIVERSAL));
  EXPECT_EQ(joint.Type, "UniversalJoint");
}

// ---- commands

typedef std::string (*Reader)(const SceneJoint&);

// A row is a joint kind, one command and its outcome. `read` is null in rows that fail, so it may
// be called only when `ok` is true.
struct CommandCase {
  const char* typeWord;
  const char* command;
  bool ok;
  // On success the field the command sets, read back as text; on failure the exact message.
  Reader read;
  const char* expected;
};

// These readers share one signature so that a table row can hold a pointer to the field it wants
// to see. The digit at the end of a name is the motor index, counted from 0, whereas the commands
// setAxis1 and setAxis2 count from 1.
std::string anchor(const SceneJoint& j) { return text(j.Anchor); }
std::string axis0(const SceneJoint& j) { return text(j.Axis[0]); }
std::string axis1(const SceneJoint& j) { return text(j.Axis[1]); }
std::string force0(const SceneJoint& j) { return text(j.MaxMotorForce[0]); }
std::string force1(const SceneJoint& j) { return text(j.MaxMotorForce[1]); }
std::string speed0(const SceneJoint& j) { return text(j.MaxSpeed[0]); }
std::string speed1(const SceneJoint& j) { return text(j.MaxSpeed[1]); }
// A range is a pair with the low stop first and the high stop second.
std::string low0(const SceneJoint& j) { return text(j.Ranges[0].first); }
std::string high0(const SceneJoint& j) { return text(j.Ranges[0].second); }
std::string high1(const SceneJoint& j) { return text(j.Ranges[1].second); }
std::string cfm0(const SceneJoint& j) { return text(j.JointParams.CFM[0]); }
std::string stopCfm1(const SceneJoint& j) { return text(j.JointParams.StopCFM[1]); }
std::string stopErp0(const SceneJoint& j) { return text(j.JointParams.StopERP[0]); }
std::string fudge1(const SceneJoint& j) { return text(j.JointParams.FudgeFactor[1]); }
std::string bounce0(const SceneJoint& j) { return text(j.JointParams.Bounce[0]); }

// Token counts in messages include the command word, so "(setAxis 1 2)" reports 3. Motor numbers
// are not converted alike: setMaxMotorForce and setCFM truncate, so 0.9 and 0.6 mean motor 0,
// while the stop commands round, so 0.6 means motor 1, which a hinge lacks. For a single axis
// argument, 1.6 becomes 2.1 and then 2, the z axis; -0.6 becomes -0.1 and then 0, the x axis; 5
// names no axis and gives a zero vector without an error. Speed commands ignore further words, and
// setBounce takes "yes" as false.
const CommandCase commandCases[] = {
    {"HingeJoint", "(setAnchor 1 -2 0.5)", true, anchor, "1 -2 0.5"},
    {"FixedJoint", "(setAnchor 1 2 3)", true, anchor, "1 2 3"},
    {"HingeJoint", "(setAnchor 1 2)", false, nullptr,
     "(SceneJoint::parseAnchor) Token size mismatch"},
    {"HingeJoint", "(setAxis 0 0 1)", true, axis0, "0 0 1"},
    {"HingeJoint", "(setAxis1 0 1 0)", true, axis0, "0 1 0"},
    {"HingeJoint", "(setAxis2 0 1 0)", false, nullptr,
     "(SceneJoint::parseAxis) Motor not valid: 1"},
    {"FixedJoint", "(setAxis 0 0 1)", false, nullptr, "(SceneJoint::parseAxis) Motor not valid: 0"},
    {"HingeJoint", "(setAxis 1 2)", false, nullptr,
     "(SceneJoint::parseAxis) token size mismatch: 3"},
    {"UniversalJoint", "(setAxis2 -1 0 0)", true, axis1, "-1 0 0"},
    // One argument picks a unit axis, rounded by adding one half and truncating.
    {"HingeJoint", "(setAxis 1)", true, axis0, "0 1 0"},
    {"HingeJoint", "(setAxis 1.6)", true, axis0, "0 0 1"},
    {"HingeJoint", "(setAxis -0.6)", true, axis0, "1 0 0"},
    {"UniversalJoint", "(setAxis2 2)", true, axis1, "0 0 1"},
    {"HingeJoint", "(setAxis 5)", true, axis0, "0 0 0"},
    {"HingeJoint", "(setAxis 1.0e+300)", true, axis0, "0 0 0"},
    {"HingeJoint", "(setMaxMotorForce 0 5.5)", true, force0, "5.5"},
    {"HingeJoint", "(setMaxMotorForce 0.9 5)", true, force0, "5"},
    {"UniversalJoint", "(setMaxMotorForce 1 7)", true, force1, "7"},
    {"HingeJoint", "(setMaxMotorForce 1 5)", false, nullptr,
     "(SceneJoint::parseMotorForce) Invalid motor number: 1"},
    {"HingeJoint", "(setMaxMotorForce 0)", false, nullptr,
     "(SceneJoint::parseMotorForce) Token size mismatch: 2"},
    {"HingeJoint", "(setLowStopDeg 0 -45)", true, low0, "-45"},
    {"HingeJoint", "(setLowStopDeg 0.6 -45)", false, nullptr,
     "(SceneJoint::parseLowStopDeg) Motor number not valid: 1"},
    {"UniversalJoint", "(setHighStopDeg 0.6 30)", true, high1, "30"},
    {"HingeJoint", "(setHighStopDeg 0 (eval 10 * 9))", true, high0, "90"},
    {"HingeJoint", "(setHighStopDeg 0 30 1)", false, nullptr,
     "(SceneJoint::parseHighStopDeg) Token size mismatch: 4"},
    {"HingeJoint", "(setCFM 0.6 0.1)", true, cfm0, "0.1"},
    {"HingeJoint", "(setCFM 1 0.1)", false, nullptr,
     "(SceneJoint::parseCFM) Invalid motor number: 1"},
    {"UniversalJoint", "(setStopCFM 1 0.2)", true, stopCfm1, "0.2"},
    {"HingeJoint", "(setStopCFM 0 1 2)", false, nullptr,
     "(SceneJoint::parseStopCFM) Token size mismatch: 4"},
    {"HingeJoint", "(setStopERP 0 0.3)", true, stopErp0, "0.3"},
    {"HingeJoint", "(setStopERP 0)", false, nullptr,
     "(SceneJoint::parseStopERP) Token size mismatch: 2"},
    {"UniversalJoint", "(setFudgeFactor 1 0.4)", true, fudge1, "0.4"},
    {"FixedJoint", "(setFudgeFactor 0 0.4)", false, nullptr,
     "(SceneJoint::parseFudgeFactor) Invalid motor number: 0"},
    {"HingeJoint", "(setBounce 0 true)", true, bounce0, "1"},
    {"HingeJoint", "(setBounce 0 yes)", true, bounce0, "0"},
    {"HingeJoint", "(setBounce 1 1)", false, nullptr,
     "(SceneJoint::parseFudgeFactor) Invalid motor number: 1"},
    {"HingeJoint", "(setBounce 0)", false, nullptr,
     "(SceneJoint::parseSetBounce) Token size mismatch: 2"},
    {"HingeJoint", "(setJointMaxSpeed 6)", true, speed0, "6"},
    {"HingeJoint", "(setJointMaxSpeed1 6 ignored)", true, speed0, "6"},
    {"UniversalJoint", "(setJointMaxSpeed2 7)", true, speed1, "7"},
    {"HingeJoint", "(setJointMaxSpeed2 7)", false, nullptr,
     "(SceneJoint::parseAxis) Motor not valid: 1"},
    {"HingeJoint", "(setJointMaxSpeed1)", false, nullptr,
     "(SceneJoint::parseJointMaxSpeed) Token size mismatch: 1"},
    {"FixedJoint", "(setFixed)", true, anchor, "0 0 0"},
    {"FixedJoint", "(setFixed anything 1 2)", true, anchor, "0 0 0"},
    {"HingeJoint", "(attach a)", false, nullptr,
     "(SceneJoint::parseAttach) Token size mismatch: 2"},
    {"HingeJoint", "(setAnchorX 1 2 3)", false, nullptr,
     "(SceneJoint::parseNodeSpecificCommand) Unknown command: setAnchorX"},
    // Motor numbers no int can hold name no motor; they are reported as read.
    {"UniversalJoint", "(setCFM (eval 100000 * 100000 * 100000) 0.1)", false, nullptr,
     "(SceneJoint::parseCFM) Invalid motor number: 1e+15"},
    {"UniversalJoint", "(setLowStopDeg (eval 0 - 3000000000) 1)", false, nullptr,
     "(SceneJoint::parseLowStopDeg) Motor number not valid: -3e+09"},
    {"UniversalJoint", "(setMaxMotorForce -1 1)", false, nullptr,
     "(SceneJoint::parseMotorForce) Invalid motor number: -1"},
    // An illegal joint (no kind set) has no motors.
    {"", "(setCFM 0 0.1)", false, nullptr, "(SceneJoint::parseCFM) Invalid motor number: 0"},
};

TEST(SceneJointCommandTest, StoresValuesOrReportsExactly) {
  // A new joint per row keeps values set by one command from hiding a failure of the next.
  // Successful commands must also be silent.
  for (const CommandCase& c : commandCases) {
    std::unique_ptr<SceneJoint> joint = makeJoint(c.typeWord);
    std::string strErr;
    EXPECT_EQ(runCommand(*joint, c.command, strErr), c.ok) << c.typeWord << " " << c.command;
    if (c.ok) {
      EXPECT_EQ(strErr, "") << c.command;
      EXPECT_EQ(c.read(*joint), c.expected) << c.typeWord << " " << c.command;
    } else {
      EXPECT_EQ(strErr, std::string(c.expected) + "\n") << c.typeWord << " " << c.command;
    }
  }
}

// A command that is refused must not write part of its values.
TEST(SceneJointCommandTest, FailedCommandLeavesJointUnchanged) {
  std::unique_ptr<SceneJoint> joint = makeJoint("HingeJoint");
  std::string strErr;
  ASSERT_TRUE(runCommand(*joint, "(setAxis 0 0 1)", strErr));
  ASSERT_TRUE(runCommand(*joint, "(setLowStopDeg 0 -30)", strErr));
  // The three refusals differ: the first two name motor 1, which a hinge does not have, and the
  // last has two numbers where one or three are needed.
  EXPECT_FALSE(runCommand(*joint, "(setAxis2 1 0 0)", strErr));
  EXPECT_FALSE(runCommand(*joint, "(setLowStopDeg 1 -90)", strErr));
  EXPECT_FALSE(runCommand(*joint, "(setAxis 1 0)", strErr));
  // The values of motor 0 are those from before the refusals, and motor 1 still holds its starting
  // zeros.
  EXPECT_EQ(text(joint->Axis[0]), "0 0 1");
  EXPECT_EQ(text(joint->Axis[1]), "0 0 0");
  EXPECT_EQ(joint->Ranges[0].first, -30);
  EXPECT_EQ(joint->Ranges[1].first, 0);
}

// ---- accessors

TEST(SceneJointMotorTest, ValidMotorsFollowTheKind) {
  // Motor numbers outside 0 to 1 are refused for each kind, so the loop also tries -1 and 2.
  const struct {
    const char* typeWord;
    bool valid[4]; // motors -1, 0, 1, 2
  } cases[] = {{"", {false, false, false, false}},
               {"FixedJoint", {false, false, false, false}},
               {"HingeJoint", {false, true, false, false}},
               {"UniversalJoint", {false, true, true, false}}};
  for (const auto& c : cases) {
    std::unique_ptr<SceneJoint> joint = makeJoint(c.typeWord);
    // The table has no negative index, so motor -1 is kept at position 0 and motor 2 at position
    // 3.
    for (int iMotor = -1; iMotor <= 2; ++iMotor) {
      const bool bValid = c.valid[iMotor + 1];
      testing::internal::CaptureStderr();
      EXPECT_EQ(joint->isMotorValid(iMotor), bValid) << c.typeWord << " " << iMotor;
      EXPECT_EQ(joint->setCurrentAngle(12.5, iMotor), bValid) << c.typeWord << " " << iMotor;
      EXPECT_EQ(joint->getCurrentAngle(iMotor), bValid ? 12.5 : 0.0);
      EXPECT_EQ(joint->setRange(iMotor, -10, 20), bValid);
      // The value 99 is a marker: on an invalid motor getRange must leave both outputs as they
      // were, so callers cannot rely on them unless it returns true.
      double low = 99;
      double high = 99;
      EXPECT_EQ(joint->getRange(iMotor, low, high), bValid);
      EXPECT_EQ(low, bValid ? -10 : 99);
      EXPECT_EQ(high, bValid ? 20 : 99);
      // An invalid motor yields UnknownPosition as its axis, where an angle yields 0. The angle
      // alone therefore does not tell an error from a joint at rest.
      EXPECT_EQ(joint->getAxel(iMotor) == Vorn::UnknownPosition, !bValid);
      // One capture spans the whole group of calls: a valid motor must produce no output in any of
      // them, an invalid one at least one message.
      const std::string strErr = testing::internal::GetCapturedStderr();
      EXPECT_EQ(strErr.empty(), bValid) << strErr;
    }
  }
}

TEST(SceneJointMotorTest, InvalidMotorMessages) {
  SceneJoint hinge;
  hinge.setJointType(JOINT_HINGE);
  // Writes the field directly, past the check in setAxis, so that motor 1 holds a value that a
  // wrongly accepted call would expose or overwrite.
  hinge.Axis[1] = VecPosition(1, 2, 3);
  // The lambdas capture nothing and so convert to plain function pointers. The type of the second
  // argument picks the overload: setCurrentAngle(1.0, 1) sets motor 1 to 1 degree, while
  // setCurrentAngle(10.0, 20.0) sets both motors and needs a universal joint. The same holds for
  // setCurrentRate.
  const struct {
    const char* name;
    void (*call)(SceneJoint&);
    const char* message;
  } cases[] = {
      {"getAxel", [](SceneJoint& j) { j.getAxel(1); },
       "(SceneJoint::getAxel) Invalid motor number to joint: 1"},
      {"setAxis", [](SceneJoint& j) { j.setAxis(VecPosition(0, 0, 1), 1); },
       "(SceneJoint::setAxis) Invalid motor number to joint: 1"},
      {"getCurrentAngle", [](SceneJoint& j) { j.getCurrentAngle(-1); },
       "(SceneJoint::getCurrentAngle) Invalid motor number to joint: -1"},
      {"setCurrentAngle", [](SceneJoint& j) { j.setCurrentAngle(1.0, 1); },
       "(SceneJoint::setCurrentAngle) Invalid motor number to joint: 1"},
      {"setCurrentAngles", [](SceneJoint& j) { j.setCurrentAngle(10.0, 20.0); },
       "(SceneJoint::setCurrentAngles) Joint not universal"},
      {"getCurrentRate", [](SceneJoint& j) { j.getCurrentRate(1); },
       "(SceneJoint::getCurrentRate) Invalid motor number to joint: 1"},
      {"setCurrentRate", [](SceneJoint& j) { j.setCurrentRate(1.0, 2); },
       "(SceneJoint::setCurrentRate) Invalid motor number to joint: 2"},
      {"setCurrentRates", [](SceneJoint& j) { j.setCurrentRate(1.0, 2.0); },
       "(SceneJoint::setCurrentRates) Joint not universal"},
      {"getMaxMotorForce", [](SceneJoint& j) { j.getMaxMotorForce(1); },
       "(SceneJoint::getMaxMotorForce) Invalid motor number to joint: 1"},
      {"setMaxMotorForce", [](SceneJoint& j) { j.setMaxMotorForce(3.0, 1); },
       "(SceneJoint::getMaxMotorForce) Invalid motor number to joint: 1"},
      {"getMaxSpeed", [](SceneJoint& j) { j.getMaxSpeed(1); },
       "(SceneJoint::getMaxSpeed) Invalid motor number to joint: 1"},
      {"setMaxSpeed", [](SceneJoint& j) { j.setMaxSpeed(3.0, 1); },
       "(SceneJoint::getMaxSpeed) Invalid motor number to joint: 1"},
      {"getRange",
       [](SceneJoint& j) {
         // The outputs are of no interest here, but getRange needs variables to refer to.
         double a = 0;
         double b = 0;
         j.getRange(1, a, b);
       },
       "(SceneJoint::getRange) Invalid motor number: 1"},
      {"setRange", [](SceneJoint& j) { j.setRange(1, 0, 1); },
       "(SceneJoint::setRange) Invalid motor number: 1"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    c.call(hinge);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(c.message) + "\n") << c.name;
  }
  // Nothing changed on the way.
  EXPECT_EQ(text(hinge.Axis[1]), "1 2 3");
  // Motor 0 is valid on a hinge, yet it is still 0 after the call that sets both angles. That call
  // checks the kind first and writes neither value if the joint is not universal.
  EXPECT_EQ(hinge.Angles[0], 0);
  EXPECT_EQ(hinge.Angles[1], 0);
  EXPECT_EQ(hinge.Rates[0], 0);
  EXPECT_EQ(hinge.MaxMotorForce[1], 0);
  EXPECT_EQ(hinge.MaxSpeed[1], 0);
}

TEST(SceneJointMotorTest, BothMotorsOfUniversalJoint) {
  SceneJoint joint;
  joint.setJointType(JOINT_UNIVERSAL);
  // Both arguments are written as floating-point numbers; an integer as the second one would be
  // taken as a motor number.
  EXPECT_TRUE(joint.setCurrentAngle(10.0, 20.0));
  EXPECT_TRUE(joint.setCurrentRate(1.5, -2.5));
  EXPECT_EQ(joint.getCurrentAngle(0), 10);
  EXPECT_EQ(joint.getCurrentAngle(1), 20);
  EXPECT_EQ(joint.getCurrentRate(0), 1.5);
  EXPECT_EQ(joint.getCurrentRate(1), -2.5);
}

// The text holds as many angles as the kind has motors, so fixed and illegal joints show the name
// alone.
TEST(SceneJointTextTest, PerceptorNameAndAngles) {
  const struct {
    JointTypeT type;
    const char* expected;
  } cases[] = {{JOINT_HINGE, "(hj1 12.5)"},
               {JOINT_UNIVERSAL, "(hj1 12.5 -0.333333)"},
               {JOINT_FIXED, "(hj1)"},
               {JOINT_ILLEGAL, "(hj1)"}};
  for (const auto& c : cases) {
    SceneJoint joint;
    joint.setJointType(c.type);
    joint.setJointPerceptorName("hj1");
    // Both angles are filled directly, since the setter would refuse motor 1 on a hinge. The hinge
    // text must then leave the second one out. The third part of -1 comes out as -0.333333 because
    // of the six digits.
    joint.Angles = {{12.5, -1.0 / 3.0}};
    EXPECT_EQ(joint.str(), c.expected);
  }
}

// ---- saving and properties

TEST(SceneJointSaveTest, LinesPerKind) {
  // Expected text is compared as a whole, so the order of lines counts too. A fixed joint writes
  // setFixed and drops its anchor. A hinge writes setAxis, a universal joint setAxis1 and
  // setAxis2. The force -1000 gives no setMaxMotorForce line, while 0 does. CFM lines appear for
  // motors that were given a value: in the last case setCFM for motor 1 and setStopCFM for motor
  // 0. Stop ERP and fudge factor are accepted as commands but not written.
  const struct {
    const char* typeWord;
    std::vector<const char*> commands;
    const char* expected;
  } cases[] = {
      {"", {}, ""},
      {"FixedJoint", {"(setAnchor 1 2 3)"}, "  (setFixed)\n"},
      // Without parameters: stops and limits at 0, no CFM lines, bounce cleared.
      {"HingeJoint",
       {},
       "  (setAnchor 0 0 0)\n  (setAxis 0 0 0)\n  (setMaxMotorForce 0 0)\n"
       "  (setJointMaxSpeed1 0)\n  (setLowStopDeg 0 0)\n  (setHighStopDeg 0 0)\n"
       "  (setBounce 0 0)\n"},
      {"HingeJoint",
       {"(setAnchor 0 0.5 -1)", "(setAxis 1)", "(setMaxMotorForce 0 -1000)", "(setJointMaxSpeed 7)",
        "(setLowStopDeg 0 -45)", "(setHighStopDeg 0 90)", "(setCFM 0 0.01)", "(setStopCFM 0 0.02)",
        "(setStopERP 0 0.3)", "(setFudgeFactor 0 0.4)", "(setBounce 0 1)"},
       "  (setAnchor 0 0.5 -1)\n  (setAxis 0 1 0)\n  (setJointMaxSpeed1 7)\n"
       "  (setLowStopDeg 0 -45)\n  (setHighStopDeg 0 90)\n  (setCFM 0 0.01)\n"
       "  (setStopCFM 0 0.02)\n  (setBounce 0 1)\n"},
      {"UniversalJoint",
       {"(setAxis1 1 0 0)", "(setAxis2 2)", "(setMaxMotorForce 0 5)", "(setMaxMotorForce 1 6)",
        "(setJointMaxSpeed1 7)", "(setJointMaxSpeed2 8)", "(setLowStopDeg 0 -10)",
        "(setHighStopDeg 0 10)", "(setLowStopDeg 1 -20)", "(setHighStopDeg 1 20)", "(setCFM 1 0.5)",
        "(setStopCFM 0 0.25)", "(setBounce 1 true)"},
       "  (setAnchor 0 0 0)\n  (setAxis1 1 0 0)\n  (setAxis2 0 0 1)\n"
       "  (setMaxMotorForce 0 5)\n  (setMaxMotorForce 1 6)\n  (setJointMaxSpeed1 7)\n"
       "  (setJointMaxSpeed2 8)\n  (setLowStopDeg 0 -10)\n  (setHighStopDeg 0 10)\n"
       "  (setLowStopDeg 1 -20)\n  (setHighStopDeg 1 20)\n  (setCFM 1 0.5)\n"
       "  (setStopCFM 0 0.25)\n  (setBounce 0 0)\n  (setBounce 1 1)\n"},
  };
  // A command that fails ends the test at once, as the saved text would then describe a different
  // joint.
  for (const auto& c : cases) {
    std::unique_ptr<SceneJoint> joint = makeJoint(c.typeWord);
    for (const char* strCommand : c.commands) {
      std::string strErr;
      ASSERT_TRUE(runCommand(*joint, strCommand, strErr)) << strCommand << ": " << strErr;
    }
    std::ostringstream os;
    // The second argument is the indent put in front of each line.
    joint->saveNodeSpecificCommands(os, "  ");
    EXPECT_EQ(os.str(), c.expected) << c.typeWord;
  }
}

// Saves a joint, feeds the lines to a fresh one and saves again. Equal text shows that each saved
// line is a valid command and that reading it restores what was written.
TEST(SceneJointSaveTest, SavedHingeReadsBackToTheSameLines) {
  std::unique_ptr<SceneJoint> joint = makeJoint("HingeJoint");
  std::string strErr;
  for (const char* strCommand : {"(setAxis 0 0 1)", "(setLowStopDeg 0 -45)", "(setCFM 0 0.1)"})
    ASSERT_TRUE(runCommand(*joint, strCommand, strErr));
  // The indent is empty, so that a line is exactly one command. The text also includes values that
  // were never set, such as the anchor, which come back as zeros.
  std::ostringstream first;
  joint->saveNodeSpecificCommands(first, "");
  std::unique_ptr<SceneJoint> copy = makeJoint("HingeJoint");
  std::istringstream lines(first.str());
  // One line is one command, so the text can be replayed without parsing the brackets here.
  for (std::string strLine; std::getline(lines, strLine);)
    ASSERT_TRUE(runCommand(*copy, strLine, strErr)) << strLine << ": " << strErr;
  std::ostringstream second;
  copy->saveNodeSpecificCommands(second, "");
  EXPECT_EQ(second.str(), first.str());
}

TEST(SceneJointPropertyTest, AnchorOnly) {
  SceneJoint joint;
  Vorn::StringList names;
  joint.getPropertyNames(names);
  // Names and types alternate in the list, so a property takes two entries. The size check comes
  // first because size() - 2 would wrap around on a shorter list.
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[names.size() - 2], "Anchor");
  EXPECT_EQ(names.back(), "VecPosition");

  // Values arrive as a list of words, and the anchor needs exactly three.
  EXPECT_TRUE(joint.setPropertyValue("Anchor", {"1", "2", "3"}));
  EXPECT_EQ(text(joint.getAnchor()), "1 2 3");
  testing::internal::CaptureStderr();
  // Neither a wrong count nor an unknown name may touch the anchor; the last check of the test
  // confirms this. The axis can be set by command but not as a property.
  EXPECT_FALSE(joint.setPropertyValue("Anchor", {"4", "5"}));
  EXPECT_FALSE(joint.setPropertyValue("Axis", {"4", "5", "6"}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "(SceneJoint::setNodeSpecificPropertyValue Anchor) values size mismatch: 2\n"
            "(SceneJoint::parseNodeSpecificCommand) No such propery: Axis\n");
  EXPECT_EQ(text(joint.getAnchor()), "1 2 3");
}

// ---- inside a scene

// A small tree: two transforms, each holding a body named "body", and a hinge joint beside
// the inner body.
class SceneJointTreeTest : public ::testing::Test {
protected:
  // The factory manager is a singleton shared by the tests in the process. Asking it for a hinge
  // first avoids registering the joint factory a second time when an earlier test has already done
  // so. The probe node is freed at the end of the set-up.
  void SetUp() override {
    Vorn::SceneNodeFactoryManager* manager = Vorn::SceneNodeFactoryManager::getSingleton();
    std::unique_ptr<SceneNode> probe(manager->getMatchingSceneNode("HingeJoint"));
    if (!probe)
      manager->registerSceneNode(new Vorn::SceneNodeSpecificFactory<SceneJoint>());
  }

  // Loads the items as a root's expression; null (with the errors in `strErr`) on failure.
  std::unique_ptr<SceneNode> load(const std::string& strItems, std::string& strErr) {
    // An empty word asks the manager for the root node, the one that can take a list of node
    // expressions.
    std::unique_ptr<SceneNode> root(
        Vorn::SceneNodeFactoryManager::getSingleton()->getMatchingSceneNode(""));
    testing::internal::CaptureStderr();
    // The outer brackets turn the items into one expression, so callers pass the bare nodes. The
    // check on `root` comes first and prevents a call on null.
    const bool bOk = root && root->loadFromSceneGraph("(" + strItems + ")");
    strErr = testing::internal::GetCapturedStderr();
    // On failure the partly built tree is destroyed with `root`, so pointers into it must not be
    // kept.
    return bOk ? std::move(root) : nullptr;
  }

  // Both bodies carry the same name on purpose: a lookup by name alone could not tell them apart,
  // so a test passes only if the path is followed step by step from the joint.
  static std::string tree(const std::string& strJointItems) {
    return "(nd Transform (setName outer) (nd Body (setName body))"
           " (nd Transform (setName t) (nd Body (setName body))"
           " (nd HingeJoint (setName j) " +
           strJointItems + ")))";
  }

  // Depends on the names outer, t and j that tree() gives. The steps in between are not checked
  // for null, so it must be used on trees from there that loaded successfully.
  static SceneJoint* jointOf(SceneNode& root) {
    return dynamic_cast<SceneJoint*>(
        root.getChildByName("outer")->getChildByName("t")->getChildByName("j"));
  }
};

// A path starts at the joint itself: ".." is the transform t, so "../body" is the inner body and
// "../../body" the one in outer.
TEST_F(SceneJointTreeTest, AttachResolvesRelativePathsToBodies) {
  std::string strErr;
  std::unique_ptr<SceneNode> root =
      load(tree("(attach ../body ../../body) (nd HingePerceptor (setName hj1))"
                " (nd HingeEffector (setName he1))"),
           strErr);
  ASSERT_TRUE(root) << strErr;
  SceneNode* outer = root->getChildByName("outer");
  SceneNode* inner = outer->getChildByName("t");
  SceneJoint* joint = jointOf(*root);
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->getJointType(), JOINT_HINGE);
  EXPECT_EQ(joint->getAttachedBody1(), inner->getChildByName("body"));
  EXPECT_EQ(joint->getAttachedBody2(), outer->getChildByName("body"));
  EXPECT_EQ(joint->getPerceptorName(), "hj1");
  EXPECT_EQ(joint->getEffectorName(), "he1");

  std::ostringstream os;
  EXPECT_TRUE(joint->saveAttach(os, "  "));
  EXPECT_EQ(os.str(), "  (attach ../../../body ..)\n");
  // The inner body lies below t and outer, the other directly below outer, so outer is the nearest
  // ancestor they share.
  EXPECT_EQ(SceneJoint::getMutualParent(joint->getAttachedBody1(), joint->getAttachedBody2()),
            outer);
}

// Walks paths of different forms from the same joint, whose ancestors are t, outer and the root.
TEST_F(SceneJointTreeTest, RelativePathsStepByStep) {
  std::string strErr;
  std::unique_ptr<SceneNode> root = load(tree("(attach ../body ../../body)"), strErr);
  ASSERT_TRUE(root) << strErr;
  SceneNode* outer = root->getChildByName("outer");
  SceneNode* inner = outer->getChildByName("t");
  SceneJoint* joint = jointOf(*root);
  ASSERT_NE(joint, nullptr);
  // A leading slash starts at the root instead of the joint, and "." stays in place. Empty parts
  // are skipped, so "..//body/" equals "../body". Three steps up reach the root; a fourth, or ".."
  // straight from the root, has no parent and gives null. An empty path and a lone slash are
  // errors with messages of their own.
  const struct {
    const char* path;
    SceneNode* expected;
    const char* message;
  } cases[] = {
      {"..", inner, ""},
      {".", joint, ""},
      {"./../body", inner->getChildByName("body"), ""},
      {"..//body/", inner->getChildByName("body"), ""},
      {"../../..", root.get(), ""},
      {"/outer/t/body", inner->getChildByName("body"), ""},
      {"/outer", outer, ""},
      {"", nullptr, "(SceneJoint::getRelativeNode) Path is empty\n"},
      {"/", nullptr, "(SceneJoint::getRelativeNode) Could not parse path: \n"},
      {"../../../..", nullptr, "(SceneJoint::getRelativeNode) Got empty parent while going up: \n"},
      {"/..", nullptr, "(SceneJoint::getRelativeNode) Got empty parent while going up: \n"},
      {"../nobody", nullptr, "(SceneJoint::getRelativeNode) Child not found: nobody\n"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(joint->getRelativeNode(c.path), c.expected) << c.path;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.path;
  }
}

TEST_F(SceneJointTreeTest, FailingJointCommandFailsTheLoad) {
  const struct {
    const char* items;
    const char* message;
  } cases[] = {
      // A path to a transform is not a body: the command fails without a message of its own.
      {"(attach .. ../body)", ""},
      {"(attach ../body ../nobody)", "(SceneJoint::getRelativeNode) Child not found: nobody\n"},
      {"(setAxis2 1 0 0)", "(SceneJoint::parseAxis) Motor not valid: 1\n"},
  };
  // One refused command inside the joint makes the load of the whole tree fail, so no
  // half-configured joint reaches the caller.
  for (const auto& c : cases) {
    std::string strErr;
    EXPECT_FALSE(load(tree(c.items), strErr)) << c.items;
    EXPECT_EQ(strErr, c.message) << c.items;
  }
  std::string strErr;
  // The anchor and setFixed are accepted by a fixed joint; setAxis fails because that kind has no
  // motor 0. The universal joint below accepts commands for its second motor, which a hinge
  // refuses.
  EXPECT_FALSE(load("(nd FixedJoint (setAnchor 0 0 1) (setFixed) (setAxis 1 0 0))", strErr));
  EXPECT_EQ(strErr, "(SceneJoint::parseAxis) Motor not valid: 0\n");
  EXPECT_TRUE(load("(nd UniversalJoint (setAxis2 0 1 0) (setLowStopDeg 1 -5))", strErr)) << strErr;
}

// A joint on its own has no attached nodes, so there is nothing to derive an address from.
TEST_F(SceneJointTreeTest, SaveAttachNeedsBothBodies) {
  SceneJoint joint;
  std::ostringstream os;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(joint.saveAttach(os, ""));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "TSceneJoint::saveAttach: Child or parrent is not initialized\n");
  // On failure the stream stays empty, so a caller does not end up with half an attach command.
  EXPECT_EQ(os.str(), "");

  // Two bodies of different trees have no common ancestor.
  Vorn::SceneNode_Body first;
  // Bodies without a parent stand for separate trees. They are put into the joint's fields
  // directly, because an attach path could not lead from one tree to another. The two expected
  // lines name first the missing link, then the address that could not be formed.
  Vorn::SceneNode_Body second;
  joint.AttachedNode1 = &first;
  joint.AttachedNode2 = &second;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(joint.saveAttach(os, ""));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "(TSceneJoint::getRelativeAddress) The two nodes do not have a conjunction\n"
            "TSceneJoint::saveAttach: Could not get child's address\n");
  EXPECT_EQ(os.str(), "");
}

} // namespace
