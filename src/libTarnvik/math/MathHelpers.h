#ifndef VORN_MATH_HELPERS_H
#define VORN_MATH_HELPERS_H

#include "Units.h"

// Angle, rounding and random helpers. Angles are degrees unless the type says AngRad.
//
// max and min are plain (non-template) functions taking doubles. Where both these and
// std::max/std::min are visible, overload resolution picks std:: for arguments of one other
// type (int, float, ...) and these for doubles or mixed arguments, so the two never clash.
namespace Vorn {

constexpr double Pi = 3.141592653589793;
// Below this a length, or both arguments of atan2Deg, count as zero.
constexpr double Epsilon = 0.0001;

int sign(double d1);
double max(double d1, double d2);
double min(double d1, double d2);

AngDeg Rad2Deg(AngRad x);
AngRad Deg2Rad(AngDeg x);
double cosDeg(AngDeg x);
double sinDeg(AngDeg x);
double tanDeg(AngDeg x);
AngDeg atanDeg(double x);
double atan2Deg(double y, double x);
AngDeg acosDeg(double x);
AngDeg asinDeg(double x);

bool isAngInInterval(AngDeg ang, AngDeg angMin, AngDeg angMax);
AngDeg getAngleDifference(AngDeg ang1, AngDeg ang2);
AngDeg getBisectorTwoAngles(AngDeg angMin, AngDeg angMax);

double drand();
// x + 0.5 truncated towards zero; saturates at the int limits, and NaN gives 0.
int Round(double x);
// Seeds rand() with the wall-clock time in whole seconds.
void Randomize();
int Random(int max);
// Computed wide, so spans beyond the int range neither overflow nor wrap; saturates.
int Random(int min, int max);

} // namespace Vorn

#endif
