#ifndef VORN_TIMING_H
#define VORN_TIMING_H

#include <ostream>
#include <sys/time.h>

namespace Vorn {

// Wall-clock stopwatch; the logger restarts it at the end of every cycle.
class Timing {
public:
  Timing();

  static double getTimeDifference(timeval tv1, timeval tv2);
  double getElapsedTime(int iFactor = 1) const;
  void printTimeDiffWithText(std::ostream& os, const char* str, int iFactor = 1000) const;
  void restartTime();

  // The layout of printTimeDiffWithText's number: default notation, width 6, '0' fill.
  static void writeElapsed(std::ostream& os, double dValue);

private:
  timeval time1;
};

} // namespace Vorn

#endif
