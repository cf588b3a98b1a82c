/*
 * Checks planar lines stored as a*y + b*x + c = 0, where a = 0 is a vertical line and b = 0 a
 * horizontal one. Most cases come from tables of hand-solved equations; random lines are checked
 * by substituting points back into the equation and by perpendicularity. Vertical and parallel
 * lines appear throughout because solving for y or dividing by a determinant breaks down there.
 * Such calls are expected to return a fixed fallback value instead of an infinity.
 */
#include "MathTestSupport.h"

#include "math/Circle.h"
#include "math/Line.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

using MathTest::expectNear;
using MathTest::stderrOf;
using MathTest::Tol;
using Vorn::Circle;
using Vorn::Line;
using Vorn::VecPosition;

namespace {

// Compares the stored numbers and not the line they describe, so a builder that returned the same
// line scaled by a factor would fail.
void expectCoefficients(const Line& l, double a, double b, double c) {
  EXPECT_NEAR(l.getACoefficient(), a, Tol) << l.str();
  EXPECT_NEAR(l.getBCoefficient(), b, Tol) << l.str();
  EXPECT_NEAR(l.getCCoefficient(), c, Tol) << l.str();
}

TEST(LineTest, MakesLinesFromPointsAndAngles) {
  const Line diagonal = Line::makeLineFromTwoPoints(VecPosition(0, 0), VecPosition(1, 1));
  expectCoefficients(diagonal, 1, -1, 0);
  EXPECT_NEAR(diagonal.getYGivenX(3), 3, Tol);
  const Line vertical = Line::makeLineFromTwoPoints(VecPosition(2, 0), VecPosition(2, 5));
  expectCoefficients(vertical, 0, 1, -2);
  EXPECT_NEAR(vertical.getXGivenY(7), 2, Tol);
  // Preset to 1 so that the fallback 0 must come from the call. On x = 2 no single y belongs to a
  // given x, and the horizontal line below has the same problem with x.
  double y = 1;
  EXPECT_EQ(stderrOf([&] { y = vertical.getYGivenX(1); }),
            "(Line::getYGivenX) Cannot calculate Y coordinate\n");
  EXPECT_EQ(y, 0);
  const Line horizontal(1, 0, -4);
  double x = 1;
  EXPECT_EQ(stderrOf([&] { x = horizontal.getXGivenY(1); }),
            "(Line::getXGivenY) Cannot calculate X coordinate\n");
  EXPECT_EQ(x, 0);
  expectCoefficients(Line::makeLineFromPositionAndAngle(VecPosition(1, 1), 45), 1, -1, 0);
  expectCoefficients(Line::makeLineFromPositionAndAngle(VecPosition(3, 1), 90), 0, 1, -3);
  // Both given points lie on the line made from them.
  std::mt19937 rng(17);
  for (int i = 0; i < 100; ++i) {
    const VecPosition p(MathTest::uniform(rng, -9, 9), MathTest::uniform(rng, -9, 9));
    const VecPosition q(MathTest::uniform(rng, -9, 9), MathTest::uniform(rng, -9, 9));
    const Line l = Line::makeLineFromTwoPoints(p, q);
    EXPECT_NEAR(l.getDistanceWithPoint(p), 0, 1e-9);
    EXPECT_NEAR(l.getDistanceWithPoint(q), 0, 1e-9);
  }
}

TEST(LineTest, IndexAccess) {
  Line l(1, 2, 3);
  EXPECT_EQ(l[0], 1);
  EXPECT_EQ(l[2], 3);
  l[1] = 5;
  EXPECT_EQ(l.getBCoefficient(), 5);
  double read = 0;
  // The write goes through the non-const operator and the read through the const one, so both
  // bounds checks are covered. The stray 9 must not reach a coefficient.
  EXPECT_EQ(stderrOf([&] {
              l[3] = 9;
              read = static_cast<const Line&>(l)[-2];
            }),
            "(Line::operator []) Index out of bounds: 3\n"
            "(Line::operator []) Index out of bounds: -2\n");
  EXPECT_EQ(read, -1000);
  expectCoefficients(l, 1, 5, 3);
}

TEST(LineTest, IntersectionsOfLines) {
  const Line yx(1, -1, 0), yMinusX(1, 1, -2), vertical(0, 1, -2), horizontal(1, 0, -3);
  struct Case {
    Line a, b;
    VecPosition expected;
  } cases[] = {
      {yx, yMinusX, {1, 1}},
      {yMinusX, yx, {1, 1}},
      {yx, vertical, {2, 2}},
      {vertical, yx, {2, 2}},
      {vertical, horizontal, {2, 3}},
      {horizontal, vertical, {2, 3}},
      {yx, Line(1, -1, 5), {0, 0}},            // parallel
      {vertical, Line(0, 2, 7), {0, 0}},       // parallel verticals
      {horizontal, Line(-1, 0, 1), {0, 0}},    // parallel horizontals of either sign
      {horizontal, Line(-1, -0.0, 1), {0, 0}}, // even with a negative zero
  };
  // The crossing pairs are listed in both orders because the order may decide which line is solved
  // first. Parallel pairs give (0, 0), which a caller can't tell from a real crossing at the
  // origin.
  for (const Case& c : cases) {
    const VecPosition p = c.a.getIntersection(c.b);
    expectNear(p, c.expected, 1e-12, c.a.str() + " / " + c.b.str());
    EXPECT_TRUE(std::isfinite(p.getX()) && std::isfinite(p.getY()));
  }
}

TEST(LineTest, ClosestPointAndDistance) {
  std::mt19937 rng(21);
  for (int i = 0; i < 200; ++i) {
    const Line l =
        i % 3 == 0
            ? Line(0, 1, MathTest::uniform(rng, -5, 5))
            : Line::makeLineFromPositionAndAngle(VecPosition(MathTest::uniform(rng, -5, 5), 1),
                                                 MathTest::uniform(rng, -180, 180));
    const VecPosition p(MathTest::uniform(rng, -9, 9), MathTest::uniform(rng, -9, 9));
    const VecPosition q = l.getPointOnLineClosestTo(p);
    // q is on the line and p - q is perpendicular to it.
    EXPECT_NEAR(l.getACoefficient() * q.getY() + l.getBCoefficient() * q.getX() +
                    l.getCCoefficient(),
                0, 1e-9);
    // Moving by (a, -b) in (x, y) changes a*y + b*x by -a*b + b*a = 0, so this vector points along
    // the line.
    const VecPosition along(l.getACoefficient(), -l.getBCoefficient());
    EXPECT_NEAR((p - q).dot(along), 0, 1e-9);
    EXPECT_NEAR(l.getDistanceWithPoint(p), p.getDistanceTo(q), 1e-12);
    EXPECT_NEAR(l.getDistanceWithPoint(q), 0, 1e-9);
  }
  EXPECT_NEAR(Line(1, 0, -3).getDistanceWithPoint(VecPosition(5, 7)), 4, Tol);
  // The result is the perpendicular through the given point: from (2, 0) it is y = 2 - x, which
  // meets y = x at (1, 1).
  const Line t = Line(1, -1, 0).getTangentLine(VecPosition(2, 0));
  expectNear(Line(1, -1, 0).getIntersection(t), VecPosition(1, 1), 1e-12);
}

TEST(LineTest, InBetween) {
  const Line yx(1, -1, 0);
  EXPECT_TRUE(yx.isInBetween(VecPosition(1, 1), VecPosition(0, 0), VecPosition(2, 2)));
  // A point off the line is judged by its foot: (2, 0) drops to (1, 1), which lies between the
  // ends. The last check shows that an end itself counts as between.
  EXPECT_TRUE(yx.isInBetween(VecPosition(2, 0), VecPosition(0, 0), VecPosition(2, 2)));
  EXPECT_FALSE(yx.isInBetween(VecPosition(3, 3), VecPosition(0, 0), VecPosition(2, 2)));
  EXPECT_TRUE(yx.isInBetween(VecPosition(2, 2), VecPosition(0, 0), VecPosition(2, 2)));
}

TEST(LineTest, CircleCrossings) {
  const Circle unit(VecPosition(0, 0), 1), shifted(VecPosition(1, 2), 2);
  const double s = std::sqrt(0.75);
  // At x = 0.5 the unit circle gives y = sqrt(1 - 0.25), which is s. For a miss the count is 0,
  // yet the first point still holds the foot of the centre, such as (0, 2) for y = 2.
  struct Case {
    Line line;
    Circle circle;
    int count;
    VecPosition p1, p2;
  } cases[] = {
      {Line(1, 0, 0), unit, 2, {1, 0}, {-1, 0}},
      {Line(0, 1, -0.5), unit, 2, {0.5, s}, {0.5, -s}},
      {Line(1, 0, -1), unit, 1, {0, 1}, {0, 1}},
      {Line(0, 1, 1), unit, 1, {-1, 0}, {-1, 0}},
      {Line(1, 0, -2), unit, 0, {0, 2}, {0, 2}},
      {Line(0, 1, -3), unit, 0, {3, 0}, {3, 0}},
      {Line(1, 0, -2), shifted, 2, {3, 2}, {-1, 2}},
      {Line(1, -1, 0), shifted, 2, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    VecPosition p1, p2;
    EXPECT_EQ(c.line.getCircleIntersectionPoints(c.circle, &p1, &p2), c.count) << c.line.str();
    if (c.line.getACoefficient() == 1 && c.line.getBCoefficient() == -1) {
      // y = x through a circle: both points on the line and on the circle.
      for (const VecPosition& p : {p1, p2}) {
        EXPECT_NEAR(p.getX(), p.getY(), 1e-12);
        EXPECT_NEAR(p.getDistanceTo(c.circle.getCenter()), 2, 1e-12);
      }
      continue;
    }
    expectNear(p1, c.p1, 1e-12, c.line.str());
    // With a single root only the first point is computed; the second keeps the fill value.
    if (c.count == 2)
      expectNear(p2, c.p2, 1e-12, c.line.str());
  }
  // Either output pointer may be null when just the count is wanted.
  EXPECT_EQ(Line(1, 0, 0).getCircleIntersectionPoints(unit, nullptr, nullptr), 2);
}

TEST(LineTest, Equation) {
  // The text is solved for y, so signs flip: 1*y - 2x - 3 = 0 prints as y = 2x + 3. The trailing
  // space in the 0.5x case and the lone plus in the y = + 4 case are part of the expected output.
  struct Case {
    Line line;
    const char* text;
  } cases[] = {
      {Line(1, -2, -3), "y = 2x + 3"}, {Line(1, -2, 3), "y = 2x - 3"},
      {Line(-1, 2, 3), "y = 2x + 3"},  {Line(2, -1, 0), "y = 0.5x "},
      {Line(1, 0, -4), "y = + 4"},     {Line(0, 1, -2), "x = 2"},
      {Line(0, 1, 0), "x = 0"},        {Line(1, 0, 0), "y = 0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.line.str(), c.text);
    std::ostringstream a, b;
    a << c.line;
    c.line.show(b);
    EXPECT_EQ(a.str(), c.text);
    EXPECT_EQ(b.str(), c.text);
  }
}

} // namespace
