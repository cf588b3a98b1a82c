/*
 * Checks planes stored as a unit normal n and an offset d, where points x on the plane satisfy n .
 * x + d = 0. Simple axis-aligned planes give values that can be worked out by hand, and random
 * planes are then tested through geometric properties instead of a second implementation. Rejected
 * input matters as much as results: a zero normal or a parallel plane must leave the existing
 * object as it was.
 */
#include "MathTestSupport.h"

#include "math/Line3.h"
#include "math/Plane.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

using MathTest::expectNear;
using MathTest::stderrOf;
using MathTest::Tol;
using Vorn::Line3;
using Vorn::Plane;
using Vorn::VecPosition;

namespace {

VecPosition randomPoint(std::mt19937& rng) {
  return VecPosition(MathTest::uniform(rng, -5, 5), MathTest::uniform(rng, -5, 5),
                     MathTest::uniform(rng, -5, 5));
}

TEST(PlaneTest, KeepsAUnitNormal) {
  // The arguments are a normal and a point on the plane. The normal shrinks to (0, 0, 1), and d =
  // -(0, 0, 1) . (0, 0, 5) = -5.
  const Plane p(VecPosition(0, 0, 2), VecPosition(0, 0, 5));
  EXPECT_EQ(p.getPlaneNormal(), VecPosition(0, 0, 1));
  EXPECT_EQ(p.getPlaneDelta(), -5);
  // A point exactly on the plane counts as inside; one just 0.001 further along the normal does
  // not.
  EXPECT_TRUE(p.isInside(VecPosition(3, -4, 5)));
  EXPECT_FALSE(p.isInside(VecPosition(3, -4, 5.001)));
  EXPECT_EQ(Plane::XY.getPlaneNormal(), VecPosition(0, 0, 1));
  EXPECT_EQ(Plane::YZ.getPlaneNormal(), VecPosition(1, 0, 0));
  EXPECT_EQ(Plane::XZ.getPlaneNormal(), VecPosition(0, 1, 0));
  EXPECT_EQ(Plane::XZ.getPlaneDelta(), 0);
  Plane q = p;
  EXPECT_TRUE(q.setPlaneDelta(2));
  EXPECT_EQ(q.getPlaneDelta(), 2);
  // Normalising divides the offset along with the normal: 4y + 2 = 0 becomes y + 0.5 = 0. The
  // offset must therefore be set in the scale of the normal that is passed next.
  EXPECT_TRUE(q.setPlaneNormal(VecPosition(0, 4, 0)));
  EXPECT_EQ(q.getPlaneNormal(), VecPosition(0, 1, 0));
  EXPECT_EQ(q.getPlaneDelta(), 0.5);
}

TEST(PlaneTest, ZeroNormalIsRejected) {
  Plane p(VecPosition(0, 0, 2), VecPosition(0, 0, 5));
  EXPECT_EQ(stderrOf([&] { EXPECT_FALSE(p.setPlaneNormal(VecPosition(0, 0, 0))); }),
            "(Plane::setPlaneNormal) Normal vector is zero\n");
  // A rejected setPlane must not apply half of its input, so normal and offset are both checked
  // afterwards.
  stderrOf([&] { p.setPlane(VecPosition(0, 0, 0), VecPosition(1, 1, 1)); });
  EXPECT_EQ(p.getPlaneNormal(), VecPosition(0, 0, 1));
  EXPECT_EQ(p.getPlaneDelta(), -5);
  Plane fresh = Plane::XY;
  // A constructor has no earlier plane to keep, so a zero normal falls back to the XY plane.
  stderrOf([&] { fresh = Plane(VecPosition(0, 0, 0), VecPosition(1, 2, 3)); });
  EXPECT_EQ(fresh.str(), Plane::XY.str());
}

TEST(PlaneTest, DistanceClosestPointAndMirror) {
  const Plane p(VecPosition(0, 0, 2), VecPosition(0, 0, 5));
  EXPECT_NEAR(p.getDistanceToPoint(VecPosition(1, 1, 8)), 3, Tol);
  expectNear(p.getPointOnPlaneClosestTo(VecPosition(1, 1, 8)), VecPosition(1, 1, 5));
  // The point lies 3 above z = 5, so its mirror image lies 3 below, at z = 2.
  expectNear(p.getMirroredPoint(VecPosition(1, 1, 8)), VecPosition(1, 1, 2));
  std::mt19937 rng(10);
  for (int i = 0; i < 200; ++i) {
    const VecPosition n = MathTest::randomUnitVector(rng);
    // The normal is deliberately not of unit length, so distances come out right only if the plane
    // normalises it.
    const Plane plane(n * MathTest::uniform(rng, 0.5, 3), randomPoint(rng));
    const VecPosition x = randomPoint(rng);
    const VecPosition c = plane.getPointOnPlaneClosestTo(x);
    // Together these three checks pin down the closest point: it lies on the plane, at the
    // reported distance, and straight along the normal from x.
    EXPECT_NEAR(plane.getDistanceToPoint(c), 0, 1e-12);
    EXPECT_NEAR(x.getDistanceTo(c), plane.getDistanceToPoint(x), 1e-12);
    EXPECT_NEAR((x - c).cross(n).getMagnitude(), 0, 1e-12);
    const VecPosition m = plane.getMirroredPoint(x);
    // The mirror image is on the other side yet has the same distance, so the distance carries no
    // sign.
    EXPECT_NEAR(plane.getDistanceToPoint(m), plane.getDistanceToPoint(x), 1e-12);
    expectNear((m + x) / 2, c, 1e-12);
    EXPECT_NEAR(plane.getDistanceToPoint(plane.getArbitraryPoint()), 0, 1e-12);
  }
}

TEST(PlaneTest, DihedralAngle) {
  EXPECT_NEAR(Plane::XY.getDihedralAngle(Plane::XZ), 90, Tol);
  EXPECT_NEAR(Plane::XY.getDihedralAngle(Plane::XY), 0, Tol);
  const Plane tilted(VecPosition(0, 1, 1), VecPosition(0, 0, 0));
  EXPECT_NEAR(Plane::XY.getDihedralAngle(tilted), 45, 1e-9);
  // The same points as XY but with the normal reversed: the angle is taken between the normals and
  // is not folded to 0.
  const Plane down(VecPosition(0, 0, -1), VecPosition(0, 0, 0));
  EXPECT_NEAR(Plane::XY.getDihedralAngle(down), 180, Tol);
}

TEST(PlaneTest, IntersectionOfTwoPlanes) {
  Line3 l;
  ASSERT_TRUE(Plane::XY.getIntersectionWithPlane(Plane::XZ, l));
  // The direction equals the cross product of the first normal with the second, (0, 0, 1) x (0, 1,
  // 0), so its sign depends on the order of the planes.
  expectNear(l.getVector(), VecPosition(-1, 0, 0));
  EXPECT_TRUE(l.isPointOnLine(VecPosition(0, 0, 0)));
  std::mt19937 rng(12);
  for (int i = 0; i < 200; ++i) {
    const Plane a(MathTest::randomUnitVector(rng), randomPoint(rng));
    const Plane b(MathTest::randomUnitVector(rng), randomPoint(rng));
    Line3 cut;
    ASSERT_TRUE(a.getIntersectionWithPlane(b, cut));
    // Several points along the line are tried, because one alone would not check its direction.
    for (double t : {-3.0, 0.0, 2.5}) {
      const VecPosition p = cut.getPoint() + cut.getVector() * t;
      EXPECT_NEAR(a.getDistanceToPoint(p), 0, 1e-9);
      EXPECT_NEAR(b.getDistanceToPoint(p), 0, 1e-9);
    }
  }
}

TEST(PlaneTest, ParallelPlanesDoNotIntersect) {
  const Line3 before(VecPosition(1, 2, 3), VecPosition(4, 5, 6));
  // Parallel with the same normal, parallel with the opposite normal, and coincident with XY. The
  // last shares all its points with XY but still has no single line to return.
  const Plane cases[] = {Plane(VecPosition(0, 0, 1), VecPosition(0, 0, 4)),
                         Plane(VecPosition(0, 0, -1), VecPosition(0, 0, 4)),
                         Plane(VecPosition(0, 0, -3), VecPosition(0, 0, 0))};
  for (const Plane& p : cases) {
    Line3 l = before;
    EXPECT_FALSE(Plane::XY.getIntersectionWithPlane(p, l)) << p.str();
    EXPECT_EQ(l.str(), before.str());
  }
}

TEST(PlaneTest, Text) {
  EXPECT_EQ(Plane::XY.str(), "(Plane (0.00 0.00 1.00) 0.00)");
  // The offset is a negated dot product, which can be negative zero for a plane through the
  // origin; the text must not show that as -0.00.
  EXPECT_EQ(Plane(VecPosition(0, 0, 1), VecPosition(0, 0, 0)).str(),
            "(Plane (0.00 0.00 1.00) 0.00)");
  std::ostringstream os;
  Plane(VecPosition(0, 2, 0), VecPosition(0, 1.5, 0)).show(os);
  EXPECT_EQ(os.str(), "(Plane (0.00 1.00 0.00) -1.50)");
}

} // namespace
