/*
 * Moves ground poses between frames by plane rotation; compose undoes relative, so
 * a.compose(a.relative(b)) gives b again up to rounding.
 */
#include "walking/Footstep.h"

#include "math/MathHelpers.h"
#include "math/VecPosition.h"

#include <cmath>

using Vorn::VecPosition;

Pose2DT Pose2DT::compose(const Pose2DT& rel) const {
  const double c = Vorn::cosDeg(theta), s = Vorn::sinDeg(theta);
  return {x + c * rel.x - s * rel.y, y + s * rel.x + c * rel.y,
          VecPosition::normalizeAngle(theta + rel.theta)};
}

Pose2DT Pose2DT::relative(const Pose2DT& other) const {
  const double c = Vorn::cosDeg(theta), s = Vorn::sinDeg(theta);
  const double dx = other.x - x, dy = other.y - y;
  return {c * dx + s * dy, -s * dx + c * dy, VecPosition::normalizeAngle(other.theta - theta)};
}

Pose2DT Pose2DT::towards(const Pose2DT& to, double dShare) const {
  // Normalising the difference first turns the shorter way: from 170 to -170 degrees, -340 becomes
  // 20, so halfway adds 10 instead of passing through 0.
  return {
      x + (to.x - x) * dShare, y + (to.y - y) * dShare,
      VecPosition::normalizeAngle(theta + VecPosition::normalizeAngle(to.theta - theta) * dShare)};
}
