#ifndef VORN_JOINTPARAMST_H
#define VORN_JOINTPARAMST_H

#include "math/Units.h"

#include <array>

namespace Vorn {

// The simulator's joint parameters, one entry per motor. A value that no file has set stays
// UnknownDoubleValue, so that saving leaves it out, and a bounce flag starts cleared.
struct JointParamsT {
  std::array<bool, 2> Bounce{{false, false}};
  std::array<double, 2> CFM{{UnknownDoubleValue, UnknownDoubleValue}};
  std::array<double, 2> StopCFM{{UnknownDoubleValue, UnknownDoubleValue}};
  std::array<double, 2> StopERP{{UnknownDoubleValue, UnknownDoubleValue}};
  std::array<double, 2> FudgeFactor{{UnknownDoubleValue, UnknownDoubleValue}};
};

} // namespace Vorn

#endif
