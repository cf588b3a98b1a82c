#include "acting/ActHandler.h"
#include "math/MathHelpers.h"
#include "scene/SceneJoint.h"
#include "skills/BasicAgent.h"
#include "soccer/AgentSettings.h"
#include "world/AgentObject.h"
#include "world/WorldModel.h"

#include <cmath>
#include <cstdio>
#include <string>

using Vorn::VecPosition;

namespace {
// Height of the torso above the ground when the robot stands after a beam.
constexpr double BeamHeight = 0.57;
// The head reverses this many degrees before each stop of its joint.
constexpr AngDeg SweepMargin = 3;
constexpr double SweepSpeed = 180; // degrees per second
} // namespace

bool BasicAgent::initAgentScene() {
  // Robot types are types of the Nao, whatever model the settings name.
  const int iType = AS->hasRobotType() ? AS->getRobotType() : NO_ROBOT_TYPE;
  const AgentModelT model = AS->hasRobotType() ? MODEL_NAO : AS->getAgentModel();
  // A server in sync mode stalls for good when a player it has accepted keeps it waiting for
  // its scene (loading the model takes longer than one of its cycles), and it waits for the
  // mark of every player it knows, also of one that has had no perception yet: in lockstep the
  // scene and the first mark go out together, before the model is loaded.
  if (ACT->isSyncMode()) {
    ACT->sendMessage(SoccerTypes::getSceneMessage(model, iType) + "(syn)");
    return WM->setAgentModel(model, iType);
  }
  if (!WM->setAgentModel(model, iType))
    return false;
  ACT->sendMessage(SoccerTypes::getSceneMessage(model, iType));
  return true;
}

void BasicAgent::sendPlayerInformation() {
  ACT->sendMessage("(init (unum " + std::to_string(WM->getAgentRequestedNumber()) + ")(teamname " +
                   WM->getTeamName() + "))");
}

void BasicAgent::beam(double dx, double dy, double dAng) {
  // A place that is not a number (from a corrupt perception) is no place to put the robot.
  if (!WM->canAgentBeam() || !std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(dAng))
    return;
  char buf[160];
  std::snprintf(buf, sizeof(buf), "(beam %.2f %.2f %.2f)", dx, dy, dAng);
  ACT->sendMessage(buf);
  // The world model knows the new place before the simulator confirms it, in the field's frame
  // as it keeps every position.
  AgentObject::getSingleton()->setGlobalPosition(WM->fromOwnView(VecPosition(dx, dy, BeamHeight)),
                                                 WM->getTime() + WM->getSimulatorStep());
}

void BasicAgent::moveToStrategicPosition(AngDeg angBody) {
  const VecPosition pos = WM->getStrategicPosition(-1, FT_ILLEGAL);
  beam(pos.getX(), pos.getY(), angBody);
}

void BasicAgent::say(const std::string& str) {
  ACT->putCommandInQueue(SoccerCommand(CMD_SAY, str, UnknownDoubleValue, UnknownDoubleValue));
}

void BasicAgent::turnNeckToPoint(const VecPosition& pos) {
  const VecPosition facing = WM->getAgentOrientation() * VecPosition(1, 0, 0);
  const VecPosition toPoint = pos - WM->getAgentPosition();
  head_side(toPoint.getDirection() - facing.getDirection(), -1);
  head_up(toPoint.getPhi() - facing.getPhi(), -1);
}

void BasicAgent::turnNeckToObject(const ObjectT& obj) {
  turnNeckToPoint(WM->getGlobalPosition(obj));
}

void BasicAgent::searchBall() {
  sweepNeck(getJointMoverInfo(MOVER_HEAD_SIDE).perceptor);
  sweepNeck(getJointMoverInfo(MOVER_HEAD_UP).perceptor);
}

// One half of the head sweep: turn on the way the joint already turns, and reverse near
// its stops. A model without the joint leaves this half out.
void BasicAgent::sweepNeck(const std::string& strJoint) {
  const Vorn::SceneJoint* joint = WM->getJoint(strJoint);
  AngDeg low = 0;
  AngDeg high = 0;
  if (joint == nullptr || !joint->getRange(0, low, high))
    return;
  const AngDeg ang = joint->getCurrentAngle(0);
  double dSpeed = Vorn::sign(joint->getCurrentRate(0)) * SweepSpeed;
  if (ang > high - SweepMargin)
    dSpeed = -SweepSpeed;
  else if (ang < low + SweepMargin)
    dSpeed = SweepSpeed;
  adjustJoint(strJoint, dSpeed, 0);
}
