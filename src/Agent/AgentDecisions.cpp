#include "Agent.h"
#include "logger/Logger.h"
#include "math/MathHelpers.h"
#include "soccer/AgentSettings.h"
#include "world/AgentObject.h"
#include "world/WorldModel.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

using Vorn::VecPosition;

namespace {
// A field player further than this from its place is beamed there before kick-off...
constexpr double BeamDistance = 1;
// ...but only once the simulation has run this long.
constexpr Time BeamNotBefore = 4;
// The goalkeeper holds its stance this long after its first cycle before kick-off.
constexpr Time StanceTime = 2;
constexpr double CloseBall = 1.5;
// After this long with close balls the goalkeeper throws itself to its left side.
constexpr Time DiveAfter = 13;
constexpr double DefaultGain = -1;
// The ball play takes the ball as known this long after it was last seen: it lies still unless
// kicked, and the head's sweep brings it back into view about once a second.
constexpr Time BallMemory = 3;
// Looking at the ball: the head pitched towards it within the neck's stop (the camera is about
// this high when walking), and turned only when the ball lies outside a cone ahead that the
// camera's 120 degree view covers anyway. Turning the head quickly while walking swung the
// torso about its vertical axis by up to 30 degrees on the real server, and the robot fell; so
// the head turns slowly too.
constexpr double CameraHeight = 0.45;
constexpr AngDeg LookAheadCone = 45;
constexpr AngDeg NeckTurnRange = 90;
constexpr AngDeg NeckPitchDown = -45;
// Teammates seen within this long count where they were seen.
constexpr Time TeammateMemory = 2;
constexpr double HeadGain = 3;   // deg/s for each degree off
constexpr double HeadSpeed = 60; // deg/s

// Before it has seen enough landmarks or been beamed, the agent does not know where it
// stands: its position then reads (0, 0, 0), which must not pass for "already in place".
bool knowsItsPlace() {
  return AgentObject::getSingleton()->getTimeLastGlobalPosition() != UnknownTime;
}

// The distance from the agent to a place of its team's own view (a formation place): 3D, or on
// the ground; unknown counts as far away.
double distanceTo(const WorldModel* wm, const VecPosition& place, bool bOnGround) {
  if (!knowsItsPlace())
    return std::numeric_limits<double>::infinity();
  const VecPosition pos = wm->getAgentPosition();
  const VecPosition onField = wm->fromOwnView(place);
  return bOnGround ? pos.getDistanceOnPlane(onField) : pos.getDistanceTo(onField);
}
} // namespace

void Agent::makeDecision() {
  const int iNumber = WM->getAgentNumber();
  if (iNumber != -1 && !m_Joined) {
    // The team scripts wait for this line before they start the next player.
    m_Joined = true;
    Log->log(6, "Agent joined team %s as number %d", WM->getTeamName().c_str(), iNumber);
  }
  if (iNumber == -1)
    join();
  else if (iNumber == 1)
    makeGoalieDecision();
  else if (WM->isBeforeKickOff())
    startGame();
  else if (WM->isCornerKickThem() || WM->isCornerKickUs())
    takeCorner();
  else if (WM->isKickInUs() || WM->isKickInThem())
    throwIn();
  else if (WM->isGoalKickThem() || WM->isGoalKickUs())
    playOnGoalKick();
  else if (WM->isDeadBallUs() || WM->isDeadBallThem())
    takeFreeKick();
  else
    play();
}

void Agent::join() {
  if (m_JoinFailed)
    return; // said once; the run ends with the next message
  switch (m_JoinWatch.next(WM->getTime())) {
  case JoinWatch::Step::SendInit:
    sendPlayerInformation();
    break;
  case JoinWatch::Step::Wait:
    break;
  case JoinWatch::Step::GiveUp: {
    const int iAsked = WM->getAgentRequestedNumber();
    std::cerr << "(Agent::join) Team " << WM->getTeamName() << " got no shirt number for "
              << (iAsked > 0 ? "number " + std::to_string(iAsked) : std::string("any number"))
              << " after " << m_JoinWatch.tries()
              << " tries: the team may be full, the number taken, or the team may have too many "
                 "robots of this type"
              << std::endl;
    m_JoinFailed = true;
    m_Terminate = true;
    break;
  }
  }
}

void Agent::startGame() {
  // The side that kicks off takes the formation named defensive, the other the offensive one.
  if (WM->isBeforeKickOffUs() && WM->getCurrentFormation() != FT_INITIAL_DEFENSIVE)
    WM->setCurrentFormation(FT_INITIAL_DEFENSIVE);
  else if (WM->isBeforeKickOffThem() && WM->getCurrentFormation() != FT_INITIAL_OFFENSIVE)
    WM->setCurrentFormation(FT_INITIAL_OFFENSIVE);
  const VecPosition place = WM->getStrategicPosition(-1, FT_ILLEGAL);
  if (distanceTo(WM, place, false) > BeamDistance && WM->getTime() > BeamNotBefore)
    moveToStrategicPosition(0);
}

// Dead-ball situations: the field players leave them to the others.
void Agent::takeCorner() {}
void Agent::throwIn() {}
void Agent::playOnGoalKick() {}
void Agent::takeFreeKick() {}

// The ball play drives the legs with our own motions only; without them the field player only
// looks for the ball, as it does without the setting.
void Agent::play() {
  if (AS->playsBall() && usesOwnMotions()) {
    decideBallAction();
    return;
  }
  if (AS->hasWalkTrial())
    walkTrial();
  searchBall();
}

void Agent::decideBallAction() {
  const BallPlayViewT view = ballPlayView();
  const BallPlayActionT action = m_BallPlay.decide(view);
  logBallPlay(view, action);
  if (action.head == HEAD_BALL)
    lookAtBall(view);
  else if (action.head == HEAD_SWEEP)
    searchBall();
  else
    holdHead();
  switch (action.what) {
  case PLAY_GET_UP:
    // A kick cut short by a fall starts from its beginning next time.
    m_KickStart = true;
    Stand();
    break;
  case PLAY_KICK:
    if (kickOwn(m_KickStart)) {
      m_KickStart = true;
      m_BallPlay.kickEnded(WM->getTime());
    }
    break;
  case PLAY_HOLD:
    break;
  case PLAY_WALK:
    if (m_BallPlay.motionRestarts())
      restartOwnWalk();
    walkOwn(action.walk);
    break;
  }
}

// Each cycle's decision at level 7, to be laid beside the truth of a trial.
void Agent::logBallPlay(const BallPlayViewT& view, const BallPlayActionT& action) const {
  if (!Log->isInLogLevel(7))
    return;
  const VecPosition ball = BallPlay::ballOnBody(view);
  Log->log(7,
           "(ballplay (time %.2f) (phase %d) (pose %d) (ball %d %.3f %.3f) (self %.2f %.2f %.1f) "
           "(walk %.2f %.2f %.1f))",
           view.now, static_cast<int>(m_BallPlay.phase()), view.poseKnown ? 1 : 0,
           view.ballKnown ? 1 : 0, ball.getX(), ball.getY(), view.self.getX(), view.self.getY(),
           view.heading, action.walk.forward, action.walk.left, action.walk.turn);
}

// The server keeps a joint turning at the last speed it was given: a still head is told so.
void Agent::holdHead() { restJoints({MOVER_HEAD_SIDE, MOVER_HEAD_UP}); }

BallPlayViewT Agent::ballPlayView() {
  BallPlayViewT view;
  view.now = WM->getTime();
  view.fallen = WM->getAgentFallState() != AS_NORMAL;
  view.poseKnown = knowsItsPlace();
  view.self = WM->getAgentPosition();
  view.heading = (WM->getBodyOrientation() * VecPosition(1, 0, 0)).getDirection();
  const Time seen = WM->getTimeLastSeen(OBJECT_BALL);
  view.ballKnown = seen >= 0 && view.now - seen < BallMemory;
  view.ball = WM->getGlobalPosition(OBJECT_BALL);
  view.goal = WM->fromOwnView(VecPosition(WM->getFieldLength() / 2, 0, 0));
  view.teammates = teammatesSeen(view.now);
  return view;
}

std::vector<VecPosition> Agent::teammatesSeen(Time now) const {
  ObjectList mates;
  WM->getListOfObjects(mates, OBJECT_SET_TEAMMATES_NO_GOALIE, 0.0);
  std::vector<VecPosition> places;
  for (ObjectT mate : mates) {
    const Time seen = WM->getTimeLastSeen(mate);
    if (mate != WM->getAgentObjectType() && seen >= 0 && now - seen <= TeammateMemory)
      places.push_back(WM->getGlobalPosition(mate));
  }
  return places;
}

void Agent::lookAtBall(const BallPlayViewT& view) {
  const VecPosition ball = BallPlay::ballOnBody(view);
  const AngDeg dir = ball.getDirection();
  const AngDeg pan = std::fabs(dir) < LookAheadCone ? 0 : dir;
  const AngDeg tilt = -Vorn::Rad2Deg(std::atan2(CameraHeight, ball.getMagnitude()));
  turnHeadTo(MOVER_HEAD_SIDE, std::clamp(pan, -NeckTurnRange, NeckTurnRange));
  turnHeadTo(MOVER_HEAD_UP, std::max(NeckPitchDown, tilt));
}

void Agent::turnHeadTo(JointMoverT mover, AngDeg target) {
  const char* strJoint = getJointMoverInfo(mover).perceptor;
  const double dSpeed = HeadGain * (target - WM->getJointAngle(strJoint));
  adjustJoint(strJoint, std::clamp(dSpeed, -HeadSpeed, HeadSpeed), 0);
}

// Walks as the settings' trial asks from the first cycle of play, then stops: our own engine
// closes its feet and stands; the timed gaits are simply no longer called.
void Agent::walkTrial() {
  if (m_TrialStart == UnknownTime)
    m_TrialStart = WM->getTime();
  const bool bWalking = WM->getTime() - m_TrialStart < AS->getWalkTrialSeconds();
  const AngDeg turn = AS->getWalkTrialTurn();
  if (usesOwnMotions()) {
    const WalkCommandT walk{AS->getWalkTrialForward(), AS->getWalkTrialLeft(), turn};
    walkOwn(bWalking ? walk : WalkCommandT{});
    return;
  }
  if (!bWalking)
    return;
  // Each turning step begins with its preparation pose, as when turning to the ball.
  if (turn > 0)
    m_TrialStartFlag = turnToLeftHeuristic(turn, m_TrialStartFlag) || m_TrialStartFlag;
  else if (turn < 0)
    m_TrialStartFlag = turnToRightHeuristic(turn, m_TrialStartFlag) || m_TrialStartFlag;
  else
    walkStraight(m_TrialStartFlag);
}

void Agent::makeGoalieDecision() {
  // Set once per run: the first cycle before kick-off, the first close ball, and the start
  // flag of the dive, which plays once.
  static Time t_s = UnknownTime;
  static Time t_s1 = UnknownTime;
  static bool b = true;

  if (WM->getPlayMode() == PM_BEFORE_KICK_OFF) {
    const VecPosition place = WM->getStrategicPosition(-1, FT_ILLEGAL);
    if (t_s == UnknownTime)
      t_s = WM->getTime();
    if (distanceTo(WM, place, true) > BeamDistance) {
      beam(place.getX(), place.getY(), 0);
    } else if (WM->getTime() - t_s < StanceTime) {
      arm_l(-90, DefaultGain);
      arm_r(-90, DefaultGain);
      hip_l(10, DefaultGain);
      hip_r(10, DefaultGain);
      knee_l(-20, DefaultGain);
      knee_r(-20, DefaultGain);
      ankle_l(10, DefaultGain);
      ankle_r(10, DefaultGain);
    }
  }
  if (WM->getRelativePosition(OBJECT_BALL).getMagnitude() >= CloseBall)
    return;
  ankle_side_l(-80, DefaultGain);
  ankle_side_r(80, DefaultGain);
  if (t_s1 == UnknownTime)
    t_s1 = WM->getTime();
  if (WM->getTime() - t_s1 > DiveAfter) {
    std::cout << "rand is false" << std::endl;
    StandUpsideL(b);
  }
}
