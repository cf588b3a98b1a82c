#ifndef FOOTSTEP_H
#define FOOTSTEP_H

#include "soccer/SoccerTypes.h"
#include "walking/LegGeometry.h"

// A place on the ground of the walk: x forward, y to the left, facing theta degrees
// (anticlockwise seen from above).
struct Pose2DT {
  double x = 0;
  double y = 0;
  AngDeg theta = 0;

  // The place `rel` names in this place's own frame.
  Pose2DT compose(const Pose2DT& rel) const;
  // Where `other` lies in this place's own frame.
  Pose2DT relative(const Pose2DT& other) const;
  // Part way (0 to 1) from this place to `to`.
  Pose2DT towards(const Pose2DT& to, double dShare) const;
};

// Where the two ankles stand on the ground.
struct FeetT {
  Pose2DT left;
  Pose2DT right;

  const Pose2DT& of(LegSideT side) const { return side == LEG_LEFT ? left : right; }
  Pose2DT& of(LegSideT side) { return side == LEG_LEFT ? left : right; }
  // Midway between the feet, facing between them: where the torso stands.
  Pose2DT middle() const { return left.towards(right, 0.5); }
};

// The walk asked for: metres per second forward and to the left, degrees per second turning
// left.
struct WalkCommandT {
  double forward = 0;
  double left = 0;
  double turn = 0;
};

// One step: the foot that swings and where it lands, and whether the walk only turns.
struct FootstepT {
  LegSideT swing = LEG_LEFT;
  Pose2DT land;
  bool turnOnly = false;
};

inline LegSideT otherSide(LegSideT side) { return side == LEG_LEFT ? LEG_RIGHT : LEG_LEFT; }

#endif
