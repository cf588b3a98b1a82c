/*
 * Reads, stores and writes back a joint that links two bodies in the scene tree. Commands enter
 * through parseNodeSpecificCommand, which picks a handler by the command word; handlers for motor
 * data work out a motor index, have isMotorValid check it against JointType and only then write to
 * the per-motor arrays. The type therefore has to be set before such commands are read, since they
 * fail on a joint of illegal type. Saving runs the other way and writes words that the same
 * handlers read, while the path helpers turn node pointers into relative paths for attach.
 */
#include "SceneJoint.h"

#include "SceneCommand.h"
#include "SceneNode_Body.h"
#include "parse/SLangParser.h"

#include <climits>
#include <cmath>
#include <iostream>
#include <sstream>
#include <vector>

namespace Vorn {

namespace {

// A motor number as a file writes it: a double. It becomes an int only when an int can hold
// the truncated (or rounded) value; NaN, infinities and huge numbers name no motor at all.
struct MotorNumber {
  // When this is false, iNumber is 0 only as a filler and must not be used as a motor.
  bool bConvertible;
  int iNumber;
  // Kept so that an error message can still show a number that has no int form.
  double dRaw;
};

// Adding 0.5 before the cut rounds non-negative values to the nearest whole number: 0.6 becomes
// 1.1 and then motor 1, while without bRound it is cut to motor 0.
MotorNumber toMotorNumber(double value, bool bRound) {
  const double dWhole = std::trunc(bRound ? value + 0.5 : value);
  // The range test has to come before the cast, because converting a double that an int cannot
  // hold is undefined behaviour.
  if (!std::isfinite(dWhole) || dWhole < static_cast<double>(INT_MIN) ||
      dWhole > static_cast<double>(INT_MAX))
    return MotorNumber{false, 0, value};
  return MotorNumber{true, static_cast<int>(dWhole), value};
}

// A convertible number is shown as the motor it was turned into, so a truncated 5.7 is reported as
// 5; a value such as 1e20 is printed raw.
std::ostream& operator<<(std::ostream& os, const MotorNumber& motor) {
  if (motor.bConvertible)
    return os << motor.iNumber;
  return os << motor.dRaw;
}

// The motor a command word names by its digit at `index` ("setAxis2" is motor 1); a word that
// ends just before that index names motor 0.
int motorFromWord(const std::string& strWord, std::size_t index) {
  if (strWord.size() <= index)
    return 0;
  // The digit counts from one, so '2' minus '1' gives motor 1. Nothing is checked here: '0' gives
  // -1 and a letter gives a number far out of range, so callers must ask isMotorValid before they
  // index with the result.
  return static_cast<int>(strWord[index]) - static_cast<int>('1');
}

bool startsWith(const std::string& str, const char* strPrefix) {
  // compare clips the range to the length of str, so a word shorter than the prefix simply
  // compares unequal.
  return str.compare(0, std::char_traits<char>::length(strPrefix), strPrefix) == 0;
}

// strHead holds the command word and, where the command takes one, the motor number: "setCFM 0"
// with 0.2 becomes (setCFM 0 0.2). A value equal to UnknownDoubleValue writes no line.
void saveOptional(std::ostream& os, const std::string& strGap, const std::string& strHead,
                  double value) {
  if (value != UnknownDoubleValue)
    os << strGap << "(" << strHead << " " << value << ")\n";
}

void saveBounce(std::ostream& os, const std::string& strGap, int iMotor, bool bBounce) {
  os << strGap << "(setBounce " << iMotor << " " << (bBounce ? 1 : 0) << ")\n";
}

} // namespace

// The commands that set one number of one motor, the motor being their first argument.
const SceneJoint::MotorSetting SceneJoint::motorSettings[] = {
    {"setMaxMotorForce", "parseMotorForce", "Invalid motor number: ", false,
     [](SceneJoint& j, int m) -> double& { return j.MaxMotorForce[m]; }},
    {"setLowStopDeg", "parseLowStopDeg", "Motor number not valid: ", true,
     [](SceneJoint& j, int m) -> double& { return j.Ranges[m].first; }},
    {"setHighStopDeg", "parseHighStopDeg", "Motor number not valid: ", true,
     [](SceneJoint& j, int m) -> double& { return j.Ranges[m].second; }},
    {"setCFM", "parseCFM", "Invalid motor number: ", false,
     [](SceneJoint& j, int m) -> double& { return j.JointParams.CFM[m]; }},
    {"setStopCFM", "parseStopCFM", "Invalid motor number: ", false,
     [](SceneJoint& j, int m) -> double& { return j.JointParams.StopCFM[m]; }},
    {"setStopERP", "parseStopERP", "Invalid motor number: ", false,
     [](SceneJoint& j, int m) -> double& { return j.JointParams.StopERP[m]; }},
    {"setFudgeFactor", "parseFudgeFactor", "Invalid motor number: ", false,
     [](SceneJoint& j, int m) -> double& { return j.JointParams.FudgeFactor[m]; }},
};

bool SceneJoint::supportsNodeType(const std::string& strType) {
  return getTypeFromString(strType) != JOINT_ILLEGAL;
}

// The match is exact and case-sensitive. A new joint type needs a case here, one in
// getStringFromType, or its type word comes out empty, and one in isMotorValid, or its motors are
// all refused.
JointTypeT SceneJoint::getTypeFromString(const std::string& strType) {
  if (strType == "UniversalJoint")
    return JOINT_UNIVERSAL;
  if (strType == "HingeJoint")
    return JOINT_HINGE;
  if (strType == "FixedJoint")
    return JOINT_FIXED;
  return JOINT_ILLEGAL;
}

std::string SceneJoint::getStringFromType(JointTypeT type) {
  switch (type) {
  case JOINT_UNIVERSAL:
    return "UniversalJoint";
  case JOINT_HINGE:
    return "HingeJoint";
  case JOINT_FIXED:
    return "FixedJoint";
  default:
    return std::string();
  }
}

// Unlike setJointType, this refuses a word that names no known type and then leaves the joint as
// it was.
bool SceneJoint::setJointKind(const std::string& strTypeWord) {
  const JointTypeT type = getTypeFromString(strTypeWord);
  if (type == JOINT_ILLEGAL)
    return false;
  return setJointType(type);
}

bool SceneJoint::setJointPerceptorName(const std::string& strName) {
  PerceptorName = strName;
  return true;
}

bool SceneJoint::setJointEffectorName(const std::string& strName) {
  EffectorName = strName;
  return true;
}

// ---- commands

bool SceneJoint::parseNodeSpecificCommand(const StringList& tokens) {
  const SceneCommand cmd = SceneCommand::command(*this, tokens);
  const std::string strWord = cmd.word();
  if (strWord == "setAnchor")
    return cmd.storeVector(Anchor, "(SceneJoint::parseAnchor) Token size mismatch", false);
  // Matched by prefix because the motor digit is part of the word: setAxis, setAxis1 and setAxis2
  // all go to parseAxis, which reads the digit itself.
  if (startsWith(strWord, "setAxis"))
    return parseAxis(cmd);
  if (strWord == "attach")
    return parseAttach(cmd);
  // There is nothing to store, as the kind of joint is held in JointType. The word must still be
  // accepted, because saving a fixed joint writes it.
  if (strWord == "setFixed")
    return true;
  // A further command of the form word, motor, number needs only a row in motorSettings and a
  // matching array size in the class.
  for (const MotorSetting& setting : motorSettings)
    if (strWord == setting.strWord)
      return parseMotorSetting(cmd, setting);
  if (strWord == "setBounce")
    return parseBounce(cmd);
  if (startsWith(strWord, "setJointMaxSpeed"))
    return parseJointMaxSpeed(cmd);
  return reportUnknownCommand("SceneJoint", tokens);
}

// For "setMaxMotorForce 1 50" the motor argument gives iMotor 1, the row's slot returns a
// reference to MaxMotorForce[1], and the 50, which is argument 1, is stored through it.
bool SceneJoint::parseMotorSetting(const SceneCommand& cmd, const MotorSetting& setting) {
  int iMotor = 0;
  // slot indexes its array without a check, so it must not be called until the motor has been
  // accepted here.
  if (!readMotorArgument(cmd, setting.strOperation, setting.strMotorMessage, setting.bRound,
                         iMotor))
    return false;
  setting.slot(*this, iMotor) = cmd.number(1);
  return true;
}

bool SceneJoint::parseBounce(const SceneCommand& cmd) {
  // An invalid motor is reported under the fudge factor's name, as the simulator's tools do.
  int iMotor = 0;
  // The count is tested first under this command's own name. The same test inside
  // readMotorArgument then passes, so only a bad motor is reported from there.
  if (!cmd.expectCount({3}, "(SceneJoint::parseSetBounce) Token size mismatch: ") ||
      !readMotorArgument(cmd, "parseFudgeFactor", "Invalid motor number: ", false, iMotor))
    return false;
  JointParams.Bounce[iMotor] = cmd.flag(1);
  return true;
}

// Serves the commands that give the motor as a separate argument counted from 0, unlike the digit
// in setAxis1, which counts from 1. iMotor is written only on success.
bool SceneJoint::readMotorArgument(const SceneCommand& cmd, const std::string& strOperation,
                                   const std::string& strMotorMessage, bool bRound,
                                   int& iMotor) const {
  const std::string strHead = "(SceneJoint::" + strOperation + ") ";
  // The count includes the command word, so 3 means word, motor and value.
  if (!cmd.expectCount({3}, strHead + "Token size mismatch: "))
    return false;
  const MotorNumber motor = toMotorNumber(cmd.number(0), bRound);
  // bConvertible has to be tested first: the filler 0 of an unconvertible number would otherwise
  // pass as the first motor.
  if (!motor.bConvertible || !isMotorValid(motor.iNumber)) {
    std::cerr << strHead << strMotorMessage << motor << "\n";
    return false;
  }
  iMotor = motor.iNumber;
  return true;
}

// Accepts three components or one number that selects a unit axis, which makes 4 or 2 elements
// with the word. On a valid joint "setAxis 0 0 1" and "setAxis 2" both set the axis of motor 0 to
// (0, 0, 1).
bool SceneJoint::parseAxis(const SceneCommand& cmd) {
  if (!cmd.expectCount({2, 4}, "(SceneJoint::parseAxis) token size mismatch: "))
    return false;
  // 7 is the length of "setAxis", so that index holds the motor digit if there is one.
  const int iMotor = motorFromWord(cmd.word(), 7);
  if (!isMotorValid(iMotor)) {
    std::cerr << "(SceneJoint::parseAxis) Motor not valid: " << iMotor << "\n";
    return false;
  }
  if (cmd.count() == 4) {
    Axis[iMotor] = cmd.vector(0);
    return true;
  }
  static const VecPosition unitAxes[] = {VecPosition(1, 0, 0), VecPosition(0, 1, 0),
                                         VecPosition(0, 0, 1)};
  // The selector is rounded, so 1.6 becomes 2.1, is cut to 2 and picks the z axis.
  const MotorNumber selector = toMotorNumber(cmd.number(0), true);
  // Any other selector leaves the axis as it is; the command still succeeds.
  if (selector.bConvertible && selector.iNumber >= 0 && selector.iNumber <= 2)
    Axis[iMotor] = unitAxes[selector.iNumber];
  return true;
}

// The paths are resolved at once and only the pointers are kept, so both bodies must already be in
// the tree, and this joint in its place, when the command is read.
bool SceneJoint::parseAttach(const SceneCommand& cmd) {
  if (!cmd.expectCount({3}, "(SceneJoint::parseAttach) Token size mismatch: "))
    return false;
  // The cast gives null for a path that did not resolve and also for a node that is not a body;
  // the second case prints no message. Both members are assigned before the result is known, so a
  // failed attach can leave one set and the other null.
  AttachedNode1 = dynamic_cast<SceneNode_Body*>(getRelativeNode(cmd.text(0)));
  AttachedNode2 = dynamic_cast<SceneNode_Body*>(getRelativeNode(cmd.text(1)));
  return AttachedNode1 != nullptr && AttachedNode2 != nullptr;
}

bool SceneJoint::parseJointMaxSpeed(const SceneCommand& cmd) {
  // The count is not checked, but a missing value must not be read.
  if (cmd.count() < 2) {
    std::cerr << "(SceneJoint::parseJointMaxSpeed) Token size mismatch: " << cmd.count() << "\n";
    return false;
  }
  // 16 is the length of "setJointMaxSpeed", so setJointMaxSpeed2 names motor 1. As the motor sits
  // in the word, the speed is argument 0 here and not argument 1.
  const int iMotor = motorFromWord(cmd.word(), 16);
  if (!isMotorValid(iMotor)) {
    std::cerr << "(SceneJoint::parseAxis) Motor not valid: " << iMotor << "\n";
    return false;
  }
  MaxSpeed[iMotor] = cmd.number(0);
  return true;
}

// ---- accessors

bool SceneJoint::isMotorValid(int iMotor) const {
  // Callers rely on this answer as the bounds check for the per-motor arrays. Those have two slots
  // whatever the type, so slot 1 of a hinge exists but is refused.
  if (JointType == JOINT_HINGE)
    return iMotor == 0;
  if (JointType == JOINT_UNIVERSAL)
    return iMotor == 0 || iMotor == 1;
  return false;
}

// strOperation is only the name printed in the message. The accessors below call this before they
// index, so an index such as -1 or 2 does not reach an array.
bool SceneJoint::checkMotor(int iMotor, const char* strOperation) const {
  if (isMotorValid(iMotor))
    return true;
  std::cerr << "(SceneJoint::" << strOperation << ") Invalid motor number to joint: " << iMotor
            << "\n";
  return false;
}

// Keeps JointType and the type word in step, so change the type through here and not by assigning
// the public member. Motor data stored under the earlier type is not reset.
bool SceneJoint::setJointType(JointTypeT type) {
  JointType = type;
  Type = getStringFromType(type);
  return true;
}

bool SceneJoint::setAnchor(const VecPosition& anchor) {
  Anchor = anchor;
  return true;
}

VecPosition SceneJoint::getAxel(int iMotor) const {
  // The conditional evaluates Axis[iMotor] only after the check has passed.
  return checkMotor(iMotor, "getAxel") ? Axis[iMotor] : UnknownPosition;
}

bool SceneJoint::setAxis(const VecPosition& axis, int iMotor) {
  if (!checkMotor(iMotor, "setAxis"))
    return false;
  Axis[iMotor] = axis;
  return true;
}

// A result of 0 can be a real angle or an invalid motor; callers that must tell them apart should
// ask isMotorValid first.
AngDeg SceneJoint::getCurrentAngle(int iMotor) const {
  return checkMotor(iMotor, "getCurrentAngle") ? Angles[iMotor] : 0.0;
}

bool SceneJoint::setCurrentAngle(AngDeg angle, int iMotor) {
  if (!checkMotor(iMotor, "setCurrentAngle"))
    return false;
  Angles[iMotor] = angle;
  return true;
}

// A hinge is refused as a whole, so its first angle is not updated either.
bool SceneJoint::setCurrentAngle(AngDeg angle0, AngDeg angle1) {
  if (JointType != JOINT_UNIVERSAL) {
    std::cerr << "(SceneJoint::setCurrentAngles) Joint not universal\n";
    return false;
  }
  Angles = {{angle0, angle1}};
  return true;
}

double SceneJoint::getCurrentRate(int iMotor) const {
  return checkMotor(iMotor, "getCurrentRate") ? Rates[iMotor] : 0.0;
}

bool SceneJoint::setCurrentRate(double rate, int iMotor) {
  if (!checkMotor(iMotor, "setCurrentRate"))
    return false;
  Rates[iMotor] = rate;
  return true;
}

// The type of the second argument selects the overload: setCurrentRate(5.0, 1) sets motor 1 alone,
// while setCurrentRate(5.0, 1.0) sets both motors.
bool SceneJoint::setCurrentRate(double rate0, double rate1) {
  if (JointType != JOINT_UNIVERSAL) {
    std::cerr << "(SceneJoint::setCurrentRates) Joint not universal\n";
    return false;
  }
  Rates = {{rate0, rate1}};
  return true;
}

double SceneJoint::getMaxMotorForce(int iMotor) const {
  return checkMotor(iMotor, "getMaxMotorForce") ? MaxMotorForce[iMotor] : 0.0;
}

bool SceneJoint::setMaxMotorForce(double force, int iMotor) {
  // Both directions report under the getter's name.
  if (!checkMotor(iMotor, "getMaxMotorForce"))
    return false;
  MaxMotorForce[iMotor] = force;
  return true;
}

double SceneJoint::getMaxSpeed(int iMotor) const {
  return checkMotor(iMotor, "getMaxSpeed") ? MaxSpeed[iMotor] : 0.0;
}

bool SceneJoint::setMaxSpeed(double speed, int iMotor) {
  if (!checkMotor(iMotor, "getMaxSpeed"))
    return false;
  MaxSpeed[iMotor] = speed;
  return true;
}

bool SceneJoint::getRange(int iMotor, AngDeg& low, AngDeg& high) const {
  if (!isMotorValid(iMotor)) {
    std::cerr << "(SceneJoint::getRange) Invalid motor number: " << iMotor << "\n";
    return false;
  }
  low = Ranges[iMotor].first;
  high = Ranges[iMotor].second;
  return true;
}

bool SceneJoint::setRange(int iMotor, AngDeg low, AngDeg high) {
  if (!isMotorValid(iMotor)) {
    std::cerr << "(SceneJoint::setRange) Invalid motor number: " << iMotor << "\n";
    return false;
  }
  Ranges[iMotor] = {low, high};
  return true;
}

// Replaces the whole parameter set at once. To change one value, take the copy from
// getJointPhysics, edit it and pass it back.
bool SceneJoint::setJointPhysics(const JointParamsT& params) {
  JointParams = params;
  return true;
}

// A hinge named neck at 30 degrees gives "(neck 30)"; a fixed joint gives only its name in
// parentheses.
std::string SceneJoint::str() const {
  std::ostringstream os;
  os << "(" << PerceptorName;
  if (JointType == JOINT_HINGE || JointType == JOINT_UNIVERSAL)
    os << " " << Angles[0];
  if (JointType == JOINT_UNIVERSAL)
    os << " " << Angles[1];
  os << ")";
  return os.str();
}

// ---- relative paths

SceneNode* SceneJoint::getRelativeNode(const std::string& strPath) {
  if (strPath.empty()) {
    std::cerr << "(SceneJoint::getRelativeNode) Path is empty\n";
    return nullptr;
  }
  SceneNode* node = this;
  std::string strRest = strPath;
  // The root is found by climbing until Parent is null. The slash is then removed so that the
  // split below sees only the steps that follow it.
  if (strRest[0] == '/') {
    while (node->Parent != nullptr)
      node = node->Parent;
    strRest.erase(0, 1);
  }
  StringList parts;
  if (!SLangParser::parseByCharDelim(strRest, '/', parts)) {
    std::cerr << "(SceneJoint::getRelativeNode) Could not parse path: " << strRest << "\n";
    return nullptr;
  }
  // Each part starts from the node the part before it reached: "../torso" first moves to the
  // joint's parent and then looks for a child named torso there.
  for (const std::string& strPart : parts) {
    if (strPart == "..") {
      node = node->Parent;
      // Going up from the root yields null, which has to be caught before the next part uses node.
      if (node == nullptr) {
        std::cerr << "(SceneJoint::getRelativeNode) Got empty parent while going up: \n";
        return nullptr;
      }
    } else if (strPart != ".") {
      node = node->getChildByName(strPart);
      if (node == nullptr) {
        std::cerr << "(SceneJoint::getRelativeNode) Child not found: " << strPart << "\n";
        return nullptr;
      }
    }
  }
  return node;
}

const SceneNode* SceneJoint::getMutualParent(const SceneNode* first, const SceneNode* second) {
  // Tries second, then its parent and so on, and compares each with the whole chain above first,
  // so the first hit is the lowest shared node. For two siblings that is their parent; if one node
  // lies above the other, it is the upper one. A null argument gives null.
  for (const SceneNode* candidate = second; candidate != nullptr; candidate = candidate->Parent)
    for (const SceneNode* node = first; node != nullptr; node = node->Parent)
      if (node == candidate)
        return candidate;
  return nullptr;
}

std::string SceneJoint::getRelativeAddress(const SceneNode* node) const {
  const SceneNode* mutual = getMutualParent(AttachedNode1, node);
  if (mutual == nullptr) {
    std::cerr << "(TSceneJoint::getRelativeAddress) The two nodes do not have a conjunction\n";
    return std::string();
  }
  // One step up is written before the climb from AttachedNode1 is counted, so the path suits a
  // joint directly below that body. For that body itself neither loop adds anything and the result
  // is ".."; for its sibling arm it is "../../arm".
  std::string strAddress = "../";
  for (const SceneNode* up = AttachedNode1; up != mutual; up = up->Parent)
    strAddress += "../";
  // The walk runs from node upwards, but a path names nodes from the top down, so the steps are
  // collected and then read in reverse.
  std::vector<const SceneNode*> down;
  for (const SceneNode* step = node; step != mutual; step = step->Parent)
    down.push_back(step);
  for (auto it = down.rbegin(); it != down.rend(); ++it)
    strAddress += (*it)->Name + "/";
  // Each step added a slash, and the last one must go.
  strAddress.pop_back();
  return strAddress;
}

bool SceneJoint::saveAttach(std::ostream& os, const std::string& strGap) const {
  if (AttachedNode1 == nullptr || AttachedNode2 == nullptr) {
    std::cerr << "TSceneJoint::saveAttach: Child or parrent is not initialized\n";
    return false;
  }
  // An empty address means failure. Both addresses are worked out before anything is written, so a
  // failure leaves no partial line in the stream.
  const std::string strParent = getRelativeAddress(AttachedNode1);
  if (strParent.empty()) {
    std::cerr << "TSceneJoint::saveAttach: Could not get parrent's address\n";
    return false;
  }
  const std::string strChild = getRelativeAddress(AttachedNode2);
  if (strChild.empty()) {
    std::cerr << "TSceneJoint::saveAttach: Could not get child's address\n";
    return false;
  }
  os << strGap << "(attach " << strChild << " " << strParent << ")\n";
  return true;
}

// ---- saving and properties

std::string SceneJoint::getPathFromJoint(const SceneNode* node) const {
  // Measures from the joint itself, so it holds wherever the joint sits in the tree. If the joint
  // and leg share a parent and foot is a child of leg, the path to foot is one step up and two
  // names down: "../leg/foot".
  const SceneNode* mutual = getMutualParent(this, node);
  if (mutual == nullptr)
    return std::string();
  std::string strPath;
  for (const SceneNode* up = this; up != mutual; up = up->Parent)
    strPath += "../";
  std::vector<const SceneNode*> down;
  for (const SceneNode* step = node; step != mutual; step = step->Parent)
    down.push_back(step);
  for (auto it = down.rbegin(); it != down.rend(); ++it)
    strPath += (*it)->Name + "/";
  strPath.pop_back();
  return strPath;
}

void SceneJoint::saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const {
  // Without its attach command a saved joint would come back linking nothing, and the
  // reloaded model would lose its physics tree; the paths are the joint's own, as read.
  if (AttachedNode1 != nullptr && AttachedNode2 != nullptr)
    os << strGap << "(attach " << getPathFromJoint(AttachedNode1) << " "
       << getPathFromJoint(AttachedNode2) << ")\n";
  if (JointType == JOINT_FIXED)
    os << strGap << "(setFixed)\n";
  // Joints without motors stop here, so their anchor is not written.
  if (JointType != JOINT_HINGE && JointType != JOINT_UNIVERSAL)
    return;
  saveVector(os, strGap, "setAnchor", Anchor);
  if (JointType == JOINT_HINGE)
    saveHinge(os, strGap);
  else
    saveUniversal(os, strGap);
}

// Motor 0 is spelled in three ways: no digit in setAxis, a separate 0 in setCFM 0, and the digit 1
// in setJointMaxSpeed1. Each spelling matches how its handler finds the motor, so altering one
// would make the line fail or land on another motor.
void SceneJoint::saveHinge(std::ostream& os, const std::string& strGap) const {
  saveVector(os, strGap, "setAxis", Axis[0]);
  saveOptional(os, strGap, "setMaxMotorForce 0", MaxMotorForce[0]);
  saveOptional(os, strGap, "setJointMaxSpeed1", MaxSpeed[0]);
  saveOptional(os, strGap, "setLowStopDeg 0", Ranges[0].first);
  saveOptional(os, strGap, "setHighStopDeg 0", Ranges[0].second);
  saveOptional(os, strGap, "setCFM 0", JointParams.CFM[0]);
  saveOptional(os, strGap, "setStopCFM 0", JointParams.StopCFM[0]);
  saveBounce(os, strGap, 0, JointParams.Bounce[0]);
}

// The digits in setAxis1 and setAxis2 count from one and stand for Axis[0] and Axis[1], while the
// separate motor arguments count from 0.
void SceneJoint::saveUniversal(std::ostream& os, const std::string& strGap) const {
  saveVector(os, strGap, "setAxis1", Axis[0]);
  saveVector(os, strGap, "setAxis2", Axis[1]);
  saveOptional(os, strGap, "setMaxMotorForce 0", MaxMotorForce[0]);
  saveOptional(os, strGap, "setMaxMotorForce 1", MaxMotorForce[1]);
  saveOptional(os, strGap, "setJointMaxSpeed1", MaxSpeed[0]);
  saveOptional(os, strGap, "setJointMaxSpeed2", MaxSpeed[1]);
  saveOptional(os, strGap, "setLowStopDeg 0", Ranges[0].first);
  saveOptional(os, strGap, "setHighStopDeg 0", Ranges[0].second);
  saveOptional(os, strGap, "setLowStopDeg 1", Ranges[1].first);
  saveOptional(os, strGap, "setHighStopDeg 1", Ranges[1].second);
  saveOptional(os, strGap, "setCFM 0", JointParams.CFM[0]);
  saveOptional(os, strGap, "setCFM 1", JointParams.CFM[1]);
  saveOptional(os, strGap, "setStopCFM 0", JointParams.StopCFM[0]);
  saveOptional(os, strGap, "setStopCFM 1", JointParams.StopCFM[1]);
  saveBounce(os, strGap, 0, JointParams.Bounce[0]);
  saveBounce(os, strGap, 1, JointParams.Bounce[1]);
}

// Entries are appended in pairs, the property name followed by its type. A name added here also
// needs a branch in setNodeSpecificPropertyValue.
void SceneJoint::getNodeSpecificProperties(StringList& names) const {
  names.insert(names.end(), {"Anchor", "VecPosition"});
}

bool SceneJoint::setNodeSpecificPropertyValue(const std::string& strName,
                                              const StringList& values) {
  if (strName != "Anchor")
    return reportNoSuchProperty("SceneJoint", strName);
  return SceneCommand::property(*this, values)
      .storeVector(Anchor,
                   "(SceneJoint::setNodeSpecificPropertyValue Anchor) values size mismatch: ");
}

const SceneNode_Body* SceneJoint::getBodyBelow() const {
  // Either attached body may be the lower one, so the test is which of them has its Joint pointing
  // back at this joint. If neither does, the result is null.
  for (const SceneNode_Body* body : {AttachedNode1, AttachedNode2})
    if (body != nullptr && body->Joint == this)
      return body;
  return nullptr;
}

} // namespace Vorn
