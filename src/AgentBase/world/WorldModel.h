// The world: objects on the field, the world model, perception of messages and localisation.
#ifndef WORLD_MODEL_H
#define WORLD_MODEL_H

#include "math/Matrix3.h"
#include "math/Quaternion.h"
#include "math/Rect.h"
#include "math/VecPosition.h"
#include "parse/ParenMatches.h"
#include "parse/StringList.h"
#include "world/BallObject.h"
#include "world/FlagObject.h"
#include "world/GravityTracker.h"
#include "world/PoseEstimator.h"
#include "world/WorldModelRecords.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn {
class Logger;
class SceneJoint;
} // namespace Vorn
class AgentObject;
class AgentSettings;
class Formations;
class PlayerObject;

typedef std::vector<std::unique_ptr<PlayerObject>> PlayerList;
typedef std::vector<ObjectT> ObjectList;

// The agent's picture of the match: time, play mode and side, the field, what was heard, the
// ball, the landmarks, the players seen and the agent's own body. The state and its queries
// live in WorldModel.cpp (play-mode tests in WorldModelPlayModes.cpp), the reading of the
// simulator's perception messages in WorldModelPerception.cpp, and self-localisation with the
// field positions of everything seen in WorldModelLocalization.cpp, and the least-squares fit
// of the camera's pose that a setting chooses instead of three landmarks in
// WorldModelLocalizationFit.cpp.
class WorldModel {
public:
  static WorldModel* getSingleton();
  static void freeSingleton();
  static void initWorldModel(std::string strTeam, int iNumber);

  // Reads one perception message and brings every position up to date; true without errors.
  bool updateFromServerMsg(const std::string& strMsg);
  int updateAll();

  // Time and game.
  Time getTime() const { return m_GameInfo.m_SimulatorTime; }
  double getSimulatorStep() const { return m_GameInfo.m_SimulatorStep; }
  Time getGameTime() const { return m_GameInfo.m_GameTime; }
  Time getTimeLastSeeMessage() const { return m_TimeLastSeeMessage; }
  int getCurrentCycle() const { return m_GameInfo.m_CurrentCycle; }
  PlayModeT getPlayMode() const { return m_GameInfo.m_PlayMode; }
  SideT getSide() const { return m_Side; }
  // Goals as the game state counts them by side, and by ours and theirs once our side is
  // known (UnknownIntValue before).
  int getGoalsLeft() const { return m_GameInfo.m_GoalsLeft; }
  int getGoalsRight() const { return m_GameInfo.m_GoalsRight; }
  int getGoalsUs() const { return goalsOf(true); }
  int getGoalsThem() const { return goalsOf(false); }

  // Field.
  double getGoalWidth() const { return m_FieldInfo.m_GoalWidth; }
  double getGoalHeight() const { return m_FieldInfo.m_GoalHeight; }
  double getFieldLength() const { return m_FieldInfo.m_FieldLength; }
  double getFieldWidth() const { return m_FieldInfo.m_FieldWidth; }
  Vorn::Rect getFieldRect() const;

  // Hearing.
  Time getTimeLastHearMessage() const { return m_TimeLastHearMessage; }
  HearDataT getLastHeardData() const { return m_HearData; }

  // Ball.
  Vorn::VecPosition getBallPos() const { return m_Ball.getGlobalPosition(); }
  Vorn::VecPosition getBallVelocity() const { return m_Ball.getLinearVelocity(); }
  double getBallSpeed() const;
  AngDeg getBallDirection() const;
  double getBallDistance(bool bIncludeZ) const;

  // The field lines of the last vision message, in the order seen.
  const std::vector<FieldLineT>& getFieldLines() const { return m_FieldLines; }

  // Objects of every kind.
  double getConfidence(ObjectT obj) const;
  bool isConfidenceGood(ObjectT obj) const;
  bool isConfidenceVeryGood(ObjectT obj) const;
  Time getTimeLastSeen(ObjectT obj) const;
  Vorn::VecPosition getGlobalPosition(ObjectT obj) const;
  Vorn::VecPosition getGlobalPositionFlag(ObjectT obj) const;
  Vorn::VecPosition getRelativePosition(ObjectT obj) const;
  Vorn::VecPosition getRelativePosition(Vorn::VecPosition pos) const;
  AngDeg getRelativeAngle(ObjectT obj) const;
  Vorn::VecPosition getGlobalLinearVelocity(ObjectT obj) const;
  Vorn::VecPosition getGlobalLinearAcceleration(ObjectT obj) const;
  ObjectT getOwnGoalieType() const { return OBJECT_TEAMMATE_1; }
  ObjectT getOppGoalieType() const { return OBJECT_OPPONENT_1; }
  // The objects of a set known well enough, in ascending order; dConf -1 asks for the default.
  void getListOfObjects(ObjectList& objects, const ObjectSetT& g, double dConf) const;

  // The agent's body and joints.
  AgentModelT getAgentModel() const;
  bool setAgentModel(AgentModelT am, int iRobotType = NO_ROBOT_TYPE);
  const Vorn::SceneJoint* getJoint(const std::string& strPerceptor) const;
  AngDeg getJointAngle(const std::string& strJoint) const;
  Vorn::VecPosition getGyroscope(const std::string& strName) const;
  bool getFRP(const std::string& strName, Vorn::VecPosition& center,
              Vorn::VecPosition& force) const;
  double getAgentMass() const;
  double getMass(const std::string& strName) const;
  Vorn::VecPosition getAgentPosition() const;
  Vorn::Quaternion getAgentOrientation() const;
  Vorn::VecPosition getAgentEulerAngles() const;
  Vorn::Matrix3 getAgentRotationMatrix() const;
  AngDeg getAgentAttitude() const;
  AngDeg getAgentHeading() const;
  Vorn::Quaternion getBodyOrientation() const;
  int getAgentNumber() const;
  bool setAgentNumber(const int& number);
  int getAgentRequestedNumber() const { return m_ReqNumber; }
  ObjectT getAgentObjectType() const;
  AgentFallStateT getAgentFallState();
  void setAgentStoodUp() {
    m_FallState = AS_NORMAL;
    m_TimeStoodUp = getTime();
  }

  // Teams.
  std::string getTeamName() const { return m_TeamName; }
  bool setTeamName(const std::string& name);
  std::string getOpponentTeamName() const { return m_OpponentTeamName; }

  // Formations.
  FormationT getCurrentFormation() const;
  bool setCurrentFormation(FormationT formation);
  Vorn::VecPosition getStrategicPosition(int number, FormationT formation) const;
  // Formation places and beams are in the team's own view (its goal on the negative x side);
  // positions the world model keeps are in the field's. The right team sees the field turned.
  Vorn::VecPosition fromOwnView(const Vorn::VecPosition& pos) const;

  bool canAgentBeam() const;

  // Play modes; PM_ILLEGAL asks about the current one.
  bool isKickOffUs(PlayModeT pm = PM_ILLEGAL) const;
  bool isKickOffThem(PlayModeT pm = PM_ILLEGAL) const;
  bool isKickInUs(PlayModeT pm = PM_ILLEGAL) const;
  bool isKickInThem(PlayModeT pm = PM_ILLEGAL) const;
  bool isCornerKickUs(PlayModeT pm = PM_ILLEGAL) const;
  bool isCornerKickThem(PlayModeT pm = PM_ILLEGAL) const;
  bool isGoalKickUs(PlayModeT pm = PM_ILLEGAL) const;
  bool isGoalKickThem(PlayModeT pm = PM_ILLEGAL) const;
  bool isFreeKickUs(PlayModeT pm = PM_ILLEGAL) const;
  bool isFreeKickThem(PlayModeT pm = PM_ILLEGAL) const;
  bool isOffsideUs(PlayModeT pm = PM_ILLEGAL) const;
  bool isOffsideThem(PlayModeT pm = PM_ILLEGAL) const;
  bool isBeforeKickOff(PlayModeT pm = PM_ILLEGAL) const;
  bool isBeforeKickOffUs(PlayModeT pm = PM_ILLEGAL) const;
  bool isBeforeKickOffThem(PlayModeT pm = PM_ILLEGAL) const;
  bool isDeadBallUs(PlayModeT pm = PM_ILLEGAL) const;
  bool isDeadBallThem(PlayModeT pm = PM_ILLEGAL) const;
  void updateKickOffTeamSide();

  // Localisation and globalisation, run by updateAll.
  int localize();
  int localizeWithFlags();
  // The pose by a weighted least-squares fit of everything this cycle's vision shows, carried
  // between vision cycles with the neck's turns and gravity; 0 or 1 error, like the landmarks.
  int localizeWithFit();
  void updateGlobalFromRelative();
  void updateGlobalizedObjectPosition(Object* o);
  int findOutWhoHasTalked();

private:
  WorldModel();
  ~WorldModel();
  WorldModel(const WorldModel&) = delete;
  WorldModel& operator=(const WorldModel&) = delete;
  static WorldModel* singletonOperation(bool bFree);

  // Lookups.
  Object* getObjectPtrFromType(ObjectT obj, bool bAdd);
  const Object* getObjectConstPtrFromType(ObjectT obj) const;
  bool isPlayerValid(ObjectT obj) const;
  Vorn::SceneJoint* getJointInstance(const std::string& strPerceptor);
  const PlayerList& playerList(ObjectT obj) const;
  static bool isLandmark(ObjectT obj);
  bool isSide(PlayModeT pm, PlayModeT pmLeft, PlayModeT pmRight, bool bUs) const;
  PlayModeT currentIfIllegal(PlayModeT pm) const;
  int goalsOf(bool bUs) const;

  void logWorldModel() const;
  void logScore() const;

  // Perception.
  int dispatchNode(std::string_view node);
  int parseTimeInfo(const std::string& strMsg);
  int parseGameState(const std::string& strMsg);
  int parseGameStateCompound(const std::string& strToken, int& iNumber, SideT& side, Time& gameTime,
                             PlayModeT& pm);
  int applyShirtNumber(const std::string& strMsg, int iNumber);
  int parseScore(const std::string& strToken, const std::string& strValue, int& iGoals);
  int parseGyroInfo(const std::string& strMsg);
  int parseAccelerometerInfo(const std::string& strMsg);
  int parseFRPInfo(const std::string& strMsg);
  int parseHingeJointInfo(std::string_view msg);
  // Sets a hinge joint read from a node; returns the errors it found.
  int applyHingeJoint(const std::string& name, bool bAngle, double dAngle, bool bRate,
                      double dRate);
  int parseUniversalJointInfo(const std::string& strMsg);
  int parseHearMessage(const std::string& strMsg);
  int updateFromSeeMessage(std::string_view msg);
  int parseBallInfo(std::string_view msg);
  int parseFlagInfo(std::string_view msg);
  int parsePlayerInfo(std::string_view msg);
  int parseLineInfo(std::string_view msg);
  int storeFieldLine(std::string_view msg, const Vorn::VecPosition ends[2], std::size_t uiEnds);
  int storePlayer(const std::string& strTeam, int iNumber, const Vorn::VecPosition& relPos);
  int parseAgentStructureVision(std::string_view msg);
  Vorn::VecPosition parsePolarCoordinates(std::string_view msg);
  struct SensorGrammar;
  int parseSensorNode(const std::string& strMsg, const SensorGrammar& grammar, std::string& name,
                      Vorn::VecPosition* values, bool& bComplete);
  bool splitCompound(const std::string& strToken, std::size_t uiCount, Vorn::StringList& tokens);
  static bool splitCompound(std::string_view token, std::size_t uiCount,
                            std::vector<std::string_view>& tokens);
  bool isBodyPart(std::string_view name);

  // Localisation helpers.
  bool isSeenNow(const Object* o) const;
  void extrapolate(DynamicObject* o);
  bool poseFromLandmarks(const ObjectList& flags, Vorn::Quaternion& orientation);
  void globalizeFieldLines();
  void logLocalisation(int iErrors) const;
  Vorn::Quaternion carriedTorso(const Vorn::Quaternion& neck);
  void turnWithGyroscope();
  bool ownMotionsSky(Vorn::VecPosition& sky) const;
  bool fitPose(const Vorn::Quaternion& carried, const Vorn::Quaternion& neck, CameraPoseT& pose);
  void setUpFieldSegments();

  GameInfoT m_GameInfo;
  FieldInfoT m_FieldInfo;
  HearDataT m_HearData;
  Time m_TimeLastSeeMessage = 0.0;
  Time m_TimeLastHearMessage = 0.0;
  std::string m_OpponentTeamName;
  std::string m_TeamName;
  SideT m_Side = SIDE_ILLEGAL;
  int m_ReqNumber = 0;
  AgentFallStateT m_FallState = AS_NORMAL;
  Time m_TimeStoodUp = UnknownTime;
  BallObject m_Ball;
  std::array<FlagObject, 8> m_Flags;
  PlayerList m_Teammates;
  PlayerList m_Opponents;
  std::vector<FieldLineT> m_FieldLines;
  // The last accelerometer reading and the time it came; the fit's state between cycles.
  Vorn::VecPosition m_Acceleration;
  Time m_TimeAcceleration = UnknownTime;
  // The same for the gyroscope, and the time the carried torso was last turned by it.
  Vorn::VecPosition m_TurnRate;
  Time m_TimeTurnRate = UnknownTime;
  Time m_TimeCarried = UnknownTime;
  PoseEstimator m_Estimator;
  GravityTracker m_Gravity;
  Vorn::Quaternion m_TorsoOrientation;
  bool m_TorsoKnown = false;
  bool m_FieldSegmentsSet = false;
  AgentObject* m_Agent;
  AgentSettings* AS;
  Vorn::Logger* Log;
  Formations* m_Formations;

  // Token lists reused from message to message, one per nesting level of the perception, so
  // the reader keeps its buffers instead of allocating them anew every cycle.
  Vorn::StringList m_NodeTokens, m_Compound, m_Inner;
  std::string m_NodeText;       // a node other than vision, for the readers of copies
  Vorn::ParenMatches m_Matches; // where the lists of the message being read end
  std::vector<std::string_view> m_Nodes, m_SeeTokens;
  // The See node's objects have a list of their own: sharing the short lists of the other
  // nodes would drop and grow its long strings every cycle.
  // Views into the message, for the many small nodes of a vision message.
  std::vector<std::string_view> m_PlayerTokens, m_PartTokens, m_PolarTokens, m_ObjectTokens;
  std::vector<std::string_view> m_JointTokens, m_JointCompound;
  std::string m_JointName;
  // The robot's parts that other players were seen with: a handful, asked for many times a
  // cycle. Emptied with each new robot model.
  std::vector<std::string> m_KnownParts;
};

#endif
