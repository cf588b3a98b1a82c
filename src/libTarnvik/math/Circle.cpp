/*
 * Models a centre and radius, read as a circle or a sphere depending on the method. Intersection
 * points are worked out in the x-y plane, and the shared area is the sum of two disc segments on
 * either side of the common chord. A radius that is not positive is stored as 0, which leaves
 * nothing inside.
 */
#include "Circle.h"

#include "MathHelpers.h"

#include <algorithm>
#include <cmath>

namespace Vorn {

namespace {

// Area of the part of a disc of radius R cut off by a chord at signed distance a from the
// centre (positive: the part without the centre, negative: the part with it).
double segmentArea(double R, double a) {
  // Clamping keeps rounding from pushing acos out of its domain. At a = 0 the result is half the
  // disc, at a = R zero, at a = -R the whole disc.
  const double dCos = std::clamp(a / R, -1.0, 1.0);
  return R * R * std::acos(dCos) - a * std::sqrt(std::max(0.0, R * R - a * a));
}

void store(VecPosition* target, const VecPosition& value) {
  if (target != nullptr)
    *target = value;
}

} // namespace

Circle::Circle() : m_posCenter(UnknownPosition), m_dRadius(0.0) {}

Circle::Circle(VecPosition pos, double dR) : Circle() { setCircle(pos, dR); }

bool Circle::setCircle(VecPosition pos, double dR) {
  setCenter(pos);
  return setRadius(dR);
}

bool Circle::setRadius(double dR) {
  // NaN fails this comparison too and ends as radius 0.
  if (dR > 0.0) {
    m_dRadius = dR;
    return true;
  }
  m_dRadius = 0.0;
  return false;
}

double Circle::getRadius() const { return m_dRadius; }

bool Circle::setCenter(VecPosition pos) {
  m_posCenter = pos;
  return true;
}

VecPosition Circle::getCenter() const { return m_posCenter; }

double Circle::getCircumference() const { return 2.0 * Pi * m_dRadius; }

double Circle::getArea() const { return Pi * m_dRadius * m_dRadius; }

double Circle::getVolume() const { return 4.1887902047863905 * m_dRadius * m_dRadius * m_dRadius; }

// With bCircle the height difference is dropped by giving pos the centre's z. Points exactly on
// the edge are outside.
bool Circle::isInside(VecPosition pos, bool bCircle) const {
  if (bCircle)
    pos.setZ(m_posCenter.getZ());
  return m_posCenter.getDistanceTo(pos) < m_dRadius;
}

int Circle::getCircleIntersectionPoints(Circle c, VecPosition* p1, VecPosition* p2) const {
  const double x0 = m_posCenter.getX(), y0 = m_posCenter.getY(), r0 = m_dRadius;
  const double x1 = c.m_posCenter.getX(), y1 = c.m_posCenter.getY(), r1 = c.m_dRadius;
  const double dx = x1 - x0, dy = y1 - y0;
  const double d = std::sqrt(dx * dx + dy * dy);
  // Concentric circles have no direction between centres to divide by, even when they coincide.
  if (d == 0.0) {
    store(p1, UnknownPosition);
    store(p2, UnknownPosition);
    return 0;
  }
  // Two circles of radius 5 with centres (0,0) and (6,0) give a = 3 along the line of centres and
  // h = 4 across it, so the points are (3,4) and (3,-4).
  const double a = (r0 * r0 + d * d - r1 * r1) / (2.0 * d);
  const double arg = r0 * r0 - a * a;
  const double h = arg > 0.0 ? std::sqrt(arg) : 0.0;
  const double x = x0 + a * dx / d, y = y0 + a * dy / d;
  store(p1, VecPosition(x - h * dy / d, y + h * dx / d, 0.0));
  store(p2, VecPosition(x + h * dy / d, y - h * dx / d, 0.0));
  // Both points are already stored here; when the circles miss each other they coincide on the
  // line of centres, so the count must be checked.
  if (arg < 0.0)
    return 0;
  return arg == 0.0 ? 1 : 2;
}

double Circle::getIntersectionArea(Circle c, bool bStrict) const {
  if (bStrict && m_posCenter.getZ() != c.m_posCenter.getZ())
    return 0.0;
  const double r0 = m_dRadius, r1 = c.m_dRadius;
  const double d = m_posCenter.getDistanceTo(c.m_posCenter);
  if (d > r0 + r1)
    return 0.0;
  // One disc lies within the other, so the smaller is the overlap. This also catches d = 0 and a
  // zero radius, which the divisions below could not take.
  if (std::fabs(r1 - r0) >= d)
    return Pi * std::min(r0, r1) * std::min(r0, r1);
  // The common chord lies at signed distance a0 from this centre towards the other one.
  const double a0 = (r0 * r0 - r1 * r1 + d * d) / (2.0 * d);
  return segmentArea(r0, a0) + segmentArea(r1, d - a0);
}

void Circle::show(std::ostream& os) const { os << "c:" << m_posCenter << ", r:" << m_dRadius; }

} // namespace Vorn
