#ifndef VORN_LINE_H
#define VORN_LINE_H

#include "Circle.h"
#include "Units.h"
#include "VecPosition.h"

#include <ostream>
#include <string>

namespace Vorn {

// A line in the x-y plane: the points with a*y + b*x + c = 0 (a goes with y, b with x).
class Line {
public:
  Line(double a, double b, double c);

  double getACoefficient() const;
  double getBCoefficient() const;
  double getCCoefficient() const;

  // 0, 1, 2 select a, b, c; any other index writes a message and yields -1000.
  double& operator[](int iIndex);
  double operator[](int iIndex) const;

  // Writes a message and returns 0 on a line along the asked-for axis.
  double getYGivenX(double x) const;
  double getXGivenY(double y) const;

  // Parallel lines give (0, 0, 0).
  VecPosition getIntersection(Line line) const;
  // Returns the number of crossings (0, 1 or 2) and always writes both points.
  int getCircleIntersectionPoints(Circle circle, VecPosition* posSolution1,
                                  VecPosition* posSolution2) const;
  // The line through pos perpendicular to this one.
  Line getTangentLine(VecPosition pos) const;
  VecPosition getPointOnLineClosestTo(VecPosition pos) const;
  double getDistanceWithPoint(VecPosition pos) const;
  bool isInBetween(VecPosition pos, VecPosition point1, VecPosition point2) const;

  static Line makeLineFromTwoPoints(VecPosition pos1, VecPosition pos2);
  static Line makeLineFromPositionAndAngle(VecPosition vec, AngDeg angle);

  // The equation, for example "y = 2x + 3" or "x = 2".
  std::string str() const;
  void show(std::ostream& os) const;

private:
  double m_a;
  double m_b;
  double m_c;
};

std::ostream& operator<<(std::ostream& os, const Line& l);

} // namespace Vorn

#endif
