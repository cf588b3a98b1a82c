/*
 * Pins down the arithmetic, geometry, comparison and text output of the three-coordinate vector.
 * Most tests run a local table of cases through the const queries, while mutating methods work on
 * a copy so the table stays intact. Computed coordinates are compared within a tolerance;
 * equality, ordering and text are compared exactly. Angles are in degrees, with theta measured in
 * the x-y plane and phi as the elevation above it.
 */
#include "math/VecPosition.h"

#include <cmath>
#include <gtest/gtest.h>
#include <iomanip>
#include <limits>
#include <sstream>
#include <type_traits>

using Vorn::CARTESIAN;
using Vorn::POLAR;
using Vorn::VecPosition;

namespace {

// Absolute tolerance for results that pass through trigonometry or a square root, where exact
// equality would fail on rounding.
constexpr double Tol = 1e-9;
constexpr double Inf = std::numeric_limits<double>::infinity();

// A plain value that lives in registers and arrays: no heap, no vtable.
static_assert(std::is_trivially_copyable<VecPosition>::value, "plain value type");
static_assert(sizeof(VecPosition) == 3 * sizeof(double), "three doubles and nothing else");
// Reading the coordinates inside a static_assert requires constexpr getters, so losing that
// property breaks the build, not just a test run.
static_assert(Vorn::UnknownPosition.getX() == -1000.0 && Vorn::UnknownPosition.getY() == -1000.0 &&
                  Vorn::UnknownPosition.getZ() == -1000.0,
              "the sentinel is a compile-time constant");

// Compares coordinate by coordinate; the label in what tells which check of a shared loop failed.
void expectNear(const VecPosition& actual, const VecPosition& expected, const char* what) {
  EXPECT_NEAR(actual.getX(), expected.getX(), Tol) << what;
  EXPECT_NEAR(actual.getY(), expected.getY(), Tol) << what;
  EXPECT_NEAR(actual.getZ(), expected.getZ(), Tol) << what;
}

TEST(VecPositionTest, ConstructsFromCartesianOrPolarNumbers) {
  const double h = std::sqrt(0.5);
  struct Case {
    double a, b, c;
    VecPosition expected;
  } cases[] = {
      {2, 90, 0, {0, 2, 0}},
      {1, 0, 90, {0, 0, 1}},
      {2, 45, 0, {2 * h, 2 * h, 0}},
      {2, 0, -30, {std::sqrt(3.0), 0, -1}},
      {1, 180, 45, {-h, 0, h}},
      {0, 123, 45, {0, 0, 0}},
      {2, -90, 60, {0, -1, std::sqrt(3.0)}},
  };
  // A polar triple is length, theta, phi. For (2, -90, 60) the height is 2 sin 60 = sqrt(3) and
  // the ground length 2 cos 60 = 1, which theta -90 points along negative y, giving (0, -1,
  // sqrt(3)).
  for (const Case& c : cases) {
    expectNear(VecPosition(c.a, c.b, c.c, POLAR), c.expected, "polar constructor");
    expectNear(VecPosition::getVecPositionFromPolar(c.a, c.b, c.c), c.expected, "from polar");
    // Starts from nonzero coordinates so that one left unwritten by the setter would show up,
    // notably where the expected value is 0.
    VecPosition v(9, 9, 9);
    v.setVecPosition(c.a, c.b, c.c, POLAR);
    expectNear(v, c.expected, "setVecPosition polar");
  }
  VecPosition v(1, -2, 3);
  EXPECT_EQ(v.getX(), 1);
  EXPECT_EQ(v.getY(), -2);
  EXPECT_EQ(v.getZ(), 3);
  v.setVecPosition(4, 5, 6, CARTESIAN);
  EXPECT_EQ(v, VecPosition(4, 5, 6));
  EXPECT_EQ(VecPosition(), VecPosition(0, 0, 0));
  // The setters return a bool, so && also stops at the first one that reports failure, and the
  // next check would then see the old coordinates.
  EXPECT_TRUE(v.setX(-1) && v.setY(-2) && v.setZ(-3));
  EXPECT_EQ(v, VecPosition(-1, -2, -3));
}

TEST(VecPositionTest, PolarAnglesOfAVector) {
  struct Case {
    VecPosition v;
    double theta, phi, magnitude;
  } cases[] = {
      {{0, 0, 1}, 0, 90, 1},
      {{1, 1, 0}, 45, 0, std::sqrt(2.0)},
      {{0, -1, -1}, -90, -45, std::sqrt(2.0)},
      {{0, 0, 0}, 0, 0, 0},
      {{-1, 0, 0}, 180, 0, 1},
      {{3, 4, 12}, 53.13010235415598, 67.38013505195957, 13},
      {{0.00005, 0.00005, 0}, 0, 0, std::sqrt(2.0) * 0.00005}, // too short to have a direction
  };
  // For (3, 4, 12) the ground length is 5, so theta is atan(4/3) = 53.13, phi is atan(12/5) =
  // 67.38 and the magnitude is 13. The very short vector reports angle 0 instead of 45, yet its
  // magnitude is still the true length.
  for (const Case& c : cases) {
    EXPECT_NEAR(c.v.getTheta(), c.theta, Tol) << c.v;
    EXPECT_NEAR(c.v.getDirection(), c.theta, Tol) << c.v;
    EXPECT_NEAR(c.v.getPhi(), c.phi, 1e-8) << c.v;
    EXPECT_NEAR(c.v.getMagnitude(), c.magnitude, Tol) << c.v;
  }
  EXPECT_NEAR(VecPosition(1, 1, 0).getDirectionFrom(VecPosition(0, 0, 5)), 45, Tol);
  // The direction runs from the argument to the object: (0, 0) - (1, 1) = (-1, -1), which points
  // at -135 degrees. Swapping the two would give 45.
  EXPECT_NEAR(VecPosition(0, 0, 0).getDirectionFrom(VecPosition(1, 1, 0)), -135, Tol);
  // Coinciding points have no direction, and the agreed answer is 0.
  EXPECT_NEAR(VecPosition(2, 3, 0).getDirectionFrom(VecPosition(2, 3, 0)), 0, Tol);
}

TEST(VecPositionTest, DistancesInSpaceAndOnTheGround) {
  const VecPosition a(3, 4, 12);
  EXPECT_DOUBLE_EQ(a.getDistanceOnPlane(VecPosition()), 5);
  EXPECT_DOUBLE_EQ(a.getDistanceTo(VecPosition()), 13);
  EXPECT_DOUBLE_EQ(VecPosition(1, 1, 1).getDistanceTo(VecPosition(4, 5, 1)), 5);
  // The ground distance ignores height: x differs by 3 and y by 4, giving 5 even though z differs
  // by 16.
  EXPECT_DOUBLE_EQ(VecPosition(1, 1, -7).getDistanceOnPlane(VecPosition(-2, -3, 9)), 5);
}

TEST(VecPositionTest, ArithmeticIsComponentWise) {
  const VecPosition a(1, 2, 3);
  const VecPosition b(4, -5, 8);
  // Each row holds the binary operator's result and that of its compound form, so both are held to
  // one expected value. Negation has no compound form and repeats its result.
  struct Case {
    const char* op;
    VecPosition result, compound;
  } cases[] = {
      {"-a", -a, -a},
      {"a+b", a + b,
       [&] {
         // The compound operators modify their left side, so each lambda works on a copy; changing
         // a itself would spoil the rows evaluated after it.
         VecPosition v = a;
         v += b;
         return v;
       }()},
      {"a-b", a - b,
       [&] {
         VecPosition v = a;
         v -= b;
         return v;
       }()},
      {"a*b", a * b,
       [&] {
         VecPosition v = a;
         v *= b;
         return v;
       }()},
      {"a/b", a / b,
       [&] {
         VecPosition v = a;
         v /= b;
         return v;
       }()},
      {"a+2", a + 2.0,
       [&] {
         VecPosition v = a;
         v += 2.0;
         return v;
       }()},
      {"a-2", a - 2.0,
       [&] {
         VecPosition v = a;
         v -= 2.0;
         return v;
       }()},
      {"a*2", a * 2.0,
       [&] {
         VecPosition v = a;
         v *= 2.0;
         return v;
       }()},
      {"a/2", a / 2.0,
       [&] {
         VecPosition v = a;
         v /= 2.0;
         return v;
       }()},
  };
  // Matched to cases by index, so a new operator row needs its expected value at the same position
  // here. The loop length comes from this array.
  const VecPosition expected[] = {{-1, -2, -3}, {5, -3, 11},         {-3, 7, -5},
                                  {4, -10, 24}, {0.25, -0.4, 0.375}, {3, 4, 5},
                                  {-1, 0, 1},   {2, 4, 6},           {0.5, 1, 1.5}};
  for (size_t i = 0; i < sizeof(expected) / sizeof(expected[0]); ++i) {
    expectNear(cases[i].result, expected[i], cases[i].op);
    expectNear(cases[i].compound, expected[i], cases[i].op);
  }
  EXPECT_EQ(a, VecPosition(1, 2, 3)) << "operands are left alone";
  VecPosition v(1, 2, 3);
  // Assigning a single number fills all three coordinates.
  v = 7.5;
  EXPECT_EQ(v, VecPosition(7.5, 7.5, 7.5));
  v = VecPosition(1, 1, 1) / 0.0; // unchecked: infinities, not a crash
  // Comparing with a scalar demands that each coordinate equals it, so this checks three
  // infinities at once.
  EXPECT_EQ(v, Inf);
}

TEST(VecPositionTest, ComparisonsAreExact) {
  struct Case {
    VecPosition a, b;
    bool equal;
  } cases[] = {
      {{1, 2, 3}, {1, 2, 3}, true},    {{1, 2, 3}, {1, 2, 3 + 1e-12}, false},
      {{1, 2, 3}, {3, 2, 1}, false},   {{0, 0, 0}, {-0.0, 0, 0}, true},
      {{1, 2, 3}, {1, 2.5, 3}, false},
  };
  // A difference of 1e-12 already makes two vectors unequal, while -0.0 equals 0 as usual for
  // floating point.
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.a << " " << c.b;
    EXPECT_EQ(c.a != c.b, !c.equal) << c.a << " " << c.b;
  }
  struct ScalarCase {
    VecPosition a;
    double d;
    bool equal;
  } scalarCases[] = {
      {{2, 2, 2}, 2, true},
      {{2, 2, 2.0000001}, 2, false},
      {{2, 0, 0}, 2, false},
      {{0, 0, 0}, 0, true},
  };
  // Equality with a number needs all three coordinates to match: (2, 0, 0) is not equal to 2.
  for (const ScalarCase& c : scalarCases) {
    EXPECT_EQ(c.a == c.d, c.equal) << c.a << " " << c.d;
    EXPECT_EQ(c.a != c.d, !c.equal) << c.a << " " << c.d;
  }
}

TEST(VecPositionTest, SetMagnitudeLeavesNearZeroVectorsAlone) {
  struct Case {
    VecPosition v;
    double magnitude;
    VecPosition expected;
  } cases[] = {
      {{3, 4, 0}, 10, {6, 8, 0}},
      {{0, 0, -2}, 1, {0, 0, -1}},
      {{1, 2, 2}, 6, {2, 4, 4}},
      {{3, 4, 0}, -5, {-3, -4, 0}},
      {{0, 0, 0}, 1, {0, 0, 0}},
      {{0.00005, 0, 0}, 1, {0.00005, 0, 0}},
      {{0.00005, 0.00005, 0.00005}, 3, {0.00005, 0.00005, 0.00005}},
  };
  // A negative magnitude flips the vector: (3, 4, 0) has length 5, so asking for -5 scales by -1.
  // Vectors too short to have a reliable direction come back unchanged, whatever length is asked
  // for.
  for (const Case& c : cases) {
    VecPosition v = c.v;
    VecPosition copy = v.setMagnitude(c.magnitude);
    expectNear(v, c.expected, "setMagnitude changes the vector");
    EXPECT_EQ(copy, v) << "and returns the result";
  }
  VecPosition zero;
  // Normalizing a zero vector must leave zeros; dividing by its length would produce NaN.
  EXPECT_EQ(zero.normalize(), VecPosition(0, 0, 0));
  VecPosition v(0, -3, 4);
  expectNear(v.normalize(), VecPosition(0, -0.6, 0.8), "normalize");
  EXPECT_NEAR(v.getMagnitude(), 1.0, Tol);
}

TEST(VecPositionTest, DotCrossAndParallel) {
  EXPECT_EQ(VecPosition(1, 2, 3).dot(VecPosition(4, 5, 6)), 32);
  EXPECT_EQ(VecPosition(1, 0, 0).dot(VecPosition(0, 1, 0)), 0);
  EXPECT_EQ(VecPosition(1, 0, 0).cross(VecPosition(0, 1, 0)), VecPosition(0, 0, 1));
  EXPECT_EQ(VecPosition(0, 1, 0).cross(VecPosition(1, 0, 0)), VecPosition(0, 0, -1));
  // Worked out: (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3). The two unit-vector checks above
  // fix the right-handed orientation.
  EXPECT_EQ(VecPosition(1, 2, 3).cross(VecPosition(4, 5, 6)), VecPosition(-3, 6, -3));

  struct Case {
    VecPosition a, b;
    bool parallel;
  } cases[] = {
      {{1, 0, 0}, {-1, 0, 0}, false}, // opposite ways do not count
      {{2, 0, 0}, {5, 0, 0}, true},   {{1, 2, 2}, {2, 4, 4}, true},  {{0, 0, 0}, {1, 0, 0}, false},
      {{1, 0, 0}, {0, 0, 0}, false},  {{0, 0, 0}, {0, 0, 0}, false}, {{1, 1, 0}, {1, 0, 0}, false},
  };
  // Parallel means pointing the same way, so a zero vector is parallel to nothing, not even to
  // another zero vector.
  for (const Case& c : cases)
    EXPECT_EQ(c.a.isParallelTo(c.b), c.parallel) << c.a << " " << c.b;
}

TEST(VecPositionTest, RotationAndFrameChanges) {
  struct Case {
    VecPosition v;
    double angle;
    VecPosition expected;
  } cases[] = {
      {{1, 0, 0}, 90, {0, 1, 0}},  {{1, 0, 1}, 180, {-1, 0, 1}}, {{0, 2, 0}, -90, {2, 0, 0}},
      {{1, 1, 0}, 360, {1, 1, 0}}, {{0, 0, 0}, 45, {0, 0, 0}},
  };
  // Positive angles turn counterclockwise in the x-y plane, taking (1, 0) to (0, 1) at 90 degrees.
  // Height is untouched, as the row with z = 1 shows.
  for (const Case& c : cases) {
    VecPosition v = c.v;
    VecPosition copy = v.rotate(c.angle);
    expectNear(v, c.expected, "rotate");
    EXPECT_EQ(copy, v);
  }

  VecPosition p(1, 1, 0);
  // The origin is subtracted first, then the frame's angle is turned back: (1, 1) - (1, 0) = (0,
  // 1), and turning by -90 gives (1, 0).
  VecPosition rel = p.globalToRelative(VecPosition(1, 0, 0), 90);
  expectNear(p, VecPosition(1, 0, 0), "globalToRelative changes the vector");
  EXPECT_EQ(rel, p);
  // The inverse runs in the opposite order: (1, 0) turned by 90 is (0, 1), and adding the origin
  // (1, 0) gives (1, 1). Adding before turning would land elsewhere.
  VecPosition glob = p.relativeToGlobal(VecPosition(1, 0, 0), 90);
  expectNear(p, VecPosition(1, 1, 0), "relativeToGlobal undoes it");
  EXPECT_EQ(glob, p);

  // An uneven angle, a nonzero height and an origin off the axes make errors visible that the
  // right-angle case could hide.
  VecPosition q(-2, 5, 0.5);
  q.globalToRelative(VecPosition(3, -1, 0), -37);
  q.relativeToGlobal(VecPosition(3, -1, 0), -37);
  expectNear(q, VecPosition(-2, 5, 0.5), "round trip");
}

TEST(VecPositionTest, PointOnLineFraction) {
  const VecPosition a(0, 0, 0);
  VecPosition b(2, 4, 6);
  struct Case {
    double frac;
    VecPosition expected;
  } cases[] = {
      {0, {0, 0, 0}}, {1, {2, 4, 6}}, {0.5, {1, 2, 3}}, {2, {4, 8, 12}}, {-1, {-2, -4, -6}}};
  // The fraction is not clamped: 2 goes as far again beyond b, and -1 goes the same distance
  // behind a.
  for (const Case& c : cases)
    expectNear(a.getVecPositionOnLineFraction(b, c.frac), c.expected, "fraction");
  EXPECT_EQ(a, VecPosition(0, 0, 0));
  EXPECT_EQ(b, VecPosition(2, 4, 6));
}

TEST(VecPositionTest, RelativePositionTests) {
  const VecPosition p(1, 2, 3);
  const VecPosition lower(0, 1, 2);
  const VecPosition same(1, 2, 3);
  const VecPosition higher(2, 3, 4);
  // Each relation is overloaded for a vector and a plain number. The two member pointer types
  // select the overload, so the same name can initialize both fields.
  struct Case {
    const char* name;
    bool (VecPosition::*vecTest)(const VecPosition&) const;
    bool (VecPosition::*valueTest)(const double&) const;
    double coordinate; // p's coordinate that the test looks at
    bool againstLower, againstHigher;
  } cases[] = {
      {"isInFrontOf", &VecPosition::isInFrontOf, &VecPosition::isInFrontOf, 1, true, false},
      {"isBehindOf", &VecPosition::isBehindOf, &VecPosition::isBehindOf, 1, false, true},
      {"isLeftOf", &VecPosition::isLeftOf, &VecPosition::isLeftOf, 2, false, true},
      {"isRightOf", &VecPosition::isRightOf, &VecPosition::isRightOf, 2, true, false},
      {"isUpOf", &VecPosition::isUpOf, &VecPosition::isUpOf, 3, true, false},
      {"isDownOf", &VecPosition::isDownOf, &VecPosition::isDownOf, 3, false, true},
  };
  // The expected flags fix the axes: in front means larger x, left means smaller y, and up means
  // larger z. The number overload is probed one below and one above p's own coordinate, so it must
  // give the same answers as the vector overload.
  for (const Case& c : cases) {
    EXPECT_EQ((p.*c.vecTest)(lower), c.againstLower) << c.name;
    EXPECT_EQ((p.*c.vecTest)(higher), c.againstHigher) << c.name;
    EXPECT_FALSE((p.*c.vecTest)(same)) << c.name << ": strict";
    EXPECT_EQ((p.*c.valueTest)(c.coordinate - 1), c.againstLower) << c.name;
    EXPECT_EQ((p.*c.valueTest)(c.coordinate + 1), c.againstHigher) << c.name;
    EXPECT_FALSE((p.*c.valueTest)(c.coordinate)) << c.name << ": strict";
  }
  EXPECT_TRUE(p.isBetweenX(lower, higher));
  EXPECT_TRUE(p.isBetweenY(lower, higher));
  EXPECT_TRUE(p.isBetweenZ(lower, higher));
  // The bounds are ordered and exclusive: swapped bounds contain nothing, and a coordinate equal
  // to either bound is not between them.
  EXPECT_FALSE(p.isBetweenX(higher, lower));
  EXPECT_FALSE(p.isBetweenY(same, higher));
  EXPECT_FALSE(p.isBetweenZ(lower, same));
  EXPECT_TRUE(p.isBetweenX(0.5, 1.5));
  EXPECT_TRUE(p.isBetweenY(1.5, 2.5));
  EXPECT_TRUE(p.isBetweenZ(2.5, 3.5));
  EXPECT_FALSE(p.isBetweenX(1.0, 1.5));
  EXPECT_FALSE(p.isBetweenY(2.5, 1.5));
  EXPECT_FALSE(p.isBetweenZ(2.5, 3.0));
}

TEST(VecPositionTest, IndexOperatorGivesTheCoordinatesOrTheSpareValue) {
  VecPosition v(1, 2, 3);
  // A const view of the same vector, needed to reach the const overload of the index operator; v
  // itself picks the one that returns a writable reference.
  const VecPosition& cv = v;
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(cv[1], 2);
  EXPECT_EQ(cv[2], 3);
  v[1] = 20;
  EXPECT_EQ(v, VecPosition(1, 20, 3));

  struct Case {
    int index;
    const char* message;
  } cases[] = {{3, "(VecPosition::operator []) Index out of range: 3\n"},
               {-1, "(VecPosition::operator []) Index out of range: -1\n"},
               {1000000, "(VecPosition::operator []) Index out of range: 1000000\n"}};
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    double dConst = cv[c.index];
    double& spare = v[c.index];
    // Read before the write below, since spare is a reference and would otherwise yield 99. As
    // each case leaves 99 behind, the next one shows whether the value is restored.
    const double dRead = spare;
    spare = 99; // lands in the spare, not in a vector
    std::string strErr = testing::internal::GetCapturedStderr();
    EXPECT_EQ(dConst, -1000) << c.index;
    EXPECT_EQ(dRead, -1000) << c.index << ": the spare is reset before each use";
    // The message is expected twice because both the const and the non-const overload were called
    // with the bad index.
    EXPECT_EQ(strErr, std::string(c.message) + c.message);
    EXPECT_EQ(v, VecPosition(1, 20, 3));
  }
}

// Takes one step per turn, so it suits small angles only: at 1e300, subtracting 360 changes
// nothing and the loop would not end. Both 180 and -180 are left as they are.
double normalizeByTurns(double angle) { // the plain stepping rule, for comparison
  while (angle > 180)
    angle -= 360;
  while (angle < -180)
    angle += 360;
  return angle;
}

TEST(VecPositionTest, NormalizeAngleByWholeTurns) {
  struct Case {
    double angle, expected, expected360;
  } cases[] = {
      {190, -170, 190},
      {-190, 170, 170},
      {540, 180, 180},
      {-540, -180, 180},
      {180, 180, 180},
      {-180, -180, 180},
      {0, 0, 0},
      {360, 0, 0},
      {-360, 0, 0},
      {720.5, 0.5, 0.5},
      {-90, -90, 270},
      {719, -1, 359},
      {36000000090.0, 90, 90},
      {1e18, -80, 280},    // 10^18 = 280 (mod 360)
      {-1e-20, -1e-20, 0}, // one turn up rounds to 360 itself, which wraps to 0
  };
  // The two ranges differ at the half turn: normalizeAngle keeps its sign, so -540 gives -180,
  // while normalizeAngleTo360 gives 180. For 719, two turns down leave -1, which becomes 359 in
  // the range from 0 up to but excluding 360.
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(VecPosition::normalizeAngle(c.angle), c.expected) << c.angle;
    EXPECT_DOUBLE_EQ(VecPosition::normalizeAngleTo360(c.angle), c.expected360) << c.angle;
  }
  // Checked through the sign bit because -0.0 compares equal to 0 and an ordinary comparison would
  // not notice it.
  EXPECT_FALSE(std::signbit(VecPosition::normalizeAngle(-720))) << "whole turns give +0";
  // Demands bit-equal values, not just close ones, over about four turns each way; the uneven step
  // avoids testing whole degrees alone.
  for (double angle = -1500; angle <= 1500; angle += 0.37)
    ASSERT_EQ(VecPosition::normalizeAngle(angle), normalizeByTurns(angle)) << angle;
}

TEST(VecPositionTest, NormalizeAngleEndsForHugeAndNonFiniteAngles) {
  // Doubles of this size are spaced too widely to hold a meaningful fraction of a degree, so just
  // the result's range is checked. Returning at all is part of the test.
  for (double angle : {1e300, -1e300, std::numeric_limits<double>::max(), 1e17 + 0.5}) {
    double d = VecPosition::normalizeAngle(angle);
    EXPECT_TRUE(d >= -180 && d <= 180) << angle << " gave " << d;
    double d360 = VecPosition::normalizeAngleTo360(angle);
    EXPECT_TRUE(d360 >= 0 && d360 < 360) << angle << " gave " << d360;
  }
  // Infinity and NaN have no equivalent angle, so NaN is passed on to the caller.
  for (double angle : {Inf, -Inf, std::nan("")}) {
    EXPECT_TRUE(std::isnan(VecPosition::normalizeAngle(angle))) << angle;
    EXPECT_TRUE(std::isnan(VecPosition::normalizeAngleTo360(angle))) << angle;
  }
}

TEST(VecPositionTest, TextForms) {
  struct Case {
    VecPosition v;
    const char* cartesian;
    const char* polar;
  } cases[] = {
      {{1, 2, 3}, "(1.00 2.00 3.00)", "spheric(3.74 63.43 53.30)"},
      {{1, -2.5, 0}, "(1.00 -2.50 0.00)", "spheric(2.69 -68.20 0.00)"},
      {{0, 2, 0}, "(0.00 2.00 0.00)", "spheric(2.00 90.00 0.00)"},
      {{0.00004, 0.00006, 1234.5}, "(0.00 0.00 1234.50)", "spheric(1234.50 0.00 90.00)"},
      {{-0.006, 0.004, 0}, "(-0.01 0.00 0.00)", "spheric(0.01 146.31 0.00)"},
  };
  // Cartesian is the default form. In the fourth case the x-y part is too short to have a
  // direction, so theta prints as 0.00 although atan2 would give about 56.31; phi is still 90.00.
  for (const Case& c : cases) {
    EXPECT_EQ(c.v.str(CARTESIAN), c.cartesian);
    EXPECT_EQ(c.v.str(), c.cartesian);
    EXPECT_EQ(c.v.str(POLAR), c.polar);
  }
  const std::string strHuge = VecPosition(1e300, -1e300, 0).str();
  // 1e300 takes 301 digits before the point: "(" 304 " " 305 " " 4 ")".
  EXPECT_EQ(strHuge.size(), 617u) << "no digits lost: " << strHuge;
  EXPECT_EQ(strHuge.substr(strHuge.size() - 6), " 0.00)");

  std::ostringstream os;
  // Streaming obeys the format flags of the target stream, unlike str with its fixed two decimals,
  // so the same operator prints 1.5 first and 1.0 after the manipulators.
  os << VecPosition(1.5, -2, 0) << " " << std::fixed << std::setprecision(1)
     << VecPosition(1, 2, 3);
  EXPECT_EQ(os.str(), "(1.5, -2, 0) (1.0, 2.0, 3.0)");

  testing::internal::CaptureStdout();
  // The Cartesian form ends with a newline and the polar form does not, which is why the third
  // output follows the second on the same line.
  VecPosition(1, 2, 3).show(CARTESIAN);
  VecPosition(0, 2, 0).show(POLAR);
  VecPosition(1, 2, 3).show();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "(1, 2, 3)\n(R:2, theta:90, phi:0)(1, 2, 3)\n");
}

} // namespace
