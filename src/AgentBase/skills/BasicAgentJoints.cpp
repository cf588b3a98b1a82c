/*
 * Turns wanted joint angles into speed commands. moveJoint sets the gains of the joint's
 * controller, feeds it the measured and the wanted angle, and hands the resulting speed in degrees
 * to adjustJoint, which queues it in radians. The controllers are static, so all BasicAgent
 * objects in the process share them.
 */
#include "acting/ActHandler.h"
#include "acting/PIDController.h"
#include "math/MathHelpers.h"
#include "skills/BasicAgent.h"
#include "world/AgentObject.h"
#include "world/WorldModel.h"

#include <vector>

namespace {
// Every controller starts alike; the movers overwrite the gains before each use.
constexpr double DefaultKp = 10;
constexpr double DefaultKi = 1;
constexpr double DefaultKd = 1;
constexpr double IntegralMin = -4;
constexpr double IntegralMax = 4;
constexpr double DefaultGain = -1;
} // namespace

PIDController& BasicAgent::jointController(JointMoverT mover) {
  // One controller per joint for the whole run: its error history carries from one motion
  // to the next.
  static std::vector<PIDController> controllers(
      MOVER_COUNT, PIDController(DefaultKp, DefaultKi, DefaultKd, IntegralMin, IntegralMax));
  return controllers.at(mover);
}

void BasicAgent::moveJoint(JointMoverT mover, const AngDeg& ang, double gain) {
  PIDController& pid = jointController(mover);
  // -1 is a marker, not a gain: it selects the full controller, while another value, say 5, gives
  // Kp 5 with Ki and Kd 0.
  if (gain == DefaultGain) {
    pid.m_Kp = DefaultKp;
    pid.m_Ki = DefaultKi;
    pid.m_Kd = DefaultKd;
  } else {
    pid.m_Kp = gain;
    pid.m_Ki = 0;
    pid.m_Kd = 0;
  }
  const char* strPerceptor = getJointMoverInfo(mover).perceptor;
  const double dSpeed = pid.calculateNeededMV(WM->getJointAngle(strPerceptor), ang);
  adjustJoint(strPerceptor, dSpeed, 0);
}

void BasicAgent::restJoints(const std::vector<JointMoverT>& movers) {
  for (JointMoverT mover : movers)
    adjustJoint(getJointMoverInfo(mover).perceptor, 0, 0);
}

bool BasicAgent::adjustJoint(const std::string& strJoint, double dSpeedMotor1,
                             double dSpeedMotor2) {
  // A model without this joint gets no command, so a motion may list joints that some robots lack.
  if (!AgentObject::getSingleton()->hasJointWithPerceptor(strJoint))
    return false;
  return ACT->putCommandInQueue(
      SoccerCommand(CMD_JOINT, strJoint, Vorn::Deg2Rad(dSpeedMotor1), Vorn::Deg2Rad(dSpeedMotor2)));
}
