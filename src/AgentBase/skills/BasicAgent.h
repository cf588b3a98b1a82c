// Skills: the basic agent's actions, joint moves, motion player and walking learning state.
#ifndef BASIC_AGENT_H
#define BASIC_AGENT_H

#include "acting/JointMover.h"
#include "math/VecPosition.h"
#include "soccer/SoccerTypes.h"
#include "walking/Footstep.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class Logger;
class RoboCupConnection;
} // namespace Vorn
class ActHandler;
class AgentSettings;
class MotionRun;
class OwnWalk;
class PIDController;
class WorldModel;
struct MotionTableT;

// The skills layer of the agent: the services it drives and the actions built on them.
class BasicAgent {
public:
  BasicAgent();
  ~BasicAgent();
  BasicAgent(const BasicAgent&) = delete;
  BasicAgent& operator=(const BasicAgent&) = delete;

  void sayGoodbye();

  // Hand-shake, placing, speaking and the head.
  bool initAgentScene();
  void sendPlayerInformation();
  void beam(double dx, double dy, double dAng);
  void moveToStrategicPosition(AngDeg angBody);
  void say(const std::string& str);
  void turnNeckToPoint(const Vorn::VecPosition& pos);
  void turnNeckToObject(const ObjectT& obj);
  void searchBall();

  // Joint control: queue one joint command (speeds in degrees), drive one joint to a target.
  bool adjustJoint(const std::string& strJoint, double dSpeedMotor1, double dSpeedMotor2);
  void moveJoint(JointMoverT mover, const AngDeg& ang, double gain);
  // Speed 0 for each mover's joint: the server holds a joint's last speed until told otherwise.
  void restJoints(const std::vector<JointMoverT>& movers);
  // The controller a mover keeps for the whole run.
  static PIDController& jointController(JointMoverT mover);

  void head_side(const AngDeg& ang, double gain) { moveJoint(MOVER_HEAD_SIDE, ang, gain); }
  void head_up(const AngDeg& ang, double gain) { moveJoint(MOVER_HEAD_UP, ang, gain); }
  void arm_l(const AngDeg& ang, double gain) { moveJoint(MOVER_ARM_L, ang, gain); }
  void arm_r(const AngDeg& ang, double gain) { moveJoint(MOVER_ARM_R, ang, gain); }
  void arm_side_l(const AngDeg& ang, double gain) { moveJoint(MOVER_ARM_SIDE_L, ang, gain); }
  void arm_side_r(const AngDeg& ang, double gain) { moveJoint(MOVER_ARM_SIDE_R, ang, gain); }
  void arm_rotate_l(const AngDeg& ang, double gain) { moveJoint(MOVER_ARM_ROTATE_L, ang, gain); }
  void arm_rotate_r(const AngDeg& ang, double gain) { moveJoint(MOVER_ARM_ROTATE_R, ang, gain); }
  void elbow_l(const AngDeg& ang, double gain) { moveJoint(MOVER_ELBOW_L, ang, gain); }
  void elbow_r(const AngDeg& ang, double gain) { moveJoint(MOVER_ELBOW_R, ang, gain); }
  void hip_rotate_l(const AngDeg& ang, double gain) { moveJoint(MOVER_HIP_ROTATE_L, ang, gain); }
  void hip_rotate_r(const AngDeg& ang, double gain) { moveJoint(MOVER_HIP_ROTATE_R, ang, gain); }
  void hip_side_l(const AngDeg& ang, double gain) { moveJoint(MOVER_HIP_SIDE_L, ang, gain); }
  void hip_side_r(const AngDeg& ang, double gain) { moveJoint(MOVER_HIP_SIDE_R, ang, gain); }
  void hip_l(const AngDeg& ang, double gain) { moveJoint(MOVER_HIP_L, ang, gain); }
  void hip_r(const AngDeg& ang, double gain) { moveJoint(MOVER_HIP_R, ang, gain); }
  void knee_l(const AngDeg& ang, double gain) { moveJoint(MOVER_KNEE_L, ang, gain); }
  void knee_r(const AngDeg& ang, double gain) { moveJoint(MOVER_KNEE_R, ang, gain); }
  void ankle_l(const AngDeg& ang, double gain) { moveJoint(MOVER_ANKLE_L, ang, gain); }
  void ankle_r(const AngDeg& ang, double gain) { moveJoint(MOVER_ANKLE_R, ang, gain); }
  void ankle_side_l(const AngDeg& ang, double gain) { moveJoint(MOVER_ANKLE_SIDE_L, ang, gain); }
  void ankle_side_r(const AngDeg& ang, double gain) { moveJoint(MOVER_ANKLE_SIDE_R, ang, gain); }

  // Getting up.
  void Stand();
  bool StandUpw(bool& bStart);
  bool StandUps(bool& bStart);
  bool StandUpsideL(bool& bStart);
  bool StandUpsideR(bool& bStart);

  // Balance and the kick.
  bool balance(bool& bStart);
  bool kickHeuristickic(bool& bStart);
  // Our own kick with the right leg (the setting own_motions), from our walk's stance.
  bool kickOwn(bool& bStart);
  bool ShallIKick();

  // Walking and turning.
  bool walkStraight(bool& bStart);
  bool turnToLeftHeuristic(const AngDeg& ang, bool& bStart);
  bool turnToRightHeuristic(AngDeg ang, bool& bStart);
  bool balanceTurn(bool& bStart);
  double whenToTurn();
  void howToTurn();
  // Our own walk engine, when the settings choose it: one cycle of walking as `cmd` asks (all
  // zero stops and stands); true in the cycle a step ends. Does nothing when the engine's
  // parameters or the robot's legs cannot be read.
  bool walkOwn(const WalkCommandT& cmd);
  // The next walk starts from standing, from the pose another motion left the legs in.
  void restartOwnWalk();
  bool usesOwnMotions() const;

  // The walking-parameter learning state, kept in a file between runs.
  bool initializeLearning();
  void finalizeLearning();
  // Where the state file lives; the build-time folder unless a test chose another.
  static void setLearningFolder(const std::string& strFolder);
  static std::string getLearningFile();

  int getWho() const { return who; }
  void setWho(int iWho) { who = iWho; }

protected:
  bool m_Terminate;
  int who;
  bool bStart = false; // read by nothing; kept with the agent's other state
  double knee_domain;
  double hip_domain;
  double best_hip;
  double best_knee;
  double best_fitness;
  bool m_LearningLoaded = false; // the state is stored only when it was loaded
  Vorn::RoboCupConnection* connection;
  ActHandler* ACT;
  WorldModel* WM;
  AgentSettings* AS;
  Vorn::Logger* Log;

private:
  // Loaded at its first use, from the settings' walk file.
  OwnWalk& ownWalk();
  std::unique_ptr<OwnWalk> m_OwnWalk;

  void sweepNeck(const std::string& strJoint);

  // The timed motions share these steps; `run` is the calling motion's own progress.
  bool playGetUp(const MotionTableT& table, MotionRun& run, bool& bStart);
  // Stand with the get-ups of our own (the setting own_motions).
  void standOwn();
  bool playPose(const MotionTableT& table, MotionRun& run, bool& bStart);
  // A timed motion played from the cycle `bStart` is found set (it is then cleared); true once
  // the motion has ended.
  bool playFromStart(const MotionTableT& table, MotionRun& run, bool& bStart);
  Time gaitElapsed(MotionRun& run, bool& bStart);
  bool playGaitStep(const MotionTableT& table, MotionRun& run, Time dt);
};

#endif
