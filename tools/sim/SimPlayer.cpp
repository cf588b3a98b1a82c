/*
 * Moves a robot by kinematics alone: joint speeds are integrated into angles, and place() and
 * tip() set the torso directly. Position and yaw are kept in the field frame, and toOwnView()
 * converts for the right team, so join() has to come before place(). The camera pose and the
 * accelerometer reading are derived on request from m_Orientation, which must be refreshed by
 * updateOrientation() whenever yaw or posture changes.
 */
#include "SimPlayer.h"

#include <algorithm>
#include <cmath>

namespace {

const double Gravity = 9.81;

// The torso's tilt for a posture, before it is turned to its facing.
Vorn::Quaternion tiltOf(Posture posture) {
  switch (posture) {
  case Posture::Back: // front of the torso points up
    return Vorn::Quaternion(-90.0, Vorn::VecPosition(0, 1, 0));
  case Posture::Front:
    return Vorn::Quaternion(90.0, Vorn::VecPosition(0, 1, 0));
  case Posture::Left: // left side on the ground
    return Vorn::Quaternion(-90.0, Vorn::VecPosition(1, 0, 0));
  case Posture::Right:
    return Vorn::Quaternion(90.0, Vorn::VecPosition(1, 0, 0));
  case Posture::Upright:
    break;
  }
  return Vorn::Quaternion();
}

} // namespace

SimPlayer::SimPlayer(const RobotModel& model)
    : m_Model(&model), m_Angles(model.joints.size(), std::vector<double>(2, 0.0)),
      m_Speeds(model.joints.size(), std::vector<double>(2, 0.0)) {
  // Zero may lie outside a joint's range: one limited to 10 to 90 degrees starts at 10.
  for (size_t i = 0; i < model.joints.size(); ++i)
    for (int axis = 0; axis < 2; ++axis)
      m_Angles[i][axis] = std::clamp(0.0, model.joints[i].low[axis], model.joints[i].high[axis]);
  for (size_t i = 0; i < model.joints.size(); ++i) {
    if (model.joints[i].perceptor == "hj1")
      m_PanJoint = static_cast<int>(i);
    else if (model.joints[i].perceptor == "hj2")
      m_TiltJoint = static_cast<int>(i);
  }
  updateOrientation();
}

void SimPlayer::join(const std::string& strTeam, bool bRight, int iUnum) {
  m_TeamName = strTeam;
  m_Right = bRight;
  m_Unum = iUnum;
}

void SimPlayer::setJointSpeed(int iJoint, double dSpeed0, double dSpeed1) {
  m_Speeds[iJoint][0] = dSpeed0;
  m_Speeds[iJoint][1] = dSpeed1;
}

void SimPlayer::integrateJoints(double dt) {
  for (size_t i = 0; i < m_Angles.size(); ++i) {
    const RobotModel::Joint& joint = m_Model->joints[i];
    // A hinge joint has a second slot too, but it keeps its starting angle.
    for (int axis = 0; axis < (joint.universal ? 2 : 1); ++axis) {
      // Radians to degrees: 1 rad/s over 0.02 s turns the joint by about 1.15 degrees.
      const double dTurn = m_Speeds[i][axis] * dt * 180.0 / M_PI;
      m_Angles[i][axis] = std::clamp(m_Angles[i][axis] + dTurn, joint.low[axis], joint.high[axis]);
    }
  }
}

void SimPlayer::place(double dX, double dY, double dYaw, Posture posture) {
  // toOwnView() is its own inverse, so it also leads back to the field frame: (-5, 2) for the
  // right team becomes (5, -2).
  const Vorn::VecPosition field = toOwnView(Vorn::VecPosition(dX, dY, 0.0));
  m_Position = Vorn::VecPosition(field.getX(), field.getY(), 0.0);
  // May exceed 180 degrees; ownPose() brings the angle back into range.
  m_Yaw = m_Right ? dYaw + 180.0 : dYaw;
  tip(posture);
}

void SimPlayer::tip(Posture posture) {
  m_Posture = posture;
  m_Position.setZ(posture == Posture::Upright ? StandingHeight : LyingHeight);
  updateOrientation();
}

void SimPlayer::updateOrientation() {
  // The right factor acts first: the torso is tilted about its own axes, then turned about the
  // field's vertical.
  m_Orientation = Vorn::Quaternion(m_Yaw, Vorn::VecPosition(0, 0, 1)) * tiltOf(m_Posture);
}

Vorn::VecPosition SimPlayer::cameraPosition() const {
  // The offset turns with the torso: upright the camera is 0.57 above the ground, lying it is at
  // the torso's 0.10 and 0.17 to the side.
  return m_Position + m_Orientation * Vorn::VecPosition(0, 0, CameraOffset);
}

Vorn::Quaternion SimPlayer::cameraOrientation() const {
  // hj1 turns the head about the torso's vertical axis (positive to the left), hj2 about the
  // sideways axis (positive tilts the view up).
  const double dPan = m_PanJoint >= 0 ? m_Angles[m_PanJoint][0] : 0.0;
  const double dTilt = m_TiltJoint >= 0 ? m_Angles[m_TiltJoint][0] : 0.0;
  return m_Orientation * Vorn::Quaternion(dPan, Vorn::VecPosition(0, 0, 1)) *
         Vorn::Quaternion(-dTilt, Vorn::VecPosition(0, 1, 0));
}

Vorn::VecPosition SimPlayer::ownPose() const {
  const Vorn::VecPosition own = toOwnView(m_Position);
  double dYaw = m_Right ? m_Yaw - 180.0 : m_Yaw;
  // Wraps into -180 to 180, so 270 becomes -90.
  dYaw = std::remainder(dYaw, 360.0);
  return Vorn::VecPosition(own.getX(), own.getY(), dYaw);
}

Vorn::VecPosition SimPlayer::acceleration() const {
  // The server reports it in the torso body's own axes: x to the robot's right, y ahead, z up.
  const Vorn::VecPosition up = m_Orientation.getConjugate() * Vorn::VecPosition(0, 0, Gravity);
  // Upright this gives (0, 0, 9.81). On the back the torso's front points up, so the 9.81 appears
  // on y. Yaw has no influence.
  return Vorn::VecPosition(-up.getY(), up.getX(), up.getZ());
}

Vorn::VecPosition SimPlayer::toOwnView(const Vorn::VecPosition& pos) const {
  if (!m_Right)
    return pos;
  return Vorn::VecPosition(-pos.getX(), -pos.getY(), pos.getZ());
}
