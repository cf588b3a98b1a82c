#ifndef VORN_UNITS_H
#define VORN_UNITS_H

namespace Vorn {

typedef double Time;   // seconds
typedef double AngDeg; // degrees, the unit of every angle but a few radian interfaces
typedef double AngRad; // radians

// Values that stand for "not known".
constexpr double UnknownDoubleValue = -1000.0;
constexpr double UnknownAngleValue = -1000.0;
constexpr Time UnknownTime = -1000.0;
constexpr int UnknownIntValue = -1000;

} // namespace Vorn

#endif
