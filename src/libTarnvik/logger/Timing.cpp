/*
 * Measures seconds since the last restart with gettimeofday, scaled by a factor (1000 gives
 * milliseconds). Setting the system clock shifts the result, which can even turn negative.
 */
#include "Timing.h"

#include <iomanip>

namespace Vorn {

Timing::Timing() { restartTime(); }

double Timing::getTimeDifference(timeval tv1, timeval tv2) {
  const double dFirst = tv1.tv_sec + tv1.tv_usec / 1000000.0;
  const double dSecond = tv2.tv_sec + tv2.tv_usec / 1000000.0;
  return dFirst - dSecond;
}

double Timing::getElapsedTime(int iFactor) const {
  timeval now;
  gettimeofday(&now, nullptr);
  return getTimeDifference(now, time1) * iFactor;
}

void Timing::writeElapsed(std::ostream& os, double dValue) {
  const std::ios_base::fmtflags flags = os.flags();
  const char fill = os.fill();
  // With no notation flag set, 12.5 prints as "0012.5". The width resets itself after one output,
  // so only flags and fill are restored.
  os.unsetf(std::ios_base::floatfield);
  os << std::right << std::setfill('0') << std::setw(6) << dValue;
  os.flags(flags);
  os.fill(fill);
}

void Timing::printTimeDiffWithText(std::ostream& os, const char* str, int iFactor) const {
  writeElapsed(os, getElapsedTime(1) * iFactor);
  os << ":" << str << "\n";
}

void Timing::restartTime() { gettimeofday(&time1, nullptr); }

} // namespace Vorn
