/*
 * Checks the linear regression, which accepts either a PointList or an array of x, y pairs with a
 * count. Exact lines, noisy points and degenerate input go through both forms, and the resulting
 * Line is compared by its three coefficients. Those satisfy a*y + b*x + c = 0, so a is the factor
 * of y and becomes 0 for a vertical line.
 */
#include "MathTestSupport.h"

#include "math/Line.h"
#include "math/Statistics.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

using MathTest::stderrOf;
using Vorn::Line;
using Vorn::PointList;
using Vorn::Statistics;
using Vorn::VecPosition;

namespace {

void expectCoefficients(const Line& l, double a, double b, double c, double tol = 1e-12) {
  EXPECT_NEAR(l.getACoefficient(), a, tol) << l.str();
  EXPECT_NEAR(l.getBCoefficient(), b, tol) << l.str();
  EXPECT_NEAR(l.getCCoefficient(), c, tol) << l.str();
}

TEST(StatisticsTest, LineThroughPointsOnALine) {
  const PointList points = {VecPosition(0, 1), VecPosition(1, 3), VecPosition(2, 5)};
  // The points lie on y = 2x + 1, which is y - 2x - 1 = 0 and gives 1, -2, -1.
  expectCoefficients(Statistics::getLinearRegression(points), 1, -2, -1);
  double pairs[][2] = {{0, 1}, {1, 3}, {2, 5}};
  expectCoefficients(Statistics::getLinearRegression(pairs, 3), 1, -2, -1);
  const PointList vertical = {VecPosition(2, 0), VecPosition(2, 1), VecPosition(2, 5)};
  // x = 2 has no slope, so the form switches to x - 2 = 0.
  expectCoefficients(Statistics::getLinearRegression(vertical), 0, 1, -2);
}

double squaredError(const PointList& points, double m, double y0) {
  double sum = 0;
  for (const VecPosition& p : points)
    sum += (p.getY() - m * p.getX() - y0) * (p.getY() - m * p.getX() - y0);
  return sum;
}

// Least squares: moving the fitted slope or intercept either way only makes the fit worse.
TEST(StatisticsTest, NoisyPointsGiveTheLeastSquaresLine) {
  std::mt19937 rng(303);
  for (int round = 0; round < 50; ++round) {
    PointList points;
    double pairs[40][2];
    for (int i = 0; i < 40; ++i) {
      const double x = MathTest::uniform(rng, -5, 5);
      const double y = 0.7 * x - 2 + MathTest::uniform(rng, -1, 1);
      points.push_back(VecPosition(x, y));
      pairs[i][0] = x;
      pairs[i][1] = y;
    }
    const Line l = Statistics::getLinearRegression(points);
    // With a exactly 1, y = -b*x - c, so slope and intercept are read off by negating b and c.
    ASSERT_EQ(l.getACoefficient(), 1);
    const double m = -l.getBCoefficient(), y0 = -l.getCCoefficient();
    const double best = squaredError(points, m, y0);
    // The squared error is strictly convex in slope and intercept, so a small step to either side
    // must raise it.
    for (double d : {-1e-3, 1e-3}) {
      EXPECT_GT(squaredError(points, m + d, y0), best);
      EXPECT_GT(squaredError(points, m, y0 + d), best);
    }
    expectCoefficients(Statistics::getLinearRegression(pairs, 40), 1, -m, -y0, 1e-12);
  }
}

TEST(StatisticsTest, NoPointsGiveTheLineXIsZero) {
  // Starting from 1, 1, 1 makes a line that was never assigned fail the check.
  Line l(1, 1, 1);
  EXPECT_EQ(stderrOf([&] { l = Statistics::getLinearRegression(PointList()); }),
            "(Statistics::getLinearRegression) No points given\n");
  expectCoefficients(l, 0, 1, 0);
  double pairs[1][2] = {{5, 5}};
  stderrOf([&] { l = Statistics::getLinearRegression(pairs, 0); });
  expectCoefficients(l, 0, 1, 0);
  stderrOf([&] { l = Statistics::getLinearRegression(nullptr, 3); });
  expectCoefficients(l, 0, 1, 0);
  // A single point has no slope: the vertical line through it.
  expectCoefficients(Statistics::getLinearRegression(pairs, 1), 0, 1, -5);
}

} // namespace
