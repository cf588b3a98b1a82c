#include "skills/OwnWalk.h"

#include "acting/JointMover.h"
#include "skills/BasicAgent.h"
#include "world/AgentObject.h"
#include "world/WorldModel.h"

#include <algorithm>
#include <iostream>

namespace {
// The movers of each leg in the chain order of the leg kinematics.
constexpr JointMoverT LegMovers[2][LegJointCount] = {
    {MOVER_HIP_ROTATE_L, MOVER_HIP_SIDE_L, MOVER_HIP_L, MOVER_KNEE_L, MOVER_ANKLE_L,
     MOVER_ANKLE_SIDE_L},
    {MOVER_HIP_ROTATE_R, MOVER_HIP_SIDE_R, MOVER_HIP_R, MOVER_KNEE_R, MOVER_ANKLE_R,
     MOVER_ANKLE_SIDE_R}};
constexpr int AnklePitch = 4;
constexpr int AnkleRoll = 5;
// The torso's gyroscope in every model of the robot.
const char* const Gyro = "torso";
// A pose older than this (seconds) no longer tells where the robot faces.
constexpr Time FreshPose = 0.2;
} // namespace

bool OwnWalk::load(const std::string& strWalkFile) {
  m_Engine.reset();
  const Vorn::SceneGraph* graph = AgentObject::getSingleton()->getSceneGraph();
  if (graph == nullptr) {
    std::cerr << "(OwnWalk::load) No robot model loaded" << std::endl;
    return false;
  }
  if (!m_Params.loadFromFile(strWalkFile) || !m_Legs[LEG_LEFT].readFromModel(*graph, LEG_LEFT) ||
      !m_Legs[LEG_RIGHT].readFromModel(*graph, LEG_RIGHT))
    return false;
  startAfresh();
  return true;
}

bool OwnWalk::drive(BasicAgent& agent, const WorldModel& wm, const WalkCommandT& cmd) {
  if (!m_Engine)
    return false;
  LegTargetsT targets =
      m_Settled < m_Params.settleTime ? settle(wm) : m_Engine->next(keepHeading(wm, cmd));
  addBalance(wm, targets);
  if (!m_HasLast)
    m_Last = targets;
  for (LegSideT side : {LEG_LEFT, LEG_RIGHT})
    for (int i = 0; i < LegJointCount; ++i) {
      const char* strPerceptor = getJointMoverInfo(LegMovers[side][i]).perceptor;
      agent.adjustJoint(strPerceptor,
                        speedFor(m_Legs[side].joints[i], wm.getJointAngle(strPerceptor),
                                 targets.of(side)[i], m_Last.of(side)[i]),
                        0);
    }
  m_Last = targets;
  m_HasLast = true;
  return m_Engine->stepEnded();
}

void OwnWalk::restart() {
  if (m_Engine)
    startAfresh();
}

void OwnWalk::startAfresh() {
  m_Engine = std::make_unique<WalkEngine>(m_Params, m_Legs[LEG_LEFT], m_Legs[LEG_RIGHT]);
  m_HasLast = false;
  m_Settled = 0;
  m_HeldHeading.reset();
}

LegTargetsT OwnWalk::settle(const WorldModel& wm) {
  if (m_Settled == 0)
    for (LegSideT side : {LEG_LEFT, LEG_RIGHT})
      for (int i = 0; i < LegJointCount; ++i)
        (side == LEG_LEFT ? m_SettleFrom.left : m_SettleFrom.right)[i] =
            wm.getJointAngle(getJointMoverInfo(LegMovers[side][i]).perceptor);
  m_Settled += WalkEngine::Cycle;
  const double d = std::min(m_Settled / m_Params.settleTime, 1.0);
  const double dShare = d * d * (3 - 2 * d);
  const LegTargetsT stand = m_Engine->next({});
  LegTargetsT targets;
  for (int i = 0; i < LegJointCount; ++i) {
    targets.left[i] = m_SettleFrom.left[i] + (stand.left[i] - m_SettleFrom.left[i]) * dShare;
    targets.right[i] = m_SettleFrom.right[i] + (stand.right[i] - m_SettleFrom.right[i]) * dShare;
  }
  return targets;
}

double OwnWalk::speedFor(const JointRangeT& range, AngDeg current, AngDeg target,
                         AngDeg last) const {
  // The engine's motion over the coming cycle, and the lag behind where it wanted the joint
  // now: a gain on the lag behind the new angle would count the coming motion twice.
  const double dSpeed = (target - last) / WalkEngine::Cycle + m_Params.jointGain * (last - current);
  return std::clamp(dSpeed, -range.topSpeed, range.topSpeed);
}

WalkCommandT OwnWalk::keepHeading(const WorldModel& wm, const WalkCommandT& cmd) {
  // Only a walk that asks for no turn holds the heading it began with; a turn asked for
  // sets a new one.
  const bool bStraight = cmd.turn == 0 && !WalkEngine::isStop(cmd);
  if (m_Params.headingGain == 0 || !bStraight || m_Engine->standing()) {
    m_HeldHeading.reset();
    return cmd;
  }
  // Only a pose localisation found lately tells the heading: an old one would keep the robot
  // turning after a heading it already has.
  const Time placed = AgentObject::getSingleton()->getTimeLastGlobalPosition();
  if (placed == UnknownTime || wm.getTime() - placed > FreshPose)
    return cmd;
  const AngDeg heading = (wm.getBodyOrientation() * Vorn::VecPosition(1, 0, 0)).getDirection();
  if (!m_HeldHeading)
    m_HeldHeading = heading;
  WalkCommandT kept = cmd;
  kept.turn = -m_Params.headingGain * Vorn::VecPosition::normalizeAngle(heading - *m_HeldHeading);
  return kept;
}

void OwnWalk::addBalance(const WorldModel& wm, LegTargetsT& targets) const {
  if (m_Params.gyroPitchGain == 0 && m_Params.gyroRollGain == 0)
    return;
  // The gyroscope turns about the torso's axes: x to the right (tipping forward is negative),
  // y forward (tipping to the right is positive).
  const Vorn::VecPosition rate = wm.getGyroscope(Gyro);
  for (LegAnglesT* leg : {&targets.left, &targets.right}) {
    (*leg)[AnklePitch] += m_Params.gyroPitchGain * rate.getX();
    (*leg)[AnkleRoll] += m_Params.gyroRollGain * rate.getY();
  }
}
