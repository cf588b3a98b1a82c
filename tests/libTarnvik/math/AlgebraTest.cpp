/*
 * Checks factorials and the solving of quadratic equations. Small cases worked by hand fix the
 * number of roots, their order and which outputs are written; random equations built from known
 * roots then confirm the values.
 */
#include "MathTestSupport.h"

#include "math/Algebra.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

using MathTest::stderrOf;
using Vorn::Algebra;

namespace {

TEST(AlgebraTest, FactorialTable) {
  EXPECT_EQ(Algebra::fact(0), 1);
  EXPECT_EQ(Algebra::fact(1), 1);
  double product = 1;
  for (unsigned int n = 1; n <= 20; ++n) {
    product *= n;
    EXPECT_EQ(Algebra::fact(n), product) << n;
  }
  // 20! is exactly representable as a double, so exact comparison is valid throughout. Larger
  // arguments give the value for 20, including one that would turn negative as a 32-bit signed
  // int.
  EXPECT_EQ(Algebra::fact(20), 2432902008176640000.0);
  EXPECT_EQ(Algebra::fact(25), Algebra::fact(20));
  EXPECT_EQ(Algebra::fact(4000000000u), Algebra::fact(20));
}

TEST(AlgebraTest, HandWorkedQuadratics) {
  // A value that no case yields as a root, so an output that was not written can be recognised.
  const double Unset = 123;
  struct Case {
    double a, b, c;
    int count;
    double s1, s2;
  } cases[] = {
      {1, -3, 2, 2, 2, 1},           {1, 2, 1, 1, -1, Unset},    {1, 0, 1, 0, Unset, Unset},
      {1, 0, -0.00001, 1, 0, Unset}, {2, 0, -8, 2, 2, -2},       {-1, 0, 4, 2, -2, 2},
      {0, 2, -6, 1, 3, Unset},       {0, 0, 5, 0, Unset, Unset}, {0, 0, 0, 0, Unset, Unset},
  };
  for (const Case& c : cases) {
    double s1 = Unset, s2 = Unset;
    EXPECT_EQ(stderrOf([&] {
                EXPECT_EQ(Algebra::abcFormula(c.a, c.b, c.c, &s1, &s2), c.count)
                    << c.a << " " << c.b << " " << c.c;
              }),
              "");
    EXPECT_NEAR(s1, c.s1, 1e-12);
    EXPECT_NEAR(s2, c.s2, 1e-12);
  }
  EXPECT_EQ(Algebra::abcFormula(1, -3, 2, nullptr, nullptr), 2);
}

TEST(AlgebraTest, RootsOfExpandedProducts) {
  std::mt19937 rng(88);
  for (int i = 0; i < 300; ++i) {
    const double a = MathTest::uniform(rng, 0.5, 3) * (i % 2 ? 1 : -1);
    const double r1 = MathTest::uniform(rng, -10, 10), r2 = MathTest::uniform(rng, -10, 10);
    // Nearly equal roots have a discriminant close to zero, which may be counted as a single root.
    if (std::fabs(r1 - r2) < 0.01)
      continue;
    double s1 = 0, s2 = 0;
    // The coefficients come from expanding a(x - r1)(x - r2). Since the sign of a alternates, the
    // order of the two results changes too, so they are compared as minimum and maximum.
    ASSERT_EQ(Algebra::abcFormula(a, -a * (r1 + r2), a * r1 * r2, &s1, &s2), 2);
    EXPECT_NEAR(std::min(s1, s2), std::min(r1, r2), 1e-9);
    EXPECT_NEAR(std::max(s1, s2), std::max(r1, r2), 1e-9);
  }
}

} // namespace
