/*
 * Wraps the standard trigonometric, rounding and random functions for angles in degrees, with
 * defined results where the standard ones give NaN or the cast to int would be undefined. The
 * angle comparisons expect inputs of about half a turn either way and deal with the jump at 180
 * degrees themselves.
 */
#include "MathHelpers.h"

#include "VecPosition.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace Vorn {

namespace {

// The largest value rand() can give on the platforms the agent runs on.
constexpr double RandMaxValue = 2147483647.0;

// Truncation still brings values just below 2147483648 and just above -2147483649 into range,
// hence the bounds one past the int limits.
int saturateToInt(double d) {
  if (std::isnan(d))
    return 0;
  if (d >= 2147483648.0)
    return INT_MAX;
  if (d <= -2147483649.0)
    return INT_MIN;
  return static_cast<int>(d);
}

// Moves an angle of [-180, 180) into [0, 360).
AngDeg shiftIntoTurn(AngDeg ang) { return ang < 0 ? ang + 360.0 : ang; }

// A direction mirrored through the y axis, as getAngleDifference compares them.
AngDeg mirrorDirection(AngDeg ang) { return ang < 0 ? -180.0 - ang : 180.0 - ang; }

} // namespace

// Zero gives -1.
int sign(double d1) { return d1 > 0 ? 1 : -1; }

double max(double d1, double d2) { return d1 > d2 ? d1 : d2; }

double min(double d1, double d2) { return d1 < d2 ? d1 : d2; }

AngDeg Rad2Deg(AngRad x) { return x * 180.0 / Pi; }

AngRad Deg2Rad(AngDeg x) { return x * Pi / 180.0; }

double cosDeg(AngDeg x) { return std::cos(Deg2Rad(x)); }

double sinDeg(AngDeg x) { return std::sin(Deg2Rad(x)); }

double tanDeg(AngDeg x) { return std::tan(Deg2Rad(x)); }

AngDeg atanDeg(double x) { return Rad2Deg(std::atan(x)); }

double atan2Deg(double y, double x) {
  if (std::fabs(x) < Epsilon && std::fabs(y) < Epsilon)
    return 0.0;
  return VecPosition::normalizeAngle(Rad2Deg(std::atan2(y, x)));
}

AngDeg acosDeg(double x) {
  // Rounding can push a cosine slightly past 1, where std::acos would return NaN.
  if (x >= 1.0)
    return 0.0;
  if (x <= -1.0)
    return 180.0;
  return Rad2Deg(std::acos(x));
}

AngDeg asinDeg(double x) {
  if (x >= 1.0)
    return 90.0;
  if (x <= -1.0)
    return -90.0;
  return Rad2Deg(std::asin(x));
}

bool isAngInInterval(AngDeg ang, AngDeg angMin, AngDeg angMax) {
  ang = shiftIntoTurn(ang);
  angMin = shiftIntoTurn(angMin);
  angMax = shiftIntoTurn(angMax);
  // An ordinary interval excludes its bounds, a wrapping one includes them. Example: -10 to 10
  // becomes 350 to 10, and 5 passes because 5 <= 10.
  if (angMin < angMax)
    return angMin < ang && ang < angMax;
  // The arc passes through 0 (or covers the whole circle when both bounds are equal).
  return ang <= angMax || ang >= angMin;
}

AngDeg getAngleDifference(AngDeg ang1, AngDeg ang2) {
  // For 170 and -170 the direct difference is 340, while the mirrored angles 10 and -10 differ by
  // 20, which is returned.
  double dDirect = std::fabs(ang1 - ang2);
  double dMirrored = std::fabs(mirrorDirection(ang1) - mirrorDirection(ang2));
  return min(dDirect, dMirrored);
}

AngDeg getBisectorTwoAngles(AngDeg angMin, AngDeg angMax) {
  // Averaging directions instead of numbers puts the bisector of 170 and -170 at half a turn, not
  // at 0. Opposite directions cancel out and give 0.
  double dSin = (sinDeg(angMin) + sinDeg(angMax)) / 2.0;
  double dCos = (cosDeg(angMin) + cosDeg(angMax)) / 2.0;
  return VecPosition::normalizeAngle(atan2Deg(dSin, dCos));
}

double drand() { return std::rand() / RandMaxValue; }

int Round(double x) { return saturateToInt(x + 0.5); }

void Randomize() { std::srand(static_cast<unsigned int>(std::time(nullptr))); }

int Random(int max) { return static_cast<int>(drand() * max); }

int Random(int min, int max) {
  double dSpan = std::fabs(static_cast<double>(max) - static_cast<double>(min));
  // The offset is truncated before min is added, so a negative min does not change the rounding
  // direction.
  return saturateToInt(min + std::trunc(drand() * dSpan));
}

} // namespace Vorn
