// The soccer vocabulary: play modes, sides, field objects and units, and the agent settings.
#ifndef SOCCER_TYPES_H
#define SOCCER_TYPES_H

#include "math/Units.h"
#include "soccer/SoccerEnums.h"

#include <string>
#include <vector>

// The shared units and sentinels, unqualified in the agent layer.
using Vorn::AngDeg;
using Vorn::AngRad;
using Vorn::Time;
using Vorn::UnknownAngleValue;
using Vorn::UnknownDoubleValue;
using Vorn::UnknownIntValue;
using Vorn::UnknownTime;

// Texts of the vocabulary, fixed for the life of the program.
extern const char* const FlagNames[OBJECT_FLAG_UNKNOWN]; // by landmark index (value - 1)
extern const char* const AgentModelNames[MODEL_ILLEGAL + 1];
extern const char* const PlayModeNames[PM_ILLEGAL + 1];
extern const char* const SideNames[SIDE_ILLEGAL + 1];
// The Nao model that takes the server's robot type as its argument.
extern const char* const RobotTypesModelName;

// Robot types: the server fields types 0 to 4 of the Nao; none asks for the plain model.
constexpr int NO_ROBOT_TYPE = -1;
constexpr int MIN_ROBOT_TYPE = 0;
constexpr int MAX_ROBOT_TYPE = 4;

// Conversions between the soccer enumerations and their texts, set tests and index arithmetic.
// Unknown inputs map to the illegal value of the result type.
class SoccerTypes {
public:
  static std::string getObjectStr(ObjectT o);
  static ObjectT getObjectFromStr(const std::string& ptrStr);
  // Position within the object's group: landmark, numbered teammate or numbered opponent.
  static int getIndex(ObjectT o);
  // Index 0 ... 10 is shirt number 1 ... 11; any other index gives OBJECT_ILLEGAL.
  static ObjectT getTeammateObjectFromIndex(int iIndex);
  static ObjectT getOpponentObjectFromIndex(int iIndex);

  static bool isInSet(ObjectT o, ObjectSetT o_g, ObjectT objGoalie);
  static bool isPlayerTypeInSet(PlayerT p, PlayerSetT p_s);
  static bool isTeammate(ObjectT o);
  static bool isOpponent(ObjectT o);
  static bool isKnownPlayer(ObjectT o);
  static bool isPlayer(ObjectT o);
  static bool isGoalie(ObjectT o);
  static bool isFlag(ObjectT o);
  static bool isGoal(ObjectT o);
  static bool isBall(ObjectT o);

  static const std::string getPlayModeStr(PlayModeT pm);
  static PlayModeT getPlayModeFormStr(const std::string& str);
  static const std::string getSideStr(SideT s);
  static SideT getSideFromStr(const std::string& str);
  static const std::string getBoolString(const bool& b);
  static const std::string getAgentModelString(const AgentModelT& am);
  static AgentModelT getAgentModelFromString(const std::string& str);
  static bool isModelSoccerBot(const AgentModelT& am);

  // A whole number and nothing else: no blanks, no fraction, within the range of int.
  static bool readRobotType(const std::string& str, int& iType);
  static bool isRobotType(int iType);
  // What the robot is built from: the model's own file, or for a robot type (any type not
  // negative) the typed Nao model with the type as its one argument.
  static std::string getSceneFile(AgentModelT am, int iRobotType);
  static std::vector<std::string> getSceneArguments(int iRobotType);
  // The message that asks the server for that robot: "(scene FILE)" or "(scene FILE TYPE)".
  static std::string getSceneMessage(AgentModelT am, int iRobotType);

  // 1 for an observation made now, falling linearly to 0 one second later.
  static double getConfidence(Time t_old, Time t_new);

private:
  static ObjectT getLandmarkFromStr(const std::string& str);
  static ObjectT getPlayerFromStr(const std::string& str);
};

#endif
