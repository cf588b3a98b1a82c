#ifndef OWN_WALK_H
#define OWN_WALK_H

#include "walking/WalkEngine.h"

#include <memory>
#include <optional>
#include <string>

class BasicAgent;
class WorldModel;

// Drives the leg joints from our own walk engine: each cycle it asks the engine for the legs'
// angles and turns each joint's lag behind them into a speed, with the engine's own motion
// fed forward, so the joints follow the walk without the timed gaits' slow controllers.
class OwnWalk {
public:
  // Reads the parameters from `strWalkFile` and the legs from the loaded robot model; false,
  // with a message, when either cannot be had.
  bool load(const std::string& strWalkFile);
  bool loaded() const { return m_Engine != nullptr; }

  // One cycle of walking as `cmd` asks (all zero: stop and stand); true in the cycle a step
  // ends.
  bool drive(BasicAgent& agent, const WorldModel& wm, const WalkCommandT& cmd);
  // Starts again from standing, bending the legs from wherever another motion (a kick, a
  // get-up) left them into the walk's stance.
  void restart();

  const WalkParameters& parameters() const { return m_Params; }
  const WalkEngine* engine() const { return m_Engine.get(); }

private:
  // A new engine standing, with the legs to settle from wherever they are.
  void startAfresh();
  // The joint's speed (deg/s) towards `target` from where it is, as the engine moves on.
  double speedFor(const JointRangeT& range, AngDeg current, AngDeg target, AngDeg last) const;
  // The first cycles bend the legs smoothly from where they are into the walk's stand; a
  // sudden crouch from straight legs tips the robot.
  LegTargetsT settle(const WorldModel& wm);
  // Ankle corrections against the torso's tipping, from the gyroscope.
  void addBalance(const WorldModel& wm, LegTargetsT& targets) const;
  // A walk asked to go without turning gets a turn back against its heading's drift, as the
  // localised torso shows it.
  WalkCommandT keepHeading(const WorldModel& wm, const WalkCommandT& cmd);

  WalkParameters m_Params;
  LegGeometry m_Legs[2];
  std::unique_ptr<WalkEngine> m_Engine;
  LegTargetsT m_Last;
  bool m_HasLast = false;
  LegTargetsT m_SettleFrom;
  Time m_Settled = 0;
  // The torso's heading on the field when the walk without a turn began.
  std::optional<AngDeg> m_HeldHeading;
};

#endif
