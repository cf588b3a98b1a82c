/*
 * Checks a circle given by centre and radius: its guarded radius, its measures, the points where
 * two circles cross and the area they share. Crossing points are compared with hand-worked
 * coordinates and also checked against both radii. Shared areas are compared with a numeric
 * integration written here, which does not depend on the formula under test. Some calls take a
 * flag that decides how the height of the positions is treated.
 */
#include "MathTestSupport.h"

#include "math/Circle.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

using MathTest::expectNear;
using MathTest::PiValue;
using MathTest::Tol;
using Vorn::Circle;
using Vorn::VecPosition;

namespace {

// A radius that is not positive is stored as 0 and setRadius then returns false. Zero itself is
// also reported as false, and NaN, for which every ordering comparison fails, must end in the same
// branch.
TEST(CircleTest, RadiusIsNeverNegative) {
  Circle c(VecPosition(0, 0, 0), -1);
  EXPECT_EQ(c.getRadius(), 0);
  EXPECT_FALSE(c.setRadius(0));
  EXPECT_FALSE(c.setRadius(std::nan("")));
  EXPECT_EQ(c.getRadius(), 0);
  EXPECT_TRUE(c.setRadius(2.5));
  EXPECT_EQ(c.getRadius(), 2.5);
  EXPECT_EQ(Circle().getCenter(), Vorn::UnknownPosition);
  EXPECT_EQ(Circle().getRadius(), 0);
  EXPECT_TRUE(c.setCenter(VecPosition(1, 2, 3)));
  EXPECT_EQ(c.getCenter(), VecPosition(1, 2, 3));
  EXPECT_TRUE(c.setCircle(VecPosition(4, 5, 6), 1));
  EXPECT_EQ(c.getCenter(), VecPosition(4, 5, 6));
}

TEST(CircleTest, Measures) {
  const Circle c(VecPosition(3, 4, 0), 2);
  // With radius 2 the area, pi * 2 * 2, and the circumference, 2 * pi * 2, are the same number;
  // the volume is that of a sphere.
  EXPECT_NEAR(c.getArea(), 4 * PiValue, Tol);
  EXPECT_NEAR(c.getCircumference(), 4 * PiValue, Tol);
  EXPECT_NEAR(c.getVolume(), 4.0 / 3.0 * PiValue * 8, Tol);
}

TEST(CircleTest, InsideIsStrict) {
  const Circle unit(VecPosition(0, 0, 0), 1);
  EXPECT_TRUE(unit.isInside(VecPosition(0.5, 0, 0)));
  EXPECT_FALSE(unit.isInside(VecPosition(1, 0, 0)));
  // With the flag set the height difference of 7 is ignored. Without it the distance is spatial,
  // so (0.5, 0, 0.5) at about 0.71 is still inside.
  EXPECT_TRUE(unit.isInside(VecPosition(0.5, 0, 7), true));
  EXPECT_FALSE(unit.isInside(VecPosition(0.5, 0, 7), false));
  EXPECT_TRUE(unit.isInside(VecPosition(0.5, 0, 0.5), false));
}

TEST(CircleTest, CircleCrossings) {
  // Half the common chord of two unit circles whose centres are 1 apart: the chord crosses at 0.5,
  // and 1 - 0.25 = 0.75.
  const double s = std::sqrt(0.75);
  struct Case {
    VecPosition c0;
    double r0;
    VecPosition c1;
    double r1;
    int count;
    VecPosition p1, p2;
  } cases[] = {
      {{0, 0}, 1, {1, 0}, 1, 2, {0.5, s}, {0.5, -s}},
      {{0, 0}, 1, {2, 0}, 1, 1, {1, 0}, {1, 0}},
      {{0, 0}, 1, {0, 2}, 1, 1, {0, 1}, {0, 1}},
      {{1, 1}, 5, {1, 9}, 5, 2, {-2, 5}, {4, 5}},
      // One inside the other touching at (3, 0).
      {{0, 0}, 3, {2, 0}, 1, 1, {3, 0}, {3, 0}},
  };
  for (const Case& c : cases) {
    VecPosition p1, p2;
    EXPECT_EQ(Circle(c.c0, c.r0).getCircleIntersectionPoints(Circle(c.c1, c.r1), &p1, &p2),
              c.count);
    expectNear(p1, c.p1, 1e-12, c.c1.str());
    expectNear(p2, c.p2, 1e-12, c.c1.str());
    // Every crossing point lies on both circles.
    for (const VecPosition& p : {p1, p2}) {
      EXPECT_NEAR(p.getDistanceTo(c.c0), c.r0, 1e-12);
      EXPECT_NEAR(p.getDistanceTo(c.c1), c.r1, 1e-12);
    }
  }
  VecPosition p1, p2;
  // Circles too far apart give 0, and the output pointers may then be null.
  EXPECT_EQ(Circle(VecPosition(0, 0), 1)
                .getCircleIntersectionPoints(Circle(VecPosition(5, 0), 1), &p1, &p2),
            0);
  EXPECT_EQ(Circle(VecPosition(0, 0), 1)
                .getCircleIntersectionPoints(Circle(VecPosition(5, 0), 1), nullptr, nullptr),
            0);
}

TEST(CircleTest, ConcentricCirclesHaveNoCrossing) {
  // Starting from known positions shows that the call overwrites both outputs even when it finds
  // nothing. The centres differ in height alone, which does not count here, so equal radii mean
  // coinciding circles and these also give 0.
  VecPosition p1(1, 1, 1), p2(1, 1, 1);
  for (double r : {1.0, 2.0}) {
    EXPECT_EQ(Circle(VecPosition(2, 3), 1)
                  .getCircleIntersectionPoints(Circle(VecPosition(2, 3, 5), r), &p1, &p2),
              0);
    EXPECT_EQ(p1, Vorn::UnknownPosition);
    EXPECT_EQ(p2, Vorn::UnknownPosition);
  }
}

// Overlap of two discs in one plane by integrating the height of the common part over x.
double numericOverlap(VecPosition c0, double r0, VecPosition c1, double r1) {
  // The x range covered by both discs. When they are apart hi is not above lo, the loop does not
  // run and the area is 0.
  const double lo = std::max(c0.getX() - r0, c1.getX() - r1);
  const double hi = std::min(c0.getX() + r0, c1.getX() + r1);
  const int steps = 200000;
  double area = 0;
  for (int i = 0; i < steps && hi > lo; ++i) {
    // The middle of each strip is used, which makes the sum far more accurate than taking an edge.
    const double x = lo + (i + 0.5) * (hi - lo) / steps;
    // Half the height of the disc at x. The clamp keeps rounding at the rim from passing a
    // negative number to the root.
    const double h0 = std::sqrt(std::max(0.0, r0 * r0 - (x - c0.getX()) * (x - c0.getX())));
    const double h1 = std::sqrt(std::max(0.0, r1 * r1 - (x - c1.getX()) * (x - c1.getX())));
    // The shared part of a strip reaches from the higher of the two lower edges to the lower of
    // the two upper ones; it is empty when they are in reverse order.
    const double top = std::min(c0.getY() + h0, c1.getY() + h1);
    const double bottom = std::max(c0.getY() - h0, c1.getY() - h1);
    area += std::max(0.0, top - bottom) * (hi - lo) / steps;
  }
  return area;
}

TEST(CircleTest, OverlapAreaMatchesIntegration) {
  struct Case {
    VecPosition c0;
    double r0;
    VecPosition c1;
    double r1;
  } cases[] = {
      {{0, 0}, 1, {1, 0}, 1},
      {{0, 0}, 2, {1, 1}, 1.5},
      // The smaller centre lies beyond the common chord: its larger part overlaps.
      {{0, 0}, 1, {0.6, 0}, 0.5},
      {{0, 0}, 0.5, {0.6, 0}, 1},
      {{1, 2, 3}, 1, {2.2, 2.5, 3}, 0.8},
      {{0, 0}, 1, {1.9, 0}, 1},
  };
  for (const Case& c : cases) {
    const double expected = numericOverlap(c.c0, c.r0, c.c1, c.r1);
    EXPECT_NEAR(Circle(c.c0, c.r0).getIntersectionArea(Circle(c.c1, c.r1)), expected, 1e-6)
        << c.c1.str();
    // Swapping the circles must not change the result, which matters when the radii differ.
    EXPECT_NEAR(Circle(c.c1, c.r1).getIntersectionArea(Circle(c.c0, c.r0)), expected, 1e-6);
  }
  // For this pair a closed form exists, two segments of pi / 3 - sqrt(3) / 4 each, so the
  // tolerance can be much tighter than for the integration.
  EXPECT_NEAR(Circle(VecPosition(0, 0), 1).getIntersectionArea(Circle(VecPosition(1, 0), 1)),
              2 * PiValue / 3 - std::sqrt(3.0) / 2, 1e-12);
}

TEST(CircleTest, OverlapAreaSpecialCases) {
  const Circle unit(VecPosition(0, 0, 0), 1);
  EXPECT_EQ(unit.getIntersectionArea(Circle(VecPosition(3, 0, 0), 1)), 0);
  EXPECT_EQ(unit.getIntersectionArea(Circle(VecPosition(2, 0, 0), 1)), 0);
  // A circle lying wholly inside the other shares its full area: 0.2 + 1 is less than 3, so the
  // result is pi.
  EXPECT_NEAR(unit.getIntersectionArea(Circle(VecPosition(0.2, 0, 0), 3)), PiValue, Tol);
  EXPECT_NEAR(unit.getIntersectionArea(unit), PiValue, Tol);
  EXPECT_EQ(unit.getIntersectionArea(Circle(VecPosition(0, 0, 1), 1), true), 0);
  // With the flag false the height difference of 1 acts as the centre distance, giving the same
  // lens as two centres 1 apart in a plane.
  EXPECT_NEAR(unit.getIntersectionArea(Circle(VecPosition(0, 0, 1), 1), false),
              2 * PiValue / 3 - std::sqrt(3.0) / 2, 1e-12);
}

TEST(CircleTest, Show) {
  std::ostringstream os;
  Circle(VecPosition(1, 2, 3), 4.5).show(os);
  EXPECT_EQ(os.str(), "c:(1, 2, 3), r:4.5");
}

} // namespace
