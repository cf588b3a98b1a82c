/*
 * Keeps a plane as a unit normal and an offset, and answers distance, projection, mirroring and
 * intersection queries from them. The distance and angle formulas depend on the unit length, so a
 * new normal is checked and normalized before it is used. Projection and plane intersection are
 * handed to Line3, and the mirrored and arbitrary points are derived from the projection.
 */
#include "Plane.h"

#include "Line3.h"
#include "MathHelpers.h"

#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace Vorn {

const Plane Plane::XY(0.0, VecPosition(0.0, 0.0, 1.0));
const Plane Plane::YZ(0.0, VecPosition(1.0, 0.0, 0.0));
const Plane Plane::XZ(0.0, VecPosition(0.0, 1.0, 0.0));

// Starting as a copy of XY means that a rejected normal leaves a valid plane, z = 0.
Plane::Plane(VecPosition norm, VecPosition pos) : Plane(XY) { setPlane(norm, pos); }

// The normal must be set first because the delta is computed from its unit form: normal (0, 0, 2)
// through (0, 0, 3) gives (0, 0, 1) and delta -3.
void Plane::setPlane(VecPosition newNormal, VecPosition newPoint) {
  if (!setPlaneNormal(newNormal))
    return;
  // 0 - x rather than -x, so a plane through the origin has delta +0.
  m_Delta = 0.0 - m_Normal.dot(newPoint);
  normalize();
}

bool Plane::setPlaneNormal(VecPosition newNormal) {
  const double dLength = newNormal.getMagnitude();
  // Written as a negation so that a NaN length is rejected as well.
  if (!(dLength > 0.0) || !std::isfinite(dLength)) {
    std::cerr << "(Plane::setPlaneNormal) Normal vector is zero\n";
    return false;
  }
  m_Normal = newNormal;
  // This also divides the present delta by the length given: with delta -6, the normal (0, 0, 2)
  // yields (0, 0, 1) and delta -3. setPlane then replaces that delta.
  normalize();
  return true;
}

// Needs a nonzero normal. Dividing both parts by the same length leaves the set of points
// unchanged.
void Plane::normalize() {
  const double dLength = m_Normal.getMagnitude();
  m_Normal = m_Normal / dLength;
  m_Delta /= dLength;
}

bool Plane::setPlaneDelta(double newDelta) {
  m_Delta = newDelta;
  return true;
}

double Plane::getPlaneDelta() const { return m_Delta; }

VecPosition Plane::getPlaneNormal() const { return m_Normal; }

// Rounding can make a computed point fail this exact test; getDistanceToPoint allows a tolerance.
bool Plane::isInside(VecPosition pos) const { return m_Normal.dot(pos) == -m_Delta; }

double Plane::getDistanceToPoint(const VecPosition& pos) const {
  return std::fabs(pos.dot(m_Normal) + m_Delta);
}

// The line runs along the normal, so it cannot be parallel to the plane, and the result of the
// intersection is not checked.
VecPosition Plane::getPointOnPlaneClosestTo(const VecPosition& pos) const {
  Line3 perpendicular;
  perpendicular.makeLineFromVectorAndPoint(m_Normal, pos);
  VecPosition result;
  perpendicular.getIntersectionWithPlane(*this, result);
  return result;
}

VecPosition Plane::getArbitraryPoint() const {
  return getPointOnPlaneClosestTo(VecPosition(0.0, 0.0, 0.0));
}

// Goes twice the way to the foot point: for the plane z = 3, a point at z = 5 lands at 5 - 2 * 2 =
// 1.
VecPosition Plane::getMirroredPoint(const VecPosition& pos) const {
  return pos - (pos - getPointOnPlaneClosestTo(pos)) * 2.0;
}

// The angle lies between the normals, so parallel planes facing opposite ways give 180, not 0.
AngDeg Plane::getDihedralAngle(const Plane& p) const { return acosDeg(m_Normal.dot(p.m_Normal)); }

bool Plane::getIntersectionWithPlane(const Plane& p, Line3& l) const {
  // With unit normals the length of this vector is the sine of the angle between the planes.
  const VecPosition dir = m_Normal.cross(p.m_Normal);
  // Covers normals pointing the same way and opposite ways alike.
  if (dir.getMagnitude() < Epsilon)
    return false;
  // A line in this plane that runs across the intersection.
  Line3 across;
  // Perpendicular to both the normal and dir, this direction stays in the plane and must meet p
  // once the parallel case is excluded.
  across.makeLineFromVectorAndPoint(m_Normal.cross(dir), getArbitraryPoint());
  VecPosition onBoth;
  if (!across.getIntersectionWithPlane(p, onBoth)) {
    std::cerr << "(Plane::getIntersectionWithPlane) Auxiliary line misses the other plane\n";
    return false;
  }
  return l.makeLineFromVectorAndPoint(dir, onBoth);
}

std::string Plane::str() const {
  std::ostringstream os;
  os << "(Plane " << m_Normal.str(CARTESIAN) << " " << std::fixed << std::setprecision(2) << m_Delta
     << ")";
  return os.str();
}

void Plane::show(std::ostream& os) const { os << str(); }

} // namespace Vorn
