#ifndef VORN_STATISTICS_H
#define VORN_STATISTICS_H

#include "Line.h"
#include "VecPosition.h"

#include <vector>

namespace Vorn {

// Points in the plane; only x and y are used.
typedef std::vector<VecPosition> PointList;

class Statistics {
public:
  // The least-squares line y = m*x + y0; points (nearly) on a vertical line give that line.
  // No points at all write a message and give the line x = 0.
  static Line getLinearRegression(const PointList& points);
  // The same over count (x, y) pairs.
  static Line getLinearRegression(double points[][2], const int& count);
};

} // namespace Vorn

#endif
