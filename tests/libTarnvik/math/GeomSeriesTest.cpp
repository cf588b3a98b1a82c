/*
 * Checks the formulas that link the first term, ratio, length and sum of a geometric series, for
 * finite and infinite series. Hand-worked values come first, then random series whose terms are
 * added one by one as an independent reference. The last tests fix what is returned and reported
 * on stderr where a series diverges or a formula has no ordinary result.
 */
#include "MathTestSupport.h"

#include "math/GeomSeries.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

using MathTest::stderrOf;
using MathTest::Tol;
using Vorn::GeomSeries;

namespace {

// The sum of the first n terms added one by one.
double addedUp(double first, double ratio, int n) {
  double sum = 0, term = first;
  for (int i = 0; i < n; ++i, term *= ratio)
    sum += term;
  return sum;
}

TEST(GeomSeriesTest, HandWorkedValues) {
  // 1 + 0.5 + 0.25 = 1.75, and the next two lines recover the first term and the length from that
  // sum.
  EXPECT_NEAR(GeomSeries::getSum(1, 0.5, 3), 1.75, Tol);
  EXPECT_NEAR(GeomSeries::getFirst(1.75, 0.5, 3), 1, Tol);
  EXPECT_NEAR(GeomSeries::getLength(1, 0.5, 1.75), 3, Tol);
  // With first term 1 and ratio 2 all sums are positive, so no length reaches -5 and the result is
  // -1.
  EXPECT_EQ(GeomSeries::getLength(1, 2, -5), -1);
  EXPECT_NEAR(GeomSeries::getSumInf(1, 0.5), 2, Tol);
  EXPECT_NEAR(GeomSeries::getFirstInf(2, 0.5), 1, Tol);
  EXPECT_NEAR(GeomSeries::getSum(3, 2, 4), 45, Tol);
  EXPECT_NEAR(GeomSeries::getLength(3, 2, 45), 4, Tol);
}

TEST(GeomSeriesTest, FormulasAgreeWithAddingTerms) {
  std::mt19937 rng(606);
  for (int i = 0; i < 300; ++i) {
    const double first = MathTest::uniform(rng, 0.1, 5);
    const double ratio =
        i % 2 == 0 ? MathTest::uniform(rng, 0.05, 0.95) : MathTest::uniform(rng, 1.05, 2);
    const int n = 1 + i % 12;
    const double sum = addedUp(first, ratio, n);
    EXPECT_NEAR(GeomSeries::getSum(first, ratio, n), sum, 1e-9 * sum);
    EXPECT_NEAR(GeomSeries::getFirst(sum, ratio, n), first, 1e-9 * first);
    EXPECT_NEAR(GeomSeries::getLength(first, ratio, sum), n, 1e-6);
    if (ratio < 1) {
      // With a ratio of at most 0.95 the terms after the first 2000 are far too small to matter,
      // so the finite sum can stand for the infinite one.
      EXPECT_NEAR(GeomSeries::getSumInf(first, ratio), addedUp(first, ratio, 2000), 1e-9);
      EXPECT_NEAR(GeomSeries::getFirstInf(GeomSeries::getSumInf(first, ratio), ratio), first,
                  1e-12);
    }
  }
}

TEST(GeomSeriesTest, DivergentAndNegativeRatiosReport) {
  double r = 0;
  EXPECT_EQ(stderrOf([&] { r = GeomSeries::getSumInf(1, 2); }),
            "(Geometry:CalcLengthGeomSeries): series does not converge\n");
  // This is not an error code but the formula's own value, 1 / (1 - 2). In the same way the -2
  // below is 1 * (1 - 3). The -1 of getLength, by contrast, marks a length that cannot be given.
  EXPECT_EQ(r, -1);
  EXPECT_EQ(stderrOf([&] { r = GeomSeries::getFirstInf(1, 3); }),
            "(Geometry:getFirstInfGeomSeries):series does not converge\n");
  EXPECT_EQ(r, -2);
  EXPECT_EQ(stderrOf([&] { r = GeomSeries::getLength(1, -0.5, 0.75); }),
            "(Geometry:getLengthGeomSeries): negative ratio\n");
  EXPECT_EQ(r, -1);
  EXPECT_EQ(stderrOf([&] { r = GeomSeries::getSumInf(1, 0.5); }), "");
}

// Where the closed forms would divide by zero or take a root of a negative number.
TEST(GeomSeriesTest, DegenerateSeriesHaveDefinedResults) {
  // With ratio 1 all terms are equal, so the sum is 2 * 5, the first term 10 / 5 and the length 10
  // / 2. A sum of -10 would need -5 terms, so it yields -1.
  EXPECT_EQ(GeomSeries::getSum(2, 1, 5), 10);
  EXPECT_EQ(GeomSeries::getFirst(10, 1, 5), 2);
  EXPECT_EQ(GeomSeries::getLength(2, 1, 10), 5);
  EXPECT_EQ(GeomSeries::getLength(2, 1, -10), -1);
  EXPECT_EQ(GeomSeries::getLength(0, 0.5, 3), -1);
  EXPECT_EQ(GeomSeries::getFirst(10, 0.5, 0), Vorn::UnknownDoubleValue);
  EXPECT_EQ(GeomSeries::getFirst(10, 1, 0), Vorn::UnknownDoubleValue);
  // (-1) to the power 2 is 1, which makes the divisor 1 - 1 zero although the length is valid.
  EXPECT_EQ(GeomSeries::getFirst(0, -1, 2), Vorn::UnknownDoubleValue);
  // A negative ratio has no real power for the length 2.5; with the whole length 3 the next line
  // gets an ordinary sum.
  EXPECT_EQ(GeomSeries::getSum(1, -0.5, 2.5), Vorn::UnknownDoubleValue);
  EXPECT_NEAR(GeomSeries::getSum(1, -0.5, 3), 1 - 0.5 + 0.25, Tol);
  double r = 0;
  EXPECT_EQ(stderrOf([&] { r = GeomSeries::getSumInf(1, 1); }),
            "(Geometry:CalcLengthGeomSeries): series does not converge\n");
  // Endless equal terms add up to infinity, while a first term of 0 keeps the sum at 0.
  EXPECT_TRUE(std::isinf(r) && r > 0);
  stderrOf([&] { r = GeomSeries::getSumInf(0, 1); });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(GeomSeries::getFirstInf(5, 1), 0);
}

} // namespace
