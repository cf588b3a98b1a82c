#ifndef VORN_GEOM_SERIES_H
#define VORN_GEOM_SERIES_H

namespace Vorn {

// A geometric series: first term dFirst, ratio dRatio, dLength terms (any real number), sum
// dSum. Where the closed forms divide by zero, a ratio of 1 uses the limit (the terms are all
// equal), and a first term that the data do not determine comes out as UnknownDoubleValue.
class GeomSeries {
public:
  // Terms needed to reach dSum; -1 when no (real) number of terms reaches it.
  static double getLength(double dFirst, double dRatio, double dSum);
  static double getSum(double dFirst, double dRatio, double dLength);
  static double getSumInf(double dFirst, double dRatio);
  static double getFirst(double dSum, double dRatio, double dLength);
  static double getFirstInf(double dSum, double dRatio);
};

} // namespace Vorn

#endif
