/*
 * Fits a straight line to points by least squares. Both public forms only adapt their input to one
 * shared template, which takes the means first and then the sums of deviations from them.
 */
#include "Statistics.h"

#include "MathHelpers.h"

#include <cmath>
#include <iostream>

namespace Vorn {

namespace {

// Both forms share this; point(i) yields the i-th (x, y) pair.
template <typename PointAt> Line regressionOver(int count, PointAt point) {
  if (count <= 0) {
    std::cerr << "(Statistics::getLinearRegression) No points given\n";
    return Line(0.0, 1.0, 0.0);
  }
  double dSumX = 0.0, dSumY = 0.0;
  for (int i = 0; i < count; ++i) {
    dSumX += point(i).getX();
    dSumY += point(i).getY();
  }
  const double dMeanX = dSumX / count, dMeanY = dSumY / count;
  double dSXX = 0.0, dSXY = 0.0;
  for (int i = 0; i < count; ++i) {
    const double dx = point(i).getX() - dMeanX;
    dSXX += dx * dx;
    dSXY += dx * (point(i).getY() - dMeanY);
  }
  // Without spread in x the slope would divide by zero; a single point also ends here.
  if (std::fabs(dSXX) < Epsilon)
    return Line(0.0, 1.0, -dMeanX);
  // For (0, 1) and (2, 5) the means are 1 and 3, the sums 2 and 4, so m = 2 and y0 = 1.
  const double m = dSXY / dSXX;
  const double y0 = dMeanY - m * dMeanX;
  return Line::makeLineFromTwoPoints(VecPosition(0.0, y0), VecPosition(1.0, y0 + m));
}

} // namespace

Line Statistics::getLinearRegression(const PointList& points) {
  return regressionOver(static_cast<int>(points.size()),
                        [&points](int i) { return points[static_cast<size_t>(i)]; });
}

Line Statistics::getLinearRegression(double points[][2], const int& count) {
  // A null array counts as empty and so takes the no-points path.
  return regressionOver(points == nullptr ? 0 : count,
                        [points](int i) { return VecPosition(points[i][0], points[i][1]); });
}

} // namespace Vorn
