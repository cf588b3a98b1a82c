#include "GeomSeries.h"

#include "Units.h"

#include <cmath>
#include <iostream>
#include <limits>

namespace Vorn {

double GeomSeries::getLength(double dFirst, double dRatio, double dSum) {
  if (dRatio < 0.0) {
    std::cerr << "(Geometry:getLengthGeomSeries): negative ratio\n";
    // The logarithm of a negative ratio has no real value.
    return -1.0;
  }
  if (dFirst == 0.0)
    return -1.0;
  if (dRatio == 1.0) {
    const double dLength = dSum / dFirst;
    return dLength < 0.0 ? -1.0 : dLength;
  }
  const double t = 1.0 + dSum * (dRatio - 1.0) / dFirst;
  if (t <= 0.0)
    return -1.0;
  return std::log(t) / std::log(dRatio);
}

double GeomSeries::getSum(double dFirst, double dRatio, double dLength) {
  if (dRatio == 1.0)
    return dFirst * dLength;
  const double dPower = std::pow(dRatio, dLength);
  // A negative ratio raised to a fractional length has no real value.
  if (std::isnan(dPower))
    return UnknownDoubleValue;
  return dFirst * (1.0 - dPower) / (1.0 - dRatio);
}

double GeomSeries::getSumInf(double dFirst, double dRatio) {
  if (dRatio >= 1.0)
    std::cerr << "(Geometry:CalcLengthGeomSeries): series does not converge\n";
  if (dRatio == 1.0)
    return dFirst == 0.0 ? 0.0 : std::copysign(std::numeric_limits<double>::infinity(), dFirst);
  return dFirst / (1.0 - dRatio);
}

double GeomSeries::getFirst(double dSum, double dRatio, double dLength) {
  const double dPower = std::pow(dRatio, dLength);
  const double dDivisor = dRatio == 1.0 ? dLength : (1.0 - dPower) / (1.0 - dRatio);
  // No terms, or terms that cancel out, leave the first term open.
  if (dDivisor == 0.0 || std::isnan(dDivisor))
    return UnknownDoubleValue;
  return dSum / dDivisor;
}

double GeomSeries::getFirstInf(double dSum, double dRatio) {
  if (dRatio > 1.0)
    std::cerr << "(Geometry:getFirstInfGeomSeries):series does not converge\n";
  return dSum * (1.0 - dRatio);
}

} // namespace Vorn
