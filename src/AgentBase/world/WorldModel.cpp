/*
 * Answers questions about the field, the ball, the players, the landmarks and the robot's own body
 * from one shared object, and keeps the fall state, team name and side that go with them. Most
 * object queries turn an object type into a pointer through getObjectConstPtrFromType and then
 * read the object; a missing object comes back as a null pointer, which the callers turn into an
 * unknown or neutral value. The robot itself is a separate object, m_Agent, picked out of the
 * teammates by its shirt number, so a change of that number changes what every lookup by type
 * returns. Body, joint and sensor queries are passed on to m_Agent, formation queries to the
 * formations singleton.
 */
#include "world/WorldModel.h"

#include "formations/Formations.h"
#include "logger/Logger.h"
#include "logger/SingletonOperation.h"
#include "scene/SceneGraph.h"
#include "scene/SceneJoint.h"
#include "soccer/AgentSettings.h"
#include "world/AgentObject.h"

#include <iostream>

using Vorn::Quaternion;
using Vorn::VecPosition;

WorldModel* WorldModel::getSingleton() { return singletonOperation(false); }

void WorldModel::freeSingleton() { singletonOperation(true); }

// The pointer is a static of this one function, so that getting and freeing the instance work on
// the same variable.
WorldModel* WorldModel::singletonOperation(bool bFree) {
  static WorldModel* instance = nullptr;
  return Vorn::SingletonOperation(
      instance, bFree, "WorldModel", [] { return new WorldModel(); },
      [](WorldModel* p) { delete p; });
}

WorldModel::WorldModel()
    : m_Agent(AgentObject::getSingleton()), AS(AgentSettings::getSingleton()),
      Log(Vorn::Logger::getSingleton()), m_Formations(Formations::getSingleton()) {
  // These are copies taken once at construction. Flag and strategic positions use the copies while
  // getFieldRect asks the settings again, so settings changed later would reach only the latter.
  m_FieldInfo.m_GoalWidth = AS->getGoalWidth();
  m_FieldInfo.m_GoalHeight = AS->getGoalHeight();
  m_FieldInfo.m_FieldLength = AS->getFieldLength();
  m_FieldInfo.m_FieldWidth = AS->getFieldWidth();
  m_Ball.setMass(0.026);
  m_Ball.setRadius(0.042);
  // Flag i gets the type OBJECT_FLAG_GLT + i, the reverse of the index obj - OBJECT_FLAG_GLT used
  // in the lookups. The flag types must therefore stay consecutive and in this order.
  for (std::size_t i = 0; i < m_Flags.size(); ++i)
    m_Flags[i].setID(static_cast<ObjectT>(OBJECT_FLAG_GLT + i));
  m_Agent->setNumber(-1);
}

// The agent object is a singleton that this class also frees; the settings, logger and formations
// singletons are used but not freed here.
WorldModel::~WorldModel() {
  m_Teammates.clear();
  m_Opponents.clear();
  AgentObject::freeSingleton();
}

// The number is only stored as the requested one. The agent's own number stays at the
// constructor's -1 until setAgentNumber or the agent object changes it.
void WorldModel::initWorldModel(std::string strTeam, int iNumber) {
  WorldModel* wm = getSingleton();
  wm->setTeamName(strTeam);
  wm->m_ReqNumber = iNumber;
}

// ---- field and ball

Vorn::Rect WorldModel::getFieldRect() const {
  const double dLength = AS->getFieldLength();
  const double dWidth = AS->getFieldWidth();
  // The origin is the centre of the field: a 30 by 20 field gives the corners (-15, -10) and (15,
  // 10).
  return Vorn::Rect(VecPosition(-dLength / 2, -dWidth / 2, 0),
                    VecPosition(dLength / 2, dWidth / 2, 0));
}

double WorldModel::getBallSpeed() const { return getBallVelocity().getMagnitude(); }

AngDeg WorldModel::getBallDirection() const { return getBallVelocity().getDirection(); }

double WorldModel::getBallDistance(bool bIncludeZ) const {
  VecPosition agent = getAgentPosition();
  VecPosition ball = getBallPos();
  if (!bIncludeZ) {
    agent.setZ(0);
    ball.setZ(0);
  }
  return agent.getDistanceTo(ball);
}

// ---- objects

bool WorldModel::isLandmark(ObjectT obj) {
  return obj >= OBJECT_FLAG_GLT && obj <= OBJECT_FLAG_CRB;
}

// Any type that is not a teammate gets the opponents' list, so callers must make sure first that
// the type is a player or check the index as isPlayerValid does.
const PlayerList& WorldModel::playerList(ObjectT obj) const {
  return SoccerTypes::isTeammate(obj) ? m_Teammates : m_Opponents;
}

bool WorldModel::isPlayerValid(ObjectT obj) const {
  const int iIndex = SoccerTypes::getIndex(obj);
  return iIndex >= 0 && static_cast<std::size_t>(iIndex) < playerList(obj).size();
}

// Finds the object to be updated; with bAdd a missing player is created. Null means an unknown
// type, or a player without a slot when bAdd is false.
Object* WorldModel::getObjectPtrFromType(ObjectT obj, bool bAdd) {
  // Only real landmarks index the landmark array: an own type made from a number that is no
  // shirt number (0 gives OBJECT_FLAG_UNKNOWN) must not reach past it.
  if (isLandmark(obj))
    return &m_Flags[obj - OBJECT_FLAG_GLT];
  if (obj == OBJECT_BALL)
    return &m_Ball;
  if (!SoccerTypes::isKnownPlayer(obj)) {
    std::cerr << "(WorldModel::getPlayerPtrFromType) Unknown player type: " << obj << std::endl;
    return nullptr;
  }
  // Must come before the list lookup. The teammates' list may hold a filler slot under the agent's
  // own number, and updates for the agent must go to m_Agent instead.
  if (obj == getAgentObjectType())
    return m_Agent;
  const bool bTeammate = SoccerTypes::isTeammate(obj);
  PlayerList& players = bTeammate ? m_Teammates : m_Opponents;
  const std::size_t uiIndex = static_cast<std::size_t>(SoccerTypes::getIndex(obj));
  if (uiIndex >= players.size() && !bAdd)
    return nullptr;
  // A player's index follows from the shirt number, so the list may have no gaps: asking for
  // teammate 4 in an empty list creates numbers 1, 2, 3 and 4. Each player is a heap object of its
  // own, so pointers handed out earlier stay valid when the list grows.
  while (players.size() <= uiIndex) {
    auto player = std::make_unique<PlayerObject>();
    const int iNumber = static_cast<int>(players.size()) + 1;
    player->setNumber(iNumber);
    // Own players are marked left and opponents right whatever m_Side says, because here the side
    // tells the team and not the half the server assigned.
    player->setTeamSide(bTeammate ? SIDE_LEFT : SIDE_RIGHT);
    players.push_back(std::move(player));
    Log->log(3,
             bTeammate
                 ? "(WorldModel::getPlayerPtrFromType) Added teammate #%d to existing teammates"
                 : "(WorldModel::getPlayerPtrFromType) Adding opponent #%d to existing opponents",
             iNumber);
  }
  return players[uiIndex].get();
}

const Object* WorldModel::getObjectConstPtrFromType(ObjectT obj) const {
  if (obj == OBJECT_ILLEGAL)
    return nullptr;
  // The goalie types stand for shirt number 1 and are resolved before the agent check, so an agent
  // wearing number 1 is found as its team's goalie too.
  if (obj == OBJECT_TEAMMATE_GOALIE)
    obj = OBJECT_TEAMMATE_1;
  else if (obj == OBJECT_OPPONENT_GOALIE)
    obj = OBJECT_OPPONENT_1;
  if (SoccerTypes::isKnownPlayer(obj)) {
    if (obj == getAgentObjectType())
      return m_Agent;
    const PlayerList& players = playerList(obj);
    const int iIndex = SoccerTypes::getIndex(obj);
    // The cast also catches a negative index, which turns into a huge value and fails the
    // comparison.
    if (static_cast<std::size_t>(iIndex) < players.size())
      return players[iIndex].get();
    std::cerr << (SoccerTypes::isTeammate(obj)
                      ? "(WorldModel::getObjectConstPtrFromType) Teammate index out of bounds: "
                      : "(WorldModel::getObjectConstPtrFromType) Opponent index out of bounds: ")
              << iIndex << "(" << players.size() << ")" << std::endl;
    return nullptr;
  }
  if (isLandmark(obj))
    return &m_Flags[obj - OBJECT_FLAG_GLT];
  if (obj == OBJECT_BALL)
    return &m_Ball;
  std::cerr << "(WorldModel::getObjectConstPtrFromType) Unknown object" << std::endl;
  return nullptr;
}

// A missing object gives -1, which lies below any threshold from 0 up, so the two checks below
// answer false for it.
double WorldModel::getConfidence(ObjectT obj) const {
  const Object* o = getObjectConstPtrFromType(obj);
  return o == nullptr ? -1.0 : o->getConfidence(getTime());
}

bool WorldModel::isConfidenceGood(ObjectT obj) const {
  return getConfidence(obj) >= AS->getPlayerConfThr();
}

bool WorldModel::isConfidenceVeryGood(ObjectT obj) const {
  return getConfidence(obj) >= AS->getPlayerHighConfThr();
}

Time WorldModel::getTimeLastSeen(ObjectT obj) const {
  const Object* o = getObjectConstPtrFromType(obj);
  return o == nullptr ? UnknownTime : o->getTimeLastSeen();
}

VecPosition WorldModel::getGlobalPosition(ObjectT obj) const {
  // Landmarks have fixed places computed from the field's measures, so what was seen of them plays
  // no part here.
  if (isLandmark(obj))
    return getGlobalPositionFlag(obj);
  const Object* o = getObjectConstPtrFromType(obj);
  return o == nullptr ? Vorn::UnknownPosition : o->getGlobalPosition();
}

// x runs along the field's length and y across it, from the centre. The goal flags stand at half
// the goal width and at flag height, the corner flags on the ground: with length 30 and goal width
// 2.1, OBJECT_FLAG_GRT is at (15, 1.05, H).
VecPosition WorldModel::getGlobalPositionFlag(ObjectT obj) const {
  const double L = m_FieldInfo.m_FieldLength / 2;
  const double W = m_FieldInfo.m_FieldWidth / 2;
  const double G = m_FieldInfo.m_GoalWidth / 2;
  const double H = AS->getFlagHeight();
  switch (obj) {
  case OBJECT_FLAG_GLT:
    return VecPosition(-L, G, H);
  case OBJECT_FLAG_GLB:
    return VecPosition(-L, -G, H);
  case OBJECT_FLAG_GRT:
    return VecPosition(L, G, H);
  case OBJECT_FLAG_GRB:
    return VecPosition(L, -G, H);
  case OBJECT_FLAG_CLT:
    return VecPosition(-L, W, 0);
  case OBJECT_FLAG_CLB:
    return VecPosition(-L, -W, 0);
  case OBJECT_FLAG_CRT:
    return VecPosition(L, W, 0);
  case OBJECT_FLAG_CRB:
    return VecPosition(L, -W, 0);
  default:
    return Vorn::UnknownPosition;
  }
}

VecPosition WorldModel::getRelativePosition(ObjectT obj) const {
  const Object* o = getObjectConstPtrFromType(obj);
  // An object never seen has no relative position: its initial (0, 0, 0) would put it at
  // the agent's eyes.
  if (o == nullptr || o->getTimeLastSeen() == -1.0)
    return Vorn::UnknownPosition;
  return o->getRelativePosition();
}

VecPosition WorldModel::getRelativePosition(VecPosition pos) const {
  // The shift comes first and the inverse turn second, since the orientation turns the agent's
  // axes into field axes. For an agent at (2, 1, 0) turned 90 degrees to the left, the point (2,
  // 3, 0) differs by (0, 2, 0) and becomes (2, 0, 0).
  return getAgentOrientation().getInverse() * (pos - getAgentPosition());
}

AngDeg WorldModel::getRelativeAngle(ObjectT obj) const {
  const VecPosition rel = getRelativePosition(obj);
  return rel == Vorn::UnknownPosition ? UnknownAngleValue : rel.getTheta();
}

// Landmarks, missing objects and objects that are not dynamic all give zero, so a zero here does
// not prove that the object was seen standing still.
VecPosition WorldModel::getGlobalLinearVelocity(ObjectT obj) const {
  const Object* object = isLandmark(obj) ? nullptr : getObjectConstPtrFromType(obj);
  const DynamicObject* o = object != nullptr ? object->asDynamic() : nullptr;
  return o == nullptr ? VecPosition(0, 0, 0) : o->getLinearVelocity();
}

VecPosition WorldModel::getGlobalLinearAcceleration(ObjectT obj) const {
  if (isLandmark(obj))
    return VecPosition(0, 0, 0);
  // The agent is answered before the general case, whose sum at the end would count its
  // acceleration twice.
  if (obj == getAgentObjectType())
    return m_Agent->getLinearAcceleration();
  if (obj != OBJECT_BALL && !SoccerTypes::isKnownPlayer(obj))
    return Vorn::UnknownPosition;
  // A player whose list slot does not exist has no acceleration to report.
  if (obj != OBJECT_BALL && !isPlayerValid(obj))
    return Vorn::UnknownPosition;
  // The stored acceleration of another object is treated as relative to the agent, so the agent's
  // own is added to get the field's view.
  const Object* object = getObjectConstPtrFromType(obj);
  const DynamicObject* o = object != nullptr ? object->asDynamic() : nullptr;
  if (o == nullptr)
    return Vorn::UnknownPosition;
  return o->getLinearAcceleration() + m_Agent->getLinearAcceleration();
}

void WorldModel::getListOfObjects(ObjectList& objects, const ObjectSetT& g, double dConf) const {
  objects.clear();
  // -1 asks for the default threshold: 0 for the set of flags, the settings' player threshold for
  // any other set.
  if (dConf == -1.0)
    dConf = g == OBJECT_SET_FLAGS ? 0.0 : AS->getPlayerConfThr();
  for (int i = 0; i < MAX_OBJECTS; ++i) {
    const ObjectT obj = static_cast<ObjectT>(i);
    if (!SoccerTypes::isInSet(obj, g, getOwnGoalieType()))
      continue;
    // Skipping players without a slot here keeps the lookup below from writing an error for each
    // of them in every call.
    if (SoccerTypes::isKnownPlayer(obj) && !isPlayerValid(obj))
      continue;
    const Object* o = getObjectConstPtrFromType(obj);
    if (o == nullptr)
      continue;
    // An object from the latest vision message is listed even if its confidence is below the
    // threshold.
    if (o->getConfidence(getTime()) >= dConf || o->getTimeLastSeen() == m_TimeLastSeeMessage)
      objects.push_back(obj);
  }
}

// ---- the agent's body

AgentModelT WorldModel::getAgentModel() const { return m_Agent->getAgentModel(); }

bool WorldModel::setAgentModel(AgentModelT am, int iRobotType) {
  // Cleared before the switch and whatever its result, so that entries gathered for the previous
  // body do not carry over to the new one.
  m_KnownParts.clear();
  return m_Agent->setAgentModel(am, iRobotType);
}

const Vorn::SceneJoint* WorldModel::getJoint(const std::string& strPerceptor) const {
  return m_Agent->getJointConstInstance(strPerceptor);
}

Vorn::SceneJoint* WorldModel::getJointInstance(const std::string& strPerceptor) {
  return m_Agent->getJointInstance(strPerceptor);
}

// Reads the joint's first axis, index 0. The answer 0.0 also stands for a missing scene or joint,
// so callers cannot tell that from a joint at zero.
AngDeg WorldModel::getJointAngle(const std::string& strJoint) const {
  // Silent: the joint movers ask every cycle, and a model without the joint is no error there.
  const Vorn::SceneGraph* scene = m_Agent->getSceneGraph();
  const Vorn::SceneJoint* joint = scene != nullptr ? scene->getJointInstance(strJoint) : nullptr;
  return joint == nullptr ? 0.0 : joint->getCurrentAngle(0);
}

VecPosition WorldModel::getGyroscope(const std::string& strName) const {
  return m_Agent->getGyroRate(strName);
}

bool WorldModel::getFRP(const std::string& strName, VecPosition& center, VecPosition& force) const {
  return m_Agent->getFRPValue(strName, center, force);
}

double WorldModel::getAgentMass() const { return m_Agent->getTotalMass(); }

double WorldModel::getMass(const std::string& strName) const {
  return m_Agent->getNodeMass(strName, false);
}

VecPosition WorldModel::getAgentPosition() const { return m_Agent->getGlobalPosition(); }

Quaternion WorldModel::getAgentOrientation() const { return m_Agent->getOrientation(); }

VecPosition WorldModel::getAgentEulerAngles() const {
  return getAgentOrientation().toEulerAngles();
}

Vorn::Matrix3 WorldModel::getAgentRotationMatrix() const {
  return getAgentOrientation().toMatrix3();
}

AngDeg WorldModel::getAgentAttitude() const { return getAgentOrientation().getXAxis().getTheta(); }

AngDeg WorldModel::getAgentHeading() const { return getAgentOrientation().getZAxis().getPhi(); }

Quaternion WorldModel::getBodyOrientation() const { return m_Agent->getBodyOrientation(); }

int WorldModel::getAgentNumber() const { return m_Agent->getNumber(); }

bool WorldModel::setAgentNumber(const int& number) { return m_Agent->setNumber(number); }

// Shirt number 1 gives OBJECT_TEAMMATE_1 and each higher number the next type. A number taking the
// sum out of the range from ball to illegal gives OBJECT_ILLEGAL, which getObjectConstPtrFromType
// answers with null and no message.
ObjectT WorldModel::getAgentObjectType() const {
  // Computed in a wider type: a number no shirt carries must not overflow the arithmetic.
  const long long llType = static_cast<long long>(OBJECT_TEAMMATE_1) - 1 + getAgentNumber();
  if (llType < OBJECT_BALL || llType > OBJECT_ILLEGAL)
    return OBJECT_ILLEGAL;
  return static_cast<ObjectT>(llType);
}

namespace {

// The side a torso lies on, from the sky's direction in the torso's own axes (x ahead, y to
// the left); normal when it is not clearly down on one side.
AgentFallStateT lyingSide(const VecPosition& sky) {
  // The sky direction has length 1, so 0.6 means a tilt of about 53 degrees; a robot leaning less
  // counts as upright.
  if (sky.getZ() > 0.6)
    return AS_NORMAL;
  // With the sky ahead of the chest the robot lies on its back. Front and back are tested before
  // the sides, so they win for a robot lying exactly between two directions, where both parts are
  // about 0.707.
  if (sky.getX() > 0.7)
    return AS_FALLEN_BACK;
  if (sky.getX() < -0.7)
    return AS_FALLEN_FRONT;
  // The sky on the left means that the right side is on the ground.
  if (sky.getY() > 0.7)
    return AS_FALLEN_RIGHT;
  if (sky.getY() < -0.7)
    return AS_FALLEN_LEFT;
  return AS_NORMAL;
}

const char* fellText(AgentFallStateT state) {
  switch (state) {
  case AS_FALLEN_BACK:
    return "Agent fell back";
  case AS_FALLEN_FRONT:
    return "Agent fell front";
  case AS_FALLEN_RIGHT:
    return "Agent fell right";
  default:
    return "Agent fell left";
  }
}

} // namespace

AgentFallStateT WorldModel::getAgentFallState() {
  // A detected fall is kept and returned until something else resets m_FallState, so the result
  // does not flicker while the robot moves on the ground, and the fall is logged once.
  if (m_FallState != AS_NORMAL)
    return m_FallState;
  const Quaternion body = getBodyOrientation();
  const VecPosition x = body * VecPosition(1, 0, 0);
  const VecPosition y = body * VecPosition(0, 1, 0);
  const VecPosition z = body * VecPosition(0, 0, 1);
  std::cout << y << std::endl;
  // The heights of the three body axes together are the field's up direction in body axes. For a
  // robot on its back the x axis points up, which gives (1, 0, 0) and AS_FALLEN_BACK.
  VecPosition sky(x.getZ(), y.getZ(), z.getZ());
  // When neither source can be used the state is still AS_NORMAL at this point, so no fall is
  // reported and the next call tries again.
  if (AS->hasOwnMotions() && !ownMotionsSky(sky))
    return m_FallState;
  m_FallState = lyingSide(sky);
  if (m_FallState != AS_NORMAL)
    Log->log(10, "%s", fellText(m_FallState));
  return m_FallState;
}

// With our own get-ups the accelerometer, when it tells the tilt, decides: a robot that fell
// where it sees too little to know its orientation, and still shakes, is known to lie at once.
// Otherwise the orientation does, unless it was last seen before the robot last stood up: the
// pose it lay in would send the risen robot down again.
bool WorldModel::ownMotionsSky(VecPosition& sky) const {
  // The order matters: the accelerometer is asked first and may replace the sky passed in. Failing
  // that, an orientation last fixed at 38.5 is refused if the robot stood up at 40.0, while one
  // from 40.2 is accepted.
  return m_Gravity.roughUp(sky) || m_Agent->getTimeLastGlobalPosition() >= m_TimeStoodUp;
}

// ---- score

int WorldModel::goalsOf(bool bUs) const {
  if (m_Side != SIDE_LEFT && m_Side != SIDE_RIGHT)
    return UnknownIntValue;
  // Comparing the two truths covers all four cases: playing on the right, our goals are the right
  // ones (false == true is false) and theirs the left ones (false == false is true).
  return (m_Side == SIDE_LEFT) == bUs ? getGoalsLeft() : getGoalsRight();
}

// ---- teams, formations, beaming

bool WorldModel::setTeamName(const std::string& name) {
  // The first name that is not empty stays; later calls change nothing and return false.
  if (!m_TeamName.empty())
    return false;
  m_TeamName = name;
  return true;
}

FormationT WorldModel::getCurrentFormation() const { return m_Formations->getFormation(); }

bool WorldModel::setCurrentFormation(FormationT formation) {
  m_Formations->setFormation(formation);
  return true;
}

VecPosition WorldModel::getStrategicPosition(int number, FormationT formation) const {
  // -1 and FT_ILLEGAL stand for the agent itself and the formation in use. Shirt numbers start at
  // 1 and formation roles at 0, hence number - 1 below.
  if (number == -1)
    number = getAgentNumber();
  if (formation == FT_ILLEGAL)
    formation = getCurrentFormation();
  const double L = m_FieldInfo.m_FieldLength;
  const double W = m_FieldInfo.m_FieldWidth;
  return m_Formations->getStrategicPosition(number - 1, getBallPos(), L, L, W, 0.8, formation);
}

VecPosition WorldModel::fromOwnView(const VecPosition& pos) const {
  if (m_Side != SIDE_RIGHT)
    return pos;
  // A half turn about the vertical axis: (3, -2, 0.5) becomes (-3, 2, 0.5). Applied twice it gives
  // the point back, so it converts in both directions. An unknown side is treated like the left
  // one.
  return VecPosition(-pos.getX(), -pos.getY(), pos.getZ());
}

bool WorldModel::canAgentBeam() const {
  return getAgentModel() != MODEL_LEGGEDSPHERE && getPlayMode() == PM_BEFORE_KICK_OFF;
}

// ---- the level-4 dump

void WorldModel::logWorldModel() const {
  // Checked first because the dump copies the joint list and builds many strings, which would be
  // wasted when level 4 is off.
  if (!Log->isInLogLevel(4))
    return;
  Log->log(4, "(Time %2.2f %2.2f)", getTime(), getGameTime());
  const VecPosition ball = getBallPos();
  Log->log(4, "(ball %2.2f %2.2f %2.2f)", ball.getX(), ball.getY(), ball.getZ());
  Log->log(4, "(agent (pos %s) (dir %s) )", getAgentPosition().str().c_str(),
           getAgentOrientation().str().c_str());
  std::vector<Vorn::SceneJoint*> joints;
  m_Agent->copyJoints(joints);
  for (const Vorn::SceneJoint* joint : joints)
    Log->log(4, "%s", joint->str().c_str());
  logScore();
  Log->log(4, "%s\n", std::string(59, '_').c_str());
}

// Ours and theirs once the side is known; until then by side, as the game state gives them.
void WorldModel::logScore() const {
  if (m_Side == SIDE_ILLEGAL)
    Log->log(4, "(score (left %d) (right %d))", getGoalsLeft(), getGoalsRight());
  else
    Log->log(4, "(score (us %d) (them %d))", getGoalsUs(), getGoalsThem());
}
