/*
 * Checks the time arithmetic and the padded layout used for elapsed times. Fixed inputs test the
 * static functions exactly, while tests on the running clock check just bounds and the shape of
 * the line.
 */
#include "logger/Timing.h"

#include <gtest/gtest.h>
#include <sstream>

using Vorn::Timing;

namespace {

TEST(TimingTest, DifferenceSumsEachSideBeforeSubtracting) {
  struct Case {
    timeval a, b;
    double expected;
  } cases[] = {
      {{10, 500000}, {8, 250000}, 2.25},
      {{5, 0}, {4, 999999}, 0.000001},
      {{3, 0}, {5, 500000}, -2.5},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Timing::getTimeDifference(c.a, c.b), c.expected, 1e-9);
}

// Values are written with six significant digits and padded on the left with '0' to a width of
// six. So 3.5 becomes "0003.5", while 12.3456789 rounds to "12.3457", which is already seven
// characters and gets no padding.
TEST(TimingTest, ElapsedValueLayout) {
  struct Case {
    double value;
    const char* expected;
  } cases[] = {
      {3.5, "0003.5"}, {12.3456789, "12.3457"}, {250, "000250"}, {0.5, "0000.5"}, {0, "000000"},
  };
  for (const Case& c : cases) {
    std::ostringstream os;
    Timing::writeElapsed(os, c.value);
    EXPECT_EQ(os.str(), c.expected);
  }
}

TEST(TimingTest, LayoutLeavesStreamSettingsAlone) {
  std::ostringstream os;
  os.precision(2);
  os << std::fixed;
  Timing::writeElapsed(os, 3.5);
  os << 1.0;
  // The stream's fixed format with two decimals must not affect "0003.5", and must still be in
  // force for the "1.00" that follows directly.
  EXPECT_EQ(os.str(), "0003.51.00");
}

TEST(TimingTest, PrintedLineHasElapsedColonAndText) {
  Timing timing;
  std::ostringstream os;
  timing.printTimeDiffWithText(os, "text", 1000);
  const std::string strOut = os.str();
  // At least six characters of number plus the six of ":text\n".
  ASSERT_GE(strOut.size(), 12u);
  EXPECT_EQ(strOut.substr(strOut.size() - 6), ":text\n");
  EXPECT_GE(strOut.find(':'), 6u); // at least six characters of number
}

TEST(TimingTest, RestartBringsElapsedBackNearZero) {
  Timing timing;
  timing.restartTime();
  const double dSeconds = timing.getElapsedTime(1);
  EXPECT_GE(dSeconds, 0.0);
  EXPECT_LT(dSeconds, 1.0);
}

} // namespace
