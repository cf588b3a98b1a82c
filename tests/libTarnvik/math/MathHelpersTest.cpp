/*
 * Checks free math functions with tables of inputs and expected results, mostly at the edges:
 * signed zeros, NaN, infinities, the ends of the int range and angles that wrap at 180 degrees.
 * The functions under test take and return degrees unless they convert to or from radians. The
 * random helpers draw from the C library's global generator, so the tests that need a known or
 * repeatable sequence seed it first.
 */
#include "math/MathHelpers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>
#include <type_traits>

namespace {

constexpr double Tol = 1e-9;
constexpr double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::nan("");

// Zero, negative zero and NaN all yield -1, so a result of 1 means strictly positive. max and min
// are called with both argument orders because their result must not depend on it.
TEST(MathHelpersTest, SignMaxAndMin) {
  struct Case {
    double d1, d2;
    int sign1;
    double max, min;
  } cases[] = {
      {1.0, 2.0, 1, 2.0, 1.0},    {-3.0, -4.0, -1, -3.0, -4.0},          {0.0, 0.0, -1, 0.0, 0.0},
      {-0.0, 5.0, -1, 5.0, -0.0}, {1e-300, -1e-300, 1, 1e-300, -1e-300}, {-Inf, Inf, -1, Inf, -Inf},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Vorn::sign(c.d1), c.sign1) << c.d1;
    EXPECT_EQ(Vorn::max(c.d1, c.d2), c.max) << c.d1 << " " << c.d2;
    EXPECT_EQ(Vorn::max(c.d2, c.d1), c.max) << c.d1 << " " << c.d2;
    EXPECT_EQ(Vorn::min(c.d1, c.d2), c.min) << c.d1 << " " << c.d2;
    EXPECT_EQ(Vorn::min(c.d2, c.d1), c.min) << c.d1 << " " << c.d2;
  }
  EXPECT_EQ(Vorn::sign(NaN), -1);
}

// Callers that see both std:: and Vorn:: must still compile and get the expected overload.
TEST(MathHelpersTest, MaxAndMinLiveBesideTheStandardOnes) {
  using namespace std;
  using namespace Vorn;
  // The return type reveals the chosen overload: std::max returns a reference, the Vorn ones a
  // double by value. For max(1.0, 2) the std template can't deduce one type from a double and an
  // int, which leaves Vorn::max.
  static_assert(is_same<decltype(max(1, 2)), const int&>::value, "ints stay with std::max");
  static_assert(is_same<decltype(min(1.0, 2.0)), double>::value, "doubles take Vorn::min");
  static_assert(is_same<decltype(max(1.0, 2)), double>::value, "mixed types take Vorn::max");
  EXPECT_EQ(max(2, 7), 7);
  EXPECT_EQ(min(2.5, -1.0), -1.0);
  EXPECT_EQ(max(3.5, 2), 3.5);
}

TEST(MathHelpersTest, DegreeAndRadianConversionsAndTrigonometry) {
  const double pi = 3.141592653589793;
  struct Case {
    double deg, rad;
  } cases[] = {{0, 0}, {180, pi}, {-90, -pi / 2}, {45, pi / 4}, {720, 4 * pi}};
  for (const Case& c : cases) {
    EXPECT_NEAR(Vorn::Deg2Rad(c.deg), c.rad, Tol) << c.deg;
    EXPECT_NEAR(Vorn::Rad2Deg(c.rad), c.deg, Tol) << c.deg;
  }
  EXPECT_NEAR(Vorn::cosDeg(60), 0.5, Tol);
  EXPECT_NEAR(Vorn::cosDeg(180), -1.0, Tol);
  EXPECT_NEAR(Vorn::sinDeg(30), 0.5, Tol);
  EXPECT_NEAR(Vorn::sinDeg(-90), -1.0, Tol);
  EXPECT_NEAR(Vorn::tanDeg(45), 1.0, Tol);
  EXPECT_NEAR(Vorn::tanDeg(-60), -std::sqrt(3.0), Tol);
  EXPECT_NEAR(Vorn::atanDeg(1), 45.0, Tol);
  EXPECT_NEAR(Vorn::atanDeg(-std::sqrt(3.0)), -60.0, Tol);
}

TEST(MathHelpersTest, Atan2DegIsZeroNearTheOriginAndCoversTheFullCircle) {
  // Both arguments must be tiny for the result to be forced to 0: y = 1 with x = 0 still gives 90.
  // The order is y first, as in std::atan2.
  struct Case {
    double y, x, expected;
  } cases[] = {
      {0.00005, -0.00005, 0.0}, {0, 0, 0.0},
      {-0.00009, 0.00009, 0.0}, {0.0001, 0, 90.0}, // only values below the tolerance count as zero
      {0, -1, 180.0},           {1, 0, 90.0},
      {-1, 0, -90.0},           {1, 1, 45.0},
      {-1, -1, -135.0},         {1, -std::sqrt(3.0), 150.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Vorn::atan2Deg(c.y, c.x), c.expected, Tol) << c.y << ", " << c.x;
}

// Inputs a little outside -1 to 1 easily arise from rounded dot products. std::acos and std::asin
// would return NaN for them, whereas here 1.2 counts as 1 and -3 as -1.
TEST(MathHelpersTest, ArcCosineAndArcSineClampOutsideTheirDomain) {
  struct Case {
    double x, acos, asin;
  } cases[] = {
      {1.2, 0, 90},     {1, 0, 90},     {0.5, 60, 30},  {0, 90, 0},
      {-0.5, 120, -30}, {-1, 180, -90}, {-3, 180, -90},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Vorn::acosDeg(c.x), c.acos, Tol) << c.x;
    EXPECT_NEAR(Vorn::asinDeg(c.x), c.asin, Tol) << c.x;
  }
}

TEST(MathHelpersTest, AngleInIntervalFollowsTheArcCounterClockwise) {
  // The arc runs counter-clockwise from angMin to angMax. From 170 to -160 it covers 170 to 200
  // degrees, so -170, which is 190, is inside and -150, which is 210, is outside.
  struct Case {
    double ang, angMin, angMax;
    bool expected;
  } cases[] = {
      {10, -30, 30, true},      {90, 30, -30, true},     {0, 30, -30, false},
      {30, -30, 30, true},                           // arc through 0: bounds count
      {30, 10, 30, false},      {10, 10, 30, false}, // plain arc: bounds excluded
      {20, 10, 30, true},       {-30, 30, -30, false},   {123, 45, 45, true}, // equal: whole circle
      {180, 170, -160, true},   {-170, 170, -160, true}, {0, 170, -160, false},
      {-150, 170, -160, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Vorn::isAngInInterval(c.ang, c.angMin, c.angMax), c.expected)
        << c.ang << " in " << c.angMin << " .. " << c.angMax;
}

// The result has no sign and lies between 0 and 180. For -120 and 120 the plain difference is 240,
// so the other way round, 360 - 240 = 120, is expected.
TEST(MathHelpersTest, AngleDifferenceTakesTheShortWayRound) {
  struct Case {
    double ang1, ang2, expected;
  } cases[] = {
      {170, -170, 20}, {10, -10, 20},  {90, -90, 180}, {0, 0, 0},        {45, 90, 45},
      {-179, 179, 2},  {180, -180, 0}, {-90, 0, 90},   {-120, 120, 120}, {30, -150, 180},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Vorn::getAngleDifference(c.ang1, c.ang2), c.expected, Tol)
        << c.ang1 << ", " << c.ang2;
    EXPECT_NEAR(Vorn::getAngleDifference(c.ang2, c.ang1), c.expected, Tol)
        << c.ang2 << ", " << c.ang1;
  }
}

// A plain average fails across the wrap: 350 and 20 average to 185, but their unit vectors point
// to 5. Likewise 170 and -170 must give 180 and not 0.
TEST(MathHelpersTest, BisectorIsTheDirectionOfTheMeanUnitVector) {
  struct Case {
    double angMin, angMax, expected;
  } cases[] = {
      {0, 90, 45},  {-30, 30, 0},     {170, -170, 180},
      {350, 20, 5}, {-100, -80, -90}, {90, -90, 0}, // opposite directions cancel and give 0
      {0, 180, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Vorn::getBisectorTwoAngles(c.angMin, c.angMax), c.expected, Tol)
        << c.angMin << ", " << c.angMax;
}

// Adding a half and cutting towards zero treats negative numbers unevenly: -2.7 becomes -2.2 and
// then -2. Near the limit, 2147483646.6 becomes 2147483647.1 and still fits. Converting a double
// beyond the int range is undefined in C++, so such values must be caught before the cast.
TEST(MathHelpersTest, RoundAddsAHalfAndTruncatesAndSaturatesOutsideTheIntRange) {
  struct Case {
    double x;
    int expected;
  } cases[] = {
      {2.5, 3},
      {-2.5, -2},
      {-2.7, -2},
      {-0.4, 0},
      {-0.6, 0},
      {0.49, 0},
      {7.0, 7},
      {2147483646.4, 2147483646},
      {2147483646.6, INT_MAX},
      {1e10, INT_MAX},
      {Inf, INT_MAX},
      {-2147483648.4, -2147483647},
      {-2147483648.6, INT_MIN},
      {-1e10, INT_MIN},
      {-Inf, INT_MIN},
      {NaN, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Vorn::Round(c.x), c.expected) << c.x;
}

TEST(MathHelpersTest, DrandScalesRandIntoTheUnitInterval) {
  std::srand(7);
  const int iFirst = std::rand();
  std::srand(7);
  EXPECT_DOUBLE_EQ(Vorn::drand(), iFirst / 2147483647.0);
  for (int i = 0; i < 1000; ++i) {
    double d = Vorn::drand();
    ASSERT_GE(d, 0.0);
    ASSERT_LE(d, 1.0);
  }
}

TEST(MathHelpersTest, RandomStaysWithinItsBounds) {
  // low and high are the bounds the result must respect, which differ from min and max once the
  // arguments are reversed: for 8 and 5 the span is 3, giving 8 to 11. From INT_MIN to INT_MAX the
  // span is 4294967295, too large for an int.
  struct Case {
    int min, max;
    long long low, high;
  } cases[] = {
      {5, 8, 5, 8},
      {8, 5, 8, 11}, // the span is |max - min| counted up from min
      {-4, 4, -4, 4},
      {INT_MIN, INT_MAX, INT_MIN, INT_MAX},
      {INT_MAX, INT_MIN, INT_MAX, INT_MAX}, // saturates instead of overflowing
  };
  std::srand(11);
  for (const Case& c : cases)
    for (int i = 0; i < 200; ++i) {
      int r = Vorn::Random(c.min, c.max);
      ASSERT_GE(r, c.low) << c.min << ", " << c.max;
      ASSERT_LE(r, c.high) << c.min << ", " << c.max;
    }
  for (int i = 0; i < 200; ++i) {
    int r = Vorn::Random(10);
    ASSERT_TRUE(r >= 0 && r <= 10) << r;
    r = Vorn::Random(-10);
    ASSERT_TRUE(r >= -10 && r <= 0) << r;
  }
  EXPECT_EQ(Vorn::Random(0), 0);
}

TEST(MathHelpersTest, RandomizeSeedsWithTheCurrentSecond) {
  std::time_t tSeed;
  int iDrawn;
  do { // retried when the clock ticks over between the reads
    tSeed = std::time(nullptr);
    Vorn::Randomize();
    iDrawn = std::rand();
  } while (std::time(nullptr) != tSeed);
  // Seeding again with the same second must reproduce the number drawn after Randomize, which also
  // shows that Randomize consumes no draw of its own.
  std::srand(static_cast<unsigned int>(tSeed));
  EXPECT_EQ(iDrawn, std::rand());
}

} // namespace
