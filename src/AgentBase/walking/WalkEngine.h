#ifndef WALK_ENGINE_H
#define WALK_ENGINE_H

#include "walking/StepPattern.h"
#include "walking/StepPlanner.h"

#include <optional>

// The angles of both legs for one cycle.
struct LegTargetsT {
  LegAnglesT left{};
  LegAnglesT right{};
  const LegAnglesT& of(LegSideT side) const { return side == LEG_LEFT ? left : right; }
};

// The walk from one cycle to the next: it stands until a walk is asked for, then steps,
// feet taking turns, with the command in force when each step begins, and when asked to stop
// it closes the feet side by side and stands again.
class WalkEngine {
public:
  // The simulator's cycle: one call of next() moves the walk on by this much.
  static constexpr Time Cycle = 0.02;

  WalkEngine(const WalkParameters& params, const LegGeometry& left, const LegGeometry& right);
  // The step under way refers to the planner's own parts.
  WalkEngine(const WalkEngine&) = delete;
  WalkEngine& operator=(const WalkEngine&) = delete;

  // The leg angles one cycle on, walking as `cmd` asks (all zero: stop and stand).
  LegTargetsT next(const WalkCommandT& cmd);

  bool standing() const { return !m_Pattern.has_value(); }
  // True when the last call ended a step.
  bool stepEnded() const { return m_StepEnded; }
  // Where the feet stand, or stood when the step under way began, on the walk's own ground
  // frame: it starts with the torso at the origin facing along x.
  const FeetT& feet() const { return m_Feet; }
  // The foot swinging now, or the one to swing next when standing.
  LegSideT swingSide() const { return m_Swing; }
  const StepPlanner& planner() const { return m_Planner; }

  // All zero: the command to stop and stand.
  static bool isStop(const WalkCommandT& cmd);

private:
  // The side a walk from standing opens with: the one it moves or turns towards.
  static LegSideT firstSide(const WalkCommandT& cmd);
  bool feetTogether() const;
  // The command a step may follow: from standing, the first steps are shortened.
  WalkCommandT rampedUp(const WalkCommandT& cmd) const;
  void beginStep(const WalkCommandT& cmd);
  void endStep();
  LegTargetsT anglesAt(const StepPattern& pattern, Time t) const;
  LegTargetsT standAngles() const;

  StepPlanner m_Planner;
  FeetT m_Feet;
  LegSideT m_Swing = LEG_LEFT;
  std::optional<StepPattern> m_Pattern;
  Time m_T = 0;
  int m_StepsWalked = 0; // since the engine last stood
  bool m_StepEnded = false;
};

#endif
