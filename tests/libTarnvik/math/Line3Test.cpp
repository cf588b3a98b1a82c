/*
 * Checks infinite 3D lines, held as a direction and a point, first against coordinates worked out
 * by hand and then against geometric properties of random lines. Each random run builds its own
 * engine from a fixed seed, so the tests share no state and can run in any order. Calls that are
 * meant to fail are wrapped to compare what they print, and several outputs are preset to a wrong
 * value so that the expected one has to come from the call.
 */
#include "MathTestSupport.h"

#include "math/Line.h"
#include "math/Line3.h"
#include "math/Plane.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

using MathTest::expectNear;
using MathTest::stderrOf;
using MathTest::Tol;
using Vorn::Line;
using Vorn::Line3;
using Vorn::Plane;
using Vorn::VecPosition;

namespace {

VecPosition randomPoint(std::mt19937& rng) {
  return VecPosition(MathTest::uniform(rng, -5, 5), MathTest::uniform(rng, -5, 5),
                     MathTest::uniform(rng, -5, 5));
}

TEST(Line3Test, Construction) {
  const Line3 x;
  EXPECT_EQ(x.getVector(), VecPosition(1, 0, 0));
  EXPECT_EQ(x.getPoint(), VecPosition(0, 0, 0));
  const Line3 l(VecPosition(1, 1, 1), VecPosition(1, 4, 5));
  expectNear(l.getVector(), VecPosition(0, 0.6, 0.8));
  EXPECT_EQ(l.getPoint(), VecPosition(1, 1, 1));
  Line3 same;
  EXPECT_EQ(stderrOf([&] { same = Line3(VecPosition(1, 2, 3), VecPosition(1, 2, 3)); }),
            "(Line3::makeLineFromTwoPoints) Given points are identical\n");
  EXPECT_EQ(same.str(), x.str());
  Line3 v;
  EXPECT_TRUE(v.makeLineFromVectorAndPoint(VecPosition(0, 0, 3), VecPosition(1, 2, 3)));
  EXPECT_EQ(v.getVector(), VecPosition(0, 0, 1));
  EXPECT_TRUE(v.isPointOnLine(VecPosition(1, 2, 3)));
  // A zero vector is refused with false. The message is that of the two-point builder: a point
  // plus a zero vector is the same point twice.
  EXPECT_EQ(stderrOf([&] {
              EXPECT_FALSE(
                  v.makeLineFromVectorAndPoint(VecPosition(0, 0, 0), VecPosition(7, 7, 7)));
            }),
            "(Line3::makeLineFromTwoPoints) Given points are identical\n");
  const Line3 polar(VecPosition(1, 0, 0), 90, 0);
  expectNear(polar.getVector(), VecPosition(0, 1, 0));
  EXPECT_EQ(polar.getPoint(), VecPosition(1, 0, 0));
}

TEST(Line3Test, DirectionIsUnitEvenForClosePoints) {
  // The points lie about 2.2e-5 apart, so a coarse closeness tolerance in the normalisation would
  // show up here. The direction is (1, 2, 0) / sqrt(5), hence the foot of (1, 2, 5) is (1, 2, 0).
  const Line3 l(VecPosition(0, 0, 0), VecPosition(0.00001, 0.00002, 0));
  EXPECT_NEAR(l.getVector().getMagnitude(), 1, 1e-12);
  expectNear(l.getPointOnLineClosestTo(VecPosition(1, 2, 5)), VecPosition(1, 2, 0), 1e-12);
  Line3 s;
  s.setVector(VecPosition(0, 0, 0.00003));
  EXPECT_EQ(s.getVector(), VecPosition(0, 0, 1));
  s.setPoint(VecPosition(4, 5, 6));
  EXPECT_EQ(s.getPoint(), VecPosition(4, 5, 6));
}

// A planar line a*y + b*x + c = 0 becomes a spatial line at z = 0. For Line(2, 1, -4) both (0, 2)
// and (4, 0) satisfy 2y + x - 4 = 0.
TEST(Line3Test, FromPlanarLine) {
  struct Case {
    Line line;
    VecPosition on1, on2;
  } cases[] = {
      {Line(1, -1, 0), {2, 2, 0}, {-3, -3, 0}},
      {Line(1, 0, -3), {10, 3, 0}, {-4, 3, 0}},
      {Line(0, 1, -2), {2, 9, 0}, {2, -1, 0}},
      {Line(2, 1, -4), {0, 2, 0}, {4, 0, 0}},
  };
  for (const Case& c : cases) {
    const Line3 l(c.line);
    EXPECT_TRUE(l.isPointOnLine(c.on1)) << c.line.str();
    EXPECT_TRUE(l.isPointOnLine(c.on2)) << c.line.str();
    EXPECT_EQ(l.getVector().getZ(), 0);
  }
  Line3 l;
  EXPECT_EQ(stderrOf([&] { l.makeLineFromLineAndXYPlane(Line(0, 0, 1)); }),
            "(Line3::makeLineFromLineAndXYPlane) Line has no direction\n");
  EXPECT_EQ(l.str(), Line3().str());
}

TEST(Line3Test, DistancesAndClosestPoints) {
  EXPECT_NEAR(Line3().getDistanceWithPoint(VecPosition(0, 3, 4)), 5, Tol);
  // The second line runs along y at x = 1, z = 0, so it passes the z axis at distance 1. The pair
  // after it is parallel, where the distance is just the offset (2, 3) across the lines, sqrt(4 +
  // 9).
  const Line3 zAxis(VecPosition(0, 0, 0), VecPosition(0, 0, 1));
  const Line3 shifted(VecPosition(1, 2, 0), VecPosition(1, 3, 0));
  EXPECT_NEAR(zAxis.getDistanceWithLine(shifted), 1, Tol);
  EXPECT_NEAR(Line3().getDistanceWithLine(Line3(VecPosition(0, 2, 3), VecPosition(5, 2, 3))),
              std::sqrt(13.0), Tol);
  std::mt19937 rng(41);
  for (int i = 0; i < 200; ++i) {
    const Line3 l(randomPoint(rng), randomPoint(rng));
    const VecPosition p = randomPoint(rng);
    const VecPosition c = l.getPointOnLineClosestTo(p);
    EXPECT_TRUE(l.isPointOnLine(c));
    EXPECT_NEAR((p - c).dot(l.getVector()), 0, 1e-12);
    EXPECT_NEAR(l.getDistanceWithPoint(p), p.getDistanceTo(c), 1e-12);
    // The shortest segment between two lines is perpendicular to both.
    const Line3 m(randomPoint(rng), randomPoint(rng));
    VecPosition A, B;
    Line3 segment;
    ASSERT_TRUE(l.getLineLineIntersection(m, segment, &A, &B));
    EXPECT_TRUE(l.isPointOnLine(A));
    EXPECT_TRUE(m.isPointOnLine(B));
    EXPECT_NEAR((B - A).dot(l.getVector()), 0, 1e-9);
    EXPECT_NEAR((B - A).dot(m.getVector()), 0, 1e-9);
    EXPECT_NEAR(A.getDistanceTo(B), l.getDistanceWithLine(m), 1e-9);
    EXPECT_TRUE(segment.isPointOnLine(A) && segment.isPointOnLine(B));
  }
}

TEST(Line3Test, ZeroDirectionReportsSentinel) {
  Line3 l;
  // A zero direction is accepted here, and the later queries answer with sentinels: -1000 for the
  // distance, false for the membership test, and false with UnknownPosition for the intersection.
  l.setVector(VecPosition(0, 0, 0));
  double d = 0;
  EXPECT_EQ(stderrOf([&] { d = l.getDistanceWithPoint(VecPosition(1, 1, 1)); }),
            "(Line3::getDistanceWithLine) Direction vector is zero\n");
  EXPECT_EQ(d, -1000);
  bool on = true;
  stderrOf([&] { on = l.isPointOnLine(VecPosition(1, 1, 1)); });
  EXPECT_FALSE(on);
  VecPosition p;
  bool met = true;
  stderrOf([&] { met = l.getIntersectionWithLine(Line3(), p); });
  EXPECT_FALSE(met);
  EXPECT_EQ(p, Vorn::UnknownPosition);
}

TEST(Line3Test, IntersectionWithLine) {
  const Line3 x;
  const Line3 y(VecPosition(2, -1, 0), VecPosition(2, 1, 0));
  VecPosition p;
  ASSERT_TRUE(x.getIntersectionWithLine(y, p));
  expectNear(p, VecPosition(2, 0, 0));
  // Seen along z this line crosses the x axis at (2, 0), but it runs at z = 1, so the two never
  // touch. p still holds the earlier hit and must be overwritten by the sentinel.
  const Line3 skew(VecPosition(2, -1, 1), VecPosition(2, 1, 1));
  EXPECT_FALSE(x.getIntersectionWithLine(skew, p));
  EXPECT_EQ(p, Vorn::UnknownPosition);
  const Line3 parallel(VecPosition(0, 1, 0), VecPosition(1, 1, 0));
  EXPECT_FALSE(x.getIntersectionWithLine(parallel, p));
  // The same line, pointing either way, meets this one in its own point.
  for (const Line3& same : {Line3(VecPosition(5, 0, 0), VecPosition(6, 0, 0)),
                            Line3(VecPosition(6, 0, 0), VecPosition(5, 0, 0))}) {
    ASSERT_TRUE(x.getIntersectionWithLine(same, p)) << same.str();
    EXPECT_EQ(p, VecPosition(0, 0, 0));
  }
  std::mt19937 rng(43);
  for (int i = 0; i < 100; ++i) {
    const VecPosition meet = randomPoint(rng);
    const Line3 a(meet, meet + MathTest::randomUnitVector(rng) * 2);
    const Line3 b(meet - MathTest::randomUnitVector(rng) * 3, meet);
    // For unit directions the length of the cross product is the sine of their angle, so pairs
    // within about 0.6 degrees of parallel are skipped. There a tiny rounding error would move the
    // crossing point far along the lines.
    if (a.getVector().cross(b.getVector()).getMagnitude() < 0.01)
      continue;
    ASSERT_TRUE(a.getIntersectionWithLine(b, p));
    expectNear(p, meet, 1e-9);
  }
}

// Equality respects the sign of the direction but ignores where along the line the stored point
// lies. A sideways offset of 0.1 makes lines differ, while 0.00001 falls within the tolerance.
TEST(Line3Test, Equality) {
  const Line3 x;
  EXPECT_TRUE(x == Line3(VecPosition(3, 0, 0), VecPosition(4, 0, 0)));
  EXPECT_FALSE(x == Line3(VecPosition(4, 0, 0), VecPosition(3, 0, 0)));
  EXPECT_TRUE(x != Line3(VecPosition(3, 0.1, 0), VecPosition(4, 0.1, 0)));
  EXPECT_FALSE(x != Line3(VecPosition(-2, 0.00001, 0), VecPosition(7, 0.00001, 0)));
}

TEST(Line3Test, IntersectionWithPlaneAndProjection) {
  const Plane p(VecPosition(0, 0, 1), VecPosition(0, 0, 2));
  VecPosition hit;
  // The direction is along (1, 2, 1), so two steps from (1, 1, 0) reach z = 2 at (3, 5, 2). The
  // default line runs parallel to the plane and gets false with the sentinel.
  ASSERT_TRUE(Line3(VecPosition(1, 1, 0), VecPosition(2, 3, 1)).getIntersectionWithPlane(p, hit));
  expectNear(hit, VecPosition(3, 5, 2));
  EXPECT_FALSE(Line3().getIntersectionWithPlane(p, hit));
  EXPECT_EQ(hit, Vorn::UnknownPosition);
  std::mt19937 rng(47);
  for (int i = 0; i < 100; ++i) {
    const Plane plane(MathTest::randomUnitVector(rng), randomPoint(rng));
    const Line3 l(randomPoint(rng), randomPoint(rng));
    ASSERT_TRUE(l.getIntersectionWithPlane(plane, hit));
    EXPECT_NEAR(plane.getDistanceToPoint(hit), 0, 1e-9);
    EXPECT_TRUE(l.isPointOnLine(hit));
    Line3 shadow;
    ASSERT_TRUE(l.getProjectionOnPlane(plane, shadow));
    EXPECT_NEAR(shadow.getVector().dot(plane.getPlaneNormal()), 0, 1e-9);
    EXPECT_TRUE(shadow.isPointOnLine(plane.getPointOnPlaneClosestTo(l.getPoint())));
  }
  // Standing upright on the plane, either way round, the projection is a point.
  for (const VecPosition& dir : {VecPosition(0, 0, 1), VecPosition(0, 0, -1)}) {
    // The projection has no direction left. That counts as an ordinary outcome, so false is
    // returned and nothing may be printed.
    Line3 up, shadow;
    up.makeLineFromVectorAndPoint(dir, VecPosition(1, 1, 1));
    EXPECT_EQ(stderrOf([&] { EXPECT_FALSE(up.getProjectionOnPlane(p, shadow)); }), "");
  }
}

TEST(Line3Test, Text) { EXPECT_EQ(Line3().str(), "(Line3 V(1.00 0.00 0.00) P(0.00 0.00 0.00))"); }

} // namespace
