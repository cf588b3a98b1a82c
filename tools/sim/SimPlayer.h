#ifndef TARNVIK_SIM_SIMPLAYER_H
#define TARNVIK_SIM_SIMPLAYER_H

#include "RobotModel.h"

#include "math/Quaternion.h"
#include "math/VecPosition.h"

#include <string>
#include <vector>

enum class Posture { Upright, Back, Front, Left, Right };

// One robot on the field: its joints, its torso pose in the field frame (the left team's view)
// and where its camera is. Nothing here knows about connections.
class SimPlayer {
public:
  static constexpr double StandingHeight = 0.40; // torso centre above the ground, upright
  static constexpr double LyingHeight = 0.10;    // torso centre above the ground, tipped over
  static constexpr double CameraOffset = 0.17;   // camera above the torso centre, torso frame

  explicit SimPlayer(const RobotModel& model);

  const RobotModel& model() const { return *m_Model; }
  bool joined() const { return m_Unum > 0; }
  int unum() const { return m_Unum; }
  bool rightSide() const { return m_Right; }
  const std::string& teamName() const { return m_TeamName; }
  void join(const std::string& strTeam, bool bRight, int iUnum);

  // Speeds in radians per second, held until the next command for the joint.
  void setJointSpeed(int iJoint, double dSpeed0, double dSpeed1);
  // Turns every joint by its speed over dt seconds, stopping at the stop angles.
  void integrateJoints(double dt);
  double jointAngle(int iJoint, int iAxis) const { return m_Angles[iJoint][iAxis]; }

  // Places the torso at (x, y) of the player's own view, facing dYaw degrees, in the posture.
  void place(double dX, double dY, double dYaw, Posture posture);
  void tip(Posture posture);
  Posture posture() const { return m_Posture; }

  Vorn::VecPosition torsoPosition() const { return m_Position; }
  Vorn::Quaternion torsoOrientation() const { return m_Orientation; }
  Vorn::VecPosition cameraPosition() const;
  Vorn::Quaternion cameraOrientation() const;
  // The torso's place and facing in the player's own view: x, y and yaw in degrees.
  Vorn::VecPosition ownPose() const;
  // Gravity's reaction as the torso's accelerometer feels it, m/s², in the torso body's own
  // axes as the server reports it (x to the robot's right, y ahead, z up).
  Vorn::VecPosition acceleration() const;

  // Field frame to the player's own view and back (the right team sees the field turned).
  Vorn::VecPosition toOwnView(const Vorn::VecPosition& pos) const;

private:
  void updateOrientation();

  const RobotModel* m_Model;
  int m_PanJoint = -1;                       // hj1, or -1 when the model has none
  int m_TiltJoint = -1;                      // hj2
  std::vector<std::vector<double>> m_Angles; // degrees, per joint and axis
  std::vector<std::vector<double>> m_Speeds; // radians per second
  std::string m_TeamName;
  bool m_Right = false;
  int m_Unum = 0;
  Vorn::VecPosition m_Position{0, 0, StandingHeight};
  double m_Yaw = 0.0; // field frame, degrees
  Posture m_Posture = Posture::Upright;
  Vorn::Quaternion m_Orientation;
};

#endif
