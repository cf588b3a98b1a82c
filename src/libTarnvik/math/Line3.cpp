/*
 * Represents lines in space by an anchor point and a direction, and answers distance,
 * closest-point and intersection queries with dot and cross products. Constructors that can fail
 * first become the x axis, so rejected input still leaves a usable line. getIntersectionWithLine
 * combines the other queries: it checks the distance, sorts out coinciding lines, and then takes
 * the middle of the shortest segment from getLineLineIntersection.
 */
#include "Line3.h"

#include "Line.h"
#include "MathHelpers.h"
#include "Plane.h"

#include <cmath>
#include <iostream>
#include <sstream>

namespace Vorn {

namespace {

// Unit length for every non-zero vector; VecPosition::normalize leaves short vectors as they
// are, which would break the unit-direction invariant for points closer than 0.0001.
VecPosition unitDirection(const VecPosition& v) {
  // A zero vector is returned as it is, which avoids dividing by 0 but leaves the line without a
  // direction.
  const double dLength = v.getMagnitude();
  return dLength > 0.0 ? v / dLength : v;
}

bool allBelowEpsilon(const VecPosition& v) {
  return std::fabs(v.getX()) < Epsilon && std::fabs(v.getY()) < Epsilon &&
         std::fabs(v.getZ()) < Epsilon;
}

} // namespace

Line3::Line3() : m_Vector(1.0, 0.0, 0.0), m_Point(0.0, 0.0, 0.0) {}

Line3::Line3(VecPosition p1, VecPosition p2) : Line3() { makeLineFromTwoPoints(p1, p2); }

Line3::Line3(const Line& l) : Line3() { makeLineFromLineAndXYPlane(l); }

Line3::Line3(VecPosition pos, AngDeg theta, AngDeg phi) : Line3() {
  makeLineFromPointAndAngle(pos, theta, phi);
}

bool Line3::makeLineFromTwoPoints(VecPosition p1, VecPosition p2) {
  if (p1 == p2) {
    std::cerr << "(Line3::makeLineFromTwoPoints) Given points are identical\n";
    return false;
  }
  m_Vector = unitDirection(p2 - p1);
  m_Point = p1;
  return true;
}

// The anchor becomes p - v rather than p, since the first of the two points is stored.
bool Line3::makeLineFromVectorAndPoint(VecPosition v, VecPosition p) {
  return makeLineFromTwoPoints(p - v, p);
}

void Line3::makeLineFromLineAndXYPlane(const Line& l) {
  const double a = l.getACoefficient(), b = l.getBCoefficient(), c = l.getCCoefficient();
  // The direction runs towards growing x, or towards growing y for a vertical line. Example: y =
  // 2x + 3 goes through (0, 3, 0) and (1, 5, 0).
  if (a != 0.0 && b != 0.0)
    makeLineFromTwoPoints(VecPosition(0.0, l.getYGivenX(0.0), 0.0),
                          VecPosition(1.0, l.getYGivenX(1.0), 0.0));
  else if (a != 0.0)
    makeLineFromTwoPoints(VecPosition(0.0, -c / a, 0.0), VecPosition(1.0, -c / a, 0.0));
  else if (b != 0.0)
    makeLineFromTwoPoints(VecPosition(-c / b, 0.0, 0.0), VecPosition(-c / b, 1.0, 0.0));
  else
    std::cerr << "(Line3::makeLineFromLineAndXYPlane) Line has no direction\n";
}

void Line3::makeLineFromPointAndAngle(VecPosition pos, AngDeg theta, AngDeg phi) {
  m_Vector = VecPosition(1.0, theta, phi, POLAR);
  m_Point = pos;
}

bool Line3::isPointOnLine(const VecPosition& p) const {
  const double d = getDistanceWithPoint(p);
  // The lower bound rejects the negative value returned for a zero direction, which would
  // otherwise pass as closer than Epsilon.
  return d >= 0.0 && d < Epsilon;
}

double Line3::getDistanceWithPoint(const VecPosition& p) const {
  if (m_Vector == 0.0) {
    std::cerr << "(Line3::getDistanceWithLine) Direction vector is zero\n";
    return UnknownDoubleValue;
  }
  // The cross product is the area of a parallelogram; divided by its base it gives the height,
  // which is the distance.
  return m_Vector.cross(m_Point - p).getMagnitude() / m_Vector.getMagnitude();
}

double Line3::getDistanceWithLine(const Line3& l) const {
  const VecPosition n = m_Vector.cross(l.m_Vector);
  const double dLength = n.getMagnitude();
  // Parallel directions have no usable common normal, so the distance to one point of l stands for
  // the whole line. Otherwise the vector between the anchors is projected on the normal: the x
  // axis and a line along y through (0, 0, 2) give 2.
  if (dLength < Epsilon)
    return getDistanceWithPoint(l.m_Point);
  return std::fabs((l.m_Point - m_Point).dot(n)) / dLength;
}

VecPosition Line3::getPointOnLineClosestTo(const VecPosition& p) const {
  // The dot product is the distance along the line only while m_Vector has unit length.
  return m_Point + m_Vector * (p - m_Point).dot(m_Vector);
}

bool Line3::getIntersectionWithLine(const Line3& l, VecPosition& p) const {
  p = UnknownPosition;
  const double d = getDistanceWithLine(l);
  // Written as a negated range so that NaN fails as well as a negative distance.
  if (!(d >= 0.0 && d <= Epsilon))
    return false;
  // The lines already touch here, so parallel directions mean they coincide, even when opposite,
  // which operator== does not accept. A zero direction in l would also give a zero cross product
  // and is excluded.
  const bool bCoincide = l.m_Vector != 0.0 && m_Vector.cross(l.m_Vector).getMagnitude() < Epsilon;
  if (*this == l || bCoincide) {
    p = m_Point;
    return true;
  }
  VecPosition A, B;
  Line3 segment;
  if (!getLineLineIntersection(l, segment, &A, &B))
    return false;
  // The lines may miss each other by up to Epsilon, so the midpoint is taken.
  p = (A + B) / 2.0;
  return true;
}

bool Line3::getIntersectionWithPlane(const Plane& p, VecPosition& pos) const {
  pos = UnknownPosition;
  const VecPosition normal = p.getPlaneNormal();
  const double m = m_Vector.dot(normal);
  if (m == 0.0)
    return false;
  // Solves normal.dot(point) + delta = 0 for the step t. For normal (0, 0, 1), delta -5 and a line
  // from (0, 0, 1) along z, t is 4 and pos is (0, 0, 5).
  const double t = -(normal.dot(m_Point) + p.getPlaneDelta()) / m;
  pos = m_Point + m_Vector * t;
  return true;
}

bool Line3::getProjectionOnPlane(const Plane& p, Line3& l) const {
  if (m_Vector.cross(p.getPlaneNormal()).getMagnitude() < Epsilon)
    return false;
  return l.makeLineFromTwoPoints(p.getPointOnPlaneClosestTo(m_Point),
                                 p.getPointOnPlaneClosestTo(m_Point + m_Vector));
}

bool Line3::getLineLineIntersection(const Line3& l, Line3& result, VecPosition* pa,
                                    VecPosition* pb) const {
  const VecPosition p1 = m_Point, p2 = m_Point + m_Vector;
  const VecPosition p3 = l.m_Point, p4 = l.m_Point + l.m_Vector;
  const VecPosition p13 = p1 - p3, p43 = p4 - p3, p21 = p2 - p1;
  if (allBelowEpsilon(p43) || allBelowEpsilon(p21))
    return false;
  const double d1343 = p13.dot(p43), d4321 = p43.dot(p21), d1321 = p13.dot(p21);
  const double d4343 = p43.dot(p43), d2121 = p21.dot(p21);
  const double denom = d2121 * d4343 - d4321 * d4321;
  // For unit directions this is the squared sine of the angle between the lines, so angles below
  // about 0.57 degrees count as parallel.
  if (std::fabs(denom) < Epsilon)
    return false;
  const double mua = (d1343 * d4321 - d1321 * d4343) / denom;
  const double mub = (d1343 + d4321 * mua) / d4343;
  const VecPosition A = p1 + p21 * mua, B = p3 + p43 * mub;
  if (pa != nullptr)
    *pa = A;
  if (pb != nullptr)
    *pb = B;
  // Crossing lines give A == B, which defines no direction; result then keeps its old value
  // although the call succeeds.
  if (A != B)
    result.makeLineFromTwoPoints(A, B);
  return true;
}

VecPosition Line3::getVector() const { return m_Vector; }

void Line3::setVector(const VecPosition& v) { m_Vector = unitDirection(v); }

VecPosition Line3::getPoint() const { return m_Point; }

void Line3::setPoint(const VecPosition& p) { m_Point = p; }

bool Line3::operator==(const Line3& l) const {
  return m_Vector.isParallelTo(l.m_Vector) && getDistanceWithPoint(l.m_Point) < Epsilon;
}

bool Line3::operator!=(const Line3& l) const { return !(*this == l); }

std::string Line3::str() const {
  return "(Line3 V" + m_Vector.str(CARTESIAN) + " P" + m_Point.str(CARTESIAN) + ")";
}

} // namespace Vorn
