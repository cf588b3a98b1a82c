/*
 * Handles planar lines kept as three coefficients, so a vertical line is simply a = 0 and needs no
 * infinite slope. Construction from points or from an angle ends in makeLineFromTwoPoints, which
 * sets a to 1 or 0. The closest point, the distance and the between test form a chain that rests
 * on the perpendicular through a point and on getIntersection. The coefficients are not
 * normalised: (1, -2, -3) and (2, -4, -6) are the same line.
 */
#include "Line.h"

#include "Algebra.h"
#include "MathHelpers.h"

#include <cmath>
#include <iostream>
#include <sstream>

namespace Vorn {

namespace {

// A null target is skipped, so a caller may leave out a point it does not need.
void store(VecPosition* target, const VecPosition& value) {
  if (target != nullptr)
    *target = value;
}

// Keeps "-0" out of the printed equation.
double withoutNegativeZero(double d) { return d + 0.0; }

} // namespace

Line::Line(double a, double b, double c) : m_a(a), m_b(b), m_c(c) {}

double Line::getACoefficient() const { return m_a; }

double Line::getBCoefficient() const { return m_b; }

double Line::getCCoefficient() const { return m_c; }

double& Line::operator[](int iIndex) {
  // A write through a bad index lands here and so changes no line.
  static double dSpare;
  switch (iIndex) {
  case 0:
    return m_a;
  case 1:
    return m_b;
  case 2:
    return m_c;
  default:
    std::cerr << "(Line::operator []) Index out of bounds: " << iIndex << "\n";
    // Set again on each bad access, so a value written earlier through a bad index is not read
    // back.
    dSpare = UnknownDoubleValue;
    return dSpare;
  }
}

double Line::operator[](int iIndex) const { return const_cast<Line&>(*this)[iIndex]; }

double Line::getYGivenX(double x) const {
  if (m_a == 0.0) {
    std::cerr << "(Line::getYGivenX) Cannot calculate Y coordinate\n";
    return 0.0;
  }
  return -(m_b * x + m_c) / m_a;
}

double Line::getXGivenY(double y) const {
  if (m_b == 0.0) {
    std::cerr << "(Line::getXGivenY) Cannot calculate X coordinate\n";
    return 0.0;
  }
  return -(m_a * y + m_c) / m_b;
}

VecPosition Line::getIntersection(Line line) const {
  // Equal slopes a/b = a2/b2, compared without dividing so vertical lines need no case.
  const double dDenominator = line.m_a * m_b - m_a * line.m_b;
  if (dDenominator == 0.0)
    return VecPosition(0.0, 0.0, 0.0);
  double x = 0.0, y = 0.0;
  // The denominator is not 0 here, so at most one of the two a's is 0, and the line with a = 0 has
  // a usable b. Example: y = 2x + 3 as (1, -2, -3) and y = -x as (1, 1, 0) give -3, x = 3 / -3 =
  // -1 and y = 1.
  if (m_a == 0.0) {
    x = -m_c / m_b;
    y = line.getYGivenX(x);
  } else if (line.m_a == 0.0) {
    x = -line.m_c / line.m_b;
    y = getYGivenX(x);
  } else {
    x = (m_a * line.m_c - line.m_a * m_c) / dDenominator;
    y = getYGivenX(x);
  }
  return VecPosition(x, y, 0.0);
}

int Line::getCircleIntersectionPoints(Circle circle, VecPosition* posSolution1,
                                      VecPosition* posSolution2) const {
  const double x0 = circle.getCenter().getX(), y0 = circle.getCenter().getY();
  const double r = circle.getRadius();
  double s1 = 0.0, s2 = 0.0;
  int iSolutions = 0;
  // A near-vertical line has no usable slope, so x is fixed and the quadratic is in y. Example: x
  // = 3 and radius 5 around the origin give y * y - 16 = 0, so y is 4 or -4.
  if (std::fabs(m_a) < Epsilon) {
    const double xl = -m_c / m_b;
    iSolutions =
        Algebra::abcFormula(1.0, -2.0 * y0, (xl - x0) * (xl - x0) + y0 * y0 - r * r, &s1, &s2);
    store(posSolution1, VecPosition(xl, s1, 0.0));
    store(posSolution2, VecPosition(xl, s2, 0.0));
    return iSolutions;
  }
  const double m = -m_b / m_a, k = -m_c / m_a;
  iSolutions = Algebra::abcFormula(1.0 + m * m, 2.0 * (m * k - x0 - m * y0),
                                   x0 * x0 + k * k - 2.0 * k * y0 + y0 * y0 - r * r, &s1, &s2);
  store(posSolution1, VecPosition(s1, k + m * s1, 0.0));
  store(posSolution2, VecPosition(s2, k + m * s2, 0.0));
  return iSolutions;
}

Line Line::getTangentLine(VecPosition pos) const {
  return Line(m_b, -m_a, m_a * pos.getX() - m_b * pos.getY());
}

// The perpendicular makes the denominator in getIntersection a * a + b * b, so the parallel case
// arises only when both are 0.
VecPosition Line::getPointOnLineClosestTo(VecPosition pos) const {
  return getIntersection(getTangentLine(pos));
}

double Line::getDistanceWithPoint(VecPosition pos) const {
  return pos.getDistanceTo(getPointOnLineClosestTo(pos));
}

// For end points on this line, the foot of pos lies between them exactly when it is no farther
// from either than they are from each other; the ends count as inside.
bool Line::isInBetween(VecPosition pos, VecPosition point1, VecPosition point2) const {
  const VecPosition q = getPointOnLineClosestTo(pos);
  const double D = point1.getDistanceTo(point2);
  return q.getDistanceTo(point1) <= D && q.getDistanceTo(point2) <= D;
}

Line Line::makeLineFromTwoPoints(VecPosition pos1, VecPosition pos2) {
  const double dx = pos2.getX() - pos1.getX();
  double a = 0.0, b = 1.0;
  // Points closer than Epsilon in x, identical ones included, keep a = 0 and b = 1: the vertical
  // line through pos2.
  if (std::fabs(dx) >= Epsilon) {
    a = 1.0;
    b = -(pos2.getY() - pos1.getY()) / dx;
  }
  return Line(a, b, -a * pos2.getY() - b * pos2.getX());
}

Line Line::makeLineFromPositionAndAngle(VecPosition vec, AngDeg angle) {
  return makeLineFromTwoPoints(vec, vec + VecPosition(1.0, angle, 0.0, POLAR));
}

std::string Line::str() const {
  std::ostringstream os;
  show(os);
  return os.str();
}

void Line::show(std::ostream& os) const {
  if (m_a == 0.0) {
    os << "x = " << withoutNegativeZero(-m_c / m_b);
    return;
  }
  os << "y = ";
  if (m_b != 0.0)
    os << -m_b / m_a << "x ";
  // The sign printed is that of the constant term -c/a of y = mx + k.
  const double k = -m_c / m_a;
  if (m_c != 0.0)
    os << (k < 0.0 ? "- " : "+ ") << std::fabs(k);
  if (m_b == 0.0 && m_c == 0.0)
    os << 0;
}

std::ostream& operator<<(std::ostream& os, const Line& l) {
  l.show(os);
  return os;
}

} // namespace Vorn
