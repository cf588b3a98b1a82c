#ifndef VORN_CIRCLE_H
#define VORN_CIRCLE_H

#include "VecPosition.h"

#include <ostream>

namespace Vorn {

// A circle in the x-y plane, or a sphere; the radius is never negative.
class Circle {
public:
  Circle();
  Circle(VecPosition pos, double dR);

  bool setCircle(VecPosition pos, double dR);
  // Only a positive radius is stored; anything else stores 0 and returns false.
  bool setRadius(double dR);
  double getRadius() const;
  bool setCenter(VecPosition pos);
  VecPosition getCenter() const;

  double getCircumference() const;
  double getArea() const;
  double getVolume() const;

  // Strictly inside; with bCircle the height of pos is ignored.
  bool isInside(VecPosition pos, bool bCircle = true) const;
  // Crossing points in the x-y plane; returns their number and always writes both points.
  // Concentric circles have no isolated crossing: 0, and both points become UnknownPosition.
  int getCircleIntersectionPoints(Circle c, VecPosition* p1, VecPosition* p2) const;
  // Area of the overlap of the two discs; with bStrict discs at different heights do not
  // overlap.
  double getIntersectionArea(Circle c, bool bStrict = true) const;

  void show(std::ostream& os) const;

private:
  VecPosition m_posCenter;
  double m_dRadius;
};

} // namespace Vorn

#endif
