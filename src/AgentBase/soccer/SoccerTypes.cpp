/*
 * Converts the soccer enumerations to texts and back and answers set questions, using range tests
 * on consecutive enum values and tables indexed by them. getIndex gives the position within a
 * group, which the object texts build on, and the two FromIndex functions go the opposite way.
 * Input that fits nothing ends in an illegal value, -1, false or a table's last entry, so no
 * lookup reads past its table. The functions keep no state and need no order of calls. For the
 * scene message, getSceneMessage joins what getSceneFile and getSceneArguments return for the same
 * robot type.
 */
#include "soccer/SoccerTypes.h"

#include "math/MathHelpers.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iostream>

// Nine entries in the order of ObjectT from OBJECT_FLAG_GLT on. The ball holds value 0, so the
// size OBJECT_FLAG_UNKNOWN (9) just fits the indices 0 to 8, the last being the unknown flag.
const char* const FlagNames[OBJECT_FLAG_UNKNOWN] = {"(goal l t)",   "(goal l b)",   "(goal r t)",
                                                    "(goal r b)",   "(corner l t)", "(corner l b)",
                                                    "(corner r t)", "(corner r b)", "(flag ?)"};

// Each text serves twice: it goes into the scene message and is what getAgentModelFromString
// matches, so changing one changes both.
const char* const AgentModelNames[MODEL_ILLEGAL + 1] = {
    "rsg/agent/leggedsphere.rsg", "rsg/agent/soccerbot055.rsg",
    "rsg/agent/soccerbot056.rsg", "rsg/agent/soccerbot058/soccerbot.rsg",
    "rsg/agent/nao/nao.rsg",      "?!"};

const char* const RobotTypesModelName = "rsg/agent/nao/nao_hetero.rsg";

// The lookup compares these as case-sensitive prefixes in this order, so no name may begin with an
// earlier one.
const char* const PlayModeNames[PM_ILLEGAL + 1] = {"BeforeKickOff",
                                                   "KickOff_Left",
                                                   "KickOff_Right",
                                                   "PlayOn",
                                                   "KickIn_Left",
                                                   "KickIn_Right",
                                                   "corner_kick_left",
                                                   "corner_kick_right",
                                                   "goal_kick_left",
                                                   "goal_kick_right",
                                                   "offside_left",
                                                   "offside_right",
                                                   "quit",
                                                   "Goal_Left",
                                                   "Goal_Right",
                                                   "free_kick_left",
                                                   "free_kick_right",
                                                   "illegal"};

// getSideFromStr goes by the first letters, which must therefore stay distinct.
const char* const SideNames[SIDE_ILLEGAL + 1] = {"our", "left", "right", "illegal"};

namespace {

// Both ends count. The callers rely on the enum values between the ends being consecutive.
bool isInRange(int iValue, int iFirst, int iLast) { return iFirst <= iValue && iValue <= iLast; }

} // namespace

std::string SoccerTypes::getObjectStr(ObjectT o) {
  if (o == OBJECT_BALL)
    return "(ball)";
  if (isInRange(o, OBJECT_FLAG_GLT, OBJECT_FLAG_UNKNOWN))
    return FlagNames[getIndex(o)];
  if (isInRange(o, OBJECT_TEAMMATE_1, OBJECT_TEAMMATE_11))
    return "(teammate #" + std::to_string(getIndex(o) + 1) + ")";
  if (isInRange(o, OBJECT_OPPONENT_1, OBJECT_OPPONENT_11))
    return "(opponent #" + std::to_string(getIndex(o) + 1) + ")";
  if (o == OBJECT_PLAYER_UNKNOWN)
    return "(player ?)";
  // The unknown teammate, the unknown opponent and the two goalie values end here too:
  // OBJECT_TEAMMATE_UNKNOWN reads "(? object 21)".
  return "(? object " + std::to_string(static_cast<int>(o)) + ")";
}

// Not the inverse of getObjectStr: those texts start with a bracket and would reach the default
// case. The first character alone picks the reader.
ObjectT SoccerTypes::getObjectFromStr(const std::string& ptrStr) {
  if (ptrStr.empty())
    return OBJECT_ILLEGAL;
  switch (ptrStr[0]) {
  case 'B':
  case 'b':
    return OBJECT_BALL;
  case 'F':
  case 'G':
    return getLandmarkFromStr(ptrStr);
  case 'T':
  case 't':
  case 'O':
  case 'o':
    return getPlayerFromStr(ptrStr);
  default:
    std::cerr << "(SoccerTypes::getObjectFromStr) Unknown msg: " << ptrStr << "\n";
    return OBJECT_ILLEGAL;
  }
}

// "G1L" style: goal post or corner flag, 1 = top and 2 = bottom, L = left and else right.
ObjectT SoccerTypes::getLandmarkFromStr(const std::string& str) {
  if (str.size() < 3 || (str[1] != '1' && str[1] != '2'))
    return OBJECT_ILLEGAL;
  bool bTop = str[1] == '1';
  bool bLeft = str[2] == 'L';
  ObjectT first = str[0] == 'G' ? OBJECT_FLAG_GLT : OBJECT_FLAG_CLT;
  // Each group of four runs left top, left bottom, right top, right bottom, so right adds 2 and
  // bottom adds 1. "G2R" gives 1 + 2 + 1 = 4, which is OBJECT_FLAG_GRB.
  return static_cast<ObjectT>(first + (bLeft ? 0 : 2) + (bTop ? 0 : 1));
}

// Teammate or opponent; the shirt number starts at character 3.
ObjectT SoccerTypes::getPlayerFromStr(const std::string& str) {
  if (str.size() < 4)
    return OBJECT_ILLEGAL;
  int iNumber = 0;
  // The digits 2 to 9 are complete numbers, while a 1 needs a look at the next character: "T__10"
  // gives 10 and "T__1" gives 1. Characters 1 and 2 are not examined.
  if (str[3] >= '2' && str[3] <= '9')
    iNumber = str[3] - '0';
  else if (str[3] == '1')
    iNumber = str.size() > 4 && (str[4] == '0' || str[4] == '1') ? 10 + (str[4] - '0') : 1;
  else
    return OBJECT_ILLEGAL;
  bool bTeammate = str[0] == 'T' || str[0] == 't';
  return bTeammate ? getTeammateObjectFromIndex(iNumber - 1)
                   : getOpponentObjectFromIndex(iNumber - 1);
}

// The ball, the first landmark and both shirts number 1 share index 0, so an index means something
// only together with its group. Unknown players and the goalie values give -1.
int SoccerTypes::getIndex(ObjectT o) {
  if (o == OBJECT_BALL)
    return 0;
  if (isInRange(o, OBJECT_FLAG_GLT, OBJECT_FLAG_UNKNOWN))
    return o - OBJECT_FLAG_GLT;
  if (isInRange(o, OBJECT_TEAMMATE_1, OBJECT_TEAMMATE_11))
    return o - OBJECT_TEAMMATE_1;
  if (isInRange(o, OBJECT_OPPONENT_1, OBJECT_OPPONENT_11))
    return o - OBJECT_OPPONENT_1;
  return -1;
}

ObjectT SoccerTypes::getTeammateObjectFromIndex(int iIndex) {
  if (!isInRange(iIndex, 0, OBJECT_TEAMMATE_11 - OBJECT_TEAMMATE_1))
    return OBJECT_ILLEGAL;
  return static_cast<ObjectT>(OBJECT_TEAMMATE_1 + iIndex);
}

ObjectT SoccerTypes::getOpponentObjectFromIndex(int iIndex) {
  if (!isInRange(iIndex, 0, OBJECT_OPPONENT_11 - OBJECT_OPPONENT_1))
    return OBJECT_ILLEGAL;
  return static_cast<ObjectT>(OBJECT_OPPONENT_1 + iIndex);
}

// objGoalie matters only for the set without goalie; OBJECT_ILLEGAL there excludes nobody. Unknown
// players and the unknown flag are in none of these sets.
bool SoccerTypes::isInSet(ObjectT o, ObjectSetT o_g, ObjectT objGoalie) {
  switch (o_g) {
  case OBJECT_SET_TEAMMATES:
    return isInRange(o, OBJECT_TEAMMATE_1, OBJECT_TEAMMATE_11);
  case OBJECT_SET_OPPONENTS:
    return isInRange(o, OBJECT_OPPONENT_1, OBJECT_OPPONENT_11);
  case OBJECT_SET_PLAYERS:
    return isKnownPlayer(o);
  case OBJECT_SET_TEAMMATES_NO_GOALIE:
    return isInRange(o, OBJECT_TEAMMATE_1, OBJECT_TEAMMATE_11) && o != objGoalie;
  case OBJECT_SET_FLAGS:
    return isFlag(o);
  default:
    return false;
  }
}

bool SoccerTypes::isPlayerTypeInSet(PlayerT p, PlayerSetT p_s) {
  switch (p_s) {
  case PS_DEFENDERS:
    return p == PT_DEFENDER_CENTRAL || p == PT_DEFENDER_WING;
  case PS_MIDFIELDERS:
    return p == PT_MIDFIELDER_CENTER || p == PT_MIDFIELDER_WING;
  case PS_ATTACKERS:
    return p == PT_ATTACKER_WING || p == PT_ATTACKER;
  // Tests nothing, so even PT_ILLEGAL passes; the goalkeeper belongs to this set alone.
  case PS_ALL:
    return true;
  default:
    return false;
  }
}

// Wider than the teammate set of isInSet: the unknown teammate, which directly follows number 11,
// counts as well.
bool SoccerTypes::isTeammate(ObjectT o) {
  return isInRange(o, OBJECT_TEAMMATE_1, OBJECT_TEAMMATE_UNKNOWN);
}

bool SoccerTypes::isOpponent(ObjectT o) {
  return isInRange(o, OBJECT_OPPONENT_1, OBJECT_OPPONENT_UNKNOWN);
}

bool SoccerTypes::isKnownPlayer(ObjectT o) {
  return isInRange(o, OBJECT_TEAMMATE_1, OBJECT_TEAMMATE_11) ||
         isInRange(o, OBJECT_OPPONENT_1, OBJECT_OPPONENT_11);
}

bool SoccerTypes::isPlayer(ObjectT o) {
  return isKnownPlayer(o) || o == OBJECT_TEAMMATE_UNKNOWN || o == OBJECT_OPPONENT_UNKNOWN ||
         o == OBJECT_PLAYER_UNKNOWN;
}

// Decided by shirt number 1 alone.
bool SoccerTypes::isGoalie(ObjectT o) { return o == OBJECT_TEAMMATE_1 || o == OBJECT_OPPONENT_1; }

// Goal posts count as flags, the unknown flag does not.
bool SoccerTypes::isFlag(ObjectT o) { return isInRange(o, OBJECT_FLAG_GLT, OBJECT_FLAG_CRB); }

bool SoccerTypes::isGoal(ObjectT o) { return isInRange(o, OBJECT_FLAG_GLT, OBJECT_FLAG_GRB); }

bool SoccerTypes::isBall(ObjectT o) { return o == OBJECT_BALL; }

const std::string SoccerTypes::getPlayModeStr(PlayModeT pm) {
  // The enum can hold any int, so a value such as -1 is sent to the last entry, "illegal", before
  // it indexes the table.
  return PlayModeNames[isInRange(pm, 0, PM_ILLEGAL) ? pm : PM_ILLEGAL];
}

// Only as many characters as the name has are compared, so trailing text does no harm: "PlayOn)"
// still gives PM_PLAY_ON.
PlayModeT SoccerTypes::getPlayModeFormStr(const std::string& str) {
  for (int i = PM_BEFORE_KICK_OFF; i < PM_ILLEGAL; ++i)
    if (str.compare(0, std::char_traits<char>::length(PlayModeNames[i]), PlayModeNames[i]) == 0)
      return static_cast<PlayModeT>(i);
  return PM_ILLEGAL;
}

const std::string SoccerTypes::getSideStr(SideT s) {
  return SideNames[isInRange(s, 0, SIDE_ILLEGAL) ? s : SIDE_ILLEGAL];
}

SideT SoccerTypes::getSideFromStr(const std::string& str) {
  if (str.empty())
    return SIDE_ILLEGAL;
  switch (str[0]) {
  case 'l':
    return SIDE_LEFT;
  case 'r':
    return SIDE_RIGHT;
  case 'o':
    return SIDE_US;
  default:
    return SIDE_ILLEGAL;
  }
}

const std::string SoccerTypes::getBoolString(const bool& b) { return b ? "true" : "false"; }

const std::string SoccerTypes::getAgentModelString(const AgentModelT& am) {
  return AgentModelNames[isInRange(am, 0, MODEL_ILLEGAL) ? am : MODEL_ILLEGAL];
}

AgentModelT SoccerTypes::getAgentModelFromString(const std::string& str) {
  // Here the whole text must match. The loop stops before the placeholder entry, so "?!" is not
  // found as a model.
  for (int i = MODEL_LEGGEDSPHERE; i < MODEL_ILLEGAL; ++i)
    if (str == AgentModelNames[i])
      return static_cast<AgentModelT>(i);
  return MODEL_ILLEGAL;
}

bool SoccerTypes::isModelSoccerBot(const AgentModelT& am) {
  return am == MODEL_SOCCERBOT055 || am == MODEL_SOCCERBOT056 || am == MODEL_SOCCERBOT058;
}

bool SoccerTypes::readRobotType(const std::string& str, int& iType) {
  // strtol would skip leading blanks, so they are refused first. The cast keeps isspace defined
  // for characters with a negative value.
  if (str.empty() || std::isspace(static_cast<unsigned char>(str[0])))
    return false;
  char* end = nullptr;
  // strtol sets errno only on failure; a leftover ERANGE would refuse a good number.
  errno = 0;
  const long lValue = std::strtol(str.c_str(), &end, 10);
  // A non-zero character at end means no digits or something after them, as in "2.5". The int
  // limits matter where long is wider than int. On failure iType keeps its old value; "-1" is
  // accepted.
  if (*end != '\0' || errno == ERANGE || lValue < INT_MIN || lValue > INT_MAX)
    return false;
  iType = static_cast<int>(lValue);
  return true;
}

// Stricter than the scene functions, which build a typed scene for any number from 0 up, 7
// included.
bool SoccerTypes::isRobotType(int iType) {
  return iType >= MIN_ROBOT_TYPE && iType <= MAX_ROBOT_TYPE;
}

std::string SoccerTypes::getSceneFile(AgentModelT am, int iRobotType) {
  // Once a type is given, the model in am no longer matters.
  return iRobotType >= 0 ? RobotTypesModelName : getAgentModelString(am);
}

std::vector<std::string> SoccerTypes::getSceneArguments(int iRobotType) {
  if (iRobotType < 0)
    return {};
  return {std::to_string(iRobotType)};
}

// MODEL_NAO with type -1 gives "(scene rsg/agent/nao/nao.rsg)"; with type 3 it gives "(scene
// rsg/agent/nao/nao_hetero.rsg 3)".
std::string SoccerTypes::getSceneMessage(AgentModelT am, int iRobotType) {
  std::string strMessage = "(scene " + getSceneFile(am, iRobotType);
  for (const std::string& strArgument : getSceneArguments(iRobotType))
    strMessage += " " + strArgument;
  return strMessage + ")";
}

double SoccerTypes::getConfidence(Time t_old, Time t_new) {
  // An age of 0.25 s gives 0.75, and the cap holds anything older than a second at 0. The result
  // stays at or below 1 as long as t_old is not later than t_new.
  return 1.0 - Vorn::min(t_new - t_old, 1.0);
}
