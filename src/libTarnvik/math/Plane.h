#ifndef VORN_PLANE_H
#define VORN_PLANE_H

#include "Units.h"
#include "VecPosition.h"

#include <ostream>
#include <string>

namespace Vorn {

class Line3;

// The points p with normal . p + delta = 0; the normal is kept at unit length.
class Plane {
public:
  Plane(VecPosition norm, VecPosition pos);

  static const Plane XY;
  static const Plane YZ;
  static const Plane XZ;

  // The plane with the given normal through newPoint; a zero normal leaves the plane as it was.
  void setPlane(VecPosition newNormal, VecPosition newPoint);
  // A zero normal has no direction: it writes a message, changes nothing and returns false.
  bool setPlaneNormal(VecPosition newNormal);
  bool setPlaneDelta(double newDelta);
  double getPlaneDelta() const;
  VecPosition getPlaneNormal() const;

  // Exactly on the plane.
  bool isInside(VecPosition pos) const;
  double getDistanceToPoint(const VecPosition& pos) const;
  VecPosition getPointOnPlaneClosestTo(const VecPosition& pos) const;
  VecPosition getArbitraryPoint() const;
  VecPosition getMirroredPoint(const VecPosition& pos) const;
  AngDeg getDihedralAngle(const Plane& p) const;
  // False for parallel planes, whichever way their normals point.
  bool getIntersectionWithPlane(const Plane& p, Line3& l) const;

  std::string str() const;
  void show(std::ostream& os) const;

private:
  constexpr Plane(double dDelta, VecPosition normal) : m_Delta(dDelta), m_Normal(normal) {}
  void normalize();

  double m_Delta;
  VecPosition m_Normal;
};

} // namespace Vorn

#endif
