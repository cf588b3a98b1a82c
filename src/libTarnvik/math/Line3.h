#ifndef VORN_LINE3_H
#define VORN_LINE3_H

#include "Units.h"
#include "VecPosition.h"

#include <string>

namespace Vorn {

class Line;
class Plane;

// A line in space: the points m_Point + t * m_Vector. The operations that set the direction
// keep it at unit length.
class Line3 {
public:
  // The x axis.
  Line3();
  Line3(VecPosition p1, VecPosition p2);
  explicit Line3(const Line& l);
  Line3(VecPosition pos, AngDeg theta, AngDeg phi);

  // Identical points write a message, leave the line unchanged and return false.
  bool makeLineFromTwoPoints(VecPosition p1, VecPosition p2);
  // The line along v through p; false for a zero v.
  bool makeLineFromVectorAndPoint(VecPosition v, VecPosition p);
  // The planar line l in the plane z = 0; a "line" with a = b = 0 writes a message and leaves
  // this line unchanged.
  void makeLineFromLineAndXYPlane(const Line& l);
  void makeLineFromPointAndAngle(VecPosition pos, AngDeg theta, AngDeg phi);

  bool isPointOnLine(const VecPosition& p) const;
  // -1000 (with a message) for a zero direction.
  double getDistanceWithPoint(const VecPosition& p) const;
  double getDistanceWithLine(const Line3& l) const;
  VecPosition getPointOnLineClosestTo(const VecPosition& p) const;
  // Lines that coincide, whichever way they point, meet in this line's point.
  bool getIntersectionWithLine(const Line3& l, VecPosition& p) const;
  bool getIntersectionWithPlane(const Plane& p, VecPosition& pos) const;
  // False when the line stands perpendicular on the plane (its projection is a point).
  bool getProjectionOnPlane(const Plane& p, Line3& l) const;
  // The shortest segment A-B between the two lines; false for parallel lines.
  bool getLineLineIntersection(const Line3& l, Line3& result, VecPosition* pa,
                               VecPosition* pb) const;

  VecPosition getVector() const;
  void setVector(const VecPosition& v);
  VecPosition getPoint() const;
  void setPoint(const VecPosition& p);

  // Same direction (not opposite) and l's point on this line.
  bool operator==(const Line3& l) const;
  bool operator!=(const Line3& l) const;

  std::string str() const;

private:
  VecPosition m_Vector;
  VecPosition m_Point;
};

} // namespace Vorn

#endif
