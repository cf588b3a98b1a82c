/*
 * Checks the singleton logger: which levels are written, how headers and texts are laid out and
 * cut, and how entries from signal handlers are queued. The fixture redirects the logger into a
 * string, so most tests compare the complete output. Queued entries stay invisible until logSignal
 * or one of the line-writing calls flushes them, which is why several tests look at the output
 * both before and after. The last two tests manage the singleton's life themselves and so do
 * without the fixture.
 */
#include "logger/Logger.h"

#include <climits>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>

using Vorn::Logger;

namespace {

// Each test gets a fresh logger that writes into a string.
class LoggerTest : public ::testing::Test {
protected:
  void SetUp() override {
    log = Logger::getSingleton();
    log->setOutputStream(out);
  }
  // The stream is set back to std::cout before the logger is freed, because freeing can itself
  // write a message and the string stream dies with the fixture. Freeing also keeps levels, header
  // and queue from reaching the next test.
  void TearDown() override {
    log->setOutputStream(std::cout);
    Logger::freeSingleton();
  }
  // Points to the singleton and is not owned by the fixture in the usual sense: it is released
  // through freeSingleton and must not be deleted.
  Logger* log = nullptr;
  std::ostringstream out;
};

// The return value tells whether the text was accepted. Level 0 needs no enabling; level 1 is
// refused in all four forms until addLogLevel(1).
TEST_F(LoggerTest, LevelZeroIsAlwaysWrittenOthersOnlyWhenEnabled) {
  EXPECT_TRUE(log->log(0, "always"));
  EXPECT_FALSE(log->log(1, "hidden"));
  EXPECT_FALSE(log->logWithTime(1, "hidden"));
  EXPECT_FALSE(log->logFromSignal(1, "hidden"));
  EXPECT_FALSE(log->log(1, std::string("hidden")));
  EXPECT_EQ(out.str(), "always\n");
  EXPECT_FALSE(log->logSignal()); // the disabled signal entry was not queued

  log->addLogLevel(1);
  EXPECT_TRUE(log->log(1, "shown %d", 1));
  EXPECT_EQ(out.str(), "always\nshown 1\n");
}

TEST_F(LoggerTest, RangesAddUpAndEmptyRangesAddNothing) {
  EXPECT_TRUE(log->addLogRange(2, 4));
  // A range whose start lies above its end is accepted with true but adds no level.
  EXPECT_TRUE(log->addLogRange(5, 3));
  EXPECT_TRUE(log->addLogLevel(3)); // present already: nothing changes
  std::ostringstream levels;
  log->showLogLevels(levels);
  // Each level is followed by a space, also the last one. Level 0 is not listed although
  // isInLogLevel(0) is true.
  EXPECT_EQ(levels.str(), "2 3 4 \n");
  EXPECT_FALSE(log->isInLogLevel(1));
  EXPECT_FALSE(log->isInLogLevel(5));
  EXPECT_TRUE(log->isInLogLevel(0));
}

TEST_F(LoggerTest, EmptyLevelSetShowsOnlyLineEnd) {
  std::ostringstream levels;
  log->showLogLevels(levels);
  EXPECT_EQ(levels.str(), "\n");
}

// A range is cut at both ends: (0, INT_MAX) stops at MAX_LOG_LEVEL and (INT_MIN, 2) adds nothing
// below zero. A range lying wholly above the limit adds nothing and still returns true. The
// extreme bounds would also show a loop counter that overflows.
TEST_F(LoggerTest, RangesAreClampedToTheLevelsThatExist) {
  EXPECT_TRUE(log->addLogRange(0, INT_MAX));
  EXPECT_TRUE(log->isInLogLevel(Logger::MAX_LOG_LEVEL));
  EXPECT_FALSE(log->isInLogLevel(Logger::MAX_LOG_LEVEL + 1));
  EXPECT_TRUE(log->addLogRange(INT_MIN, 2));
  EXPECT_FALSE(log->isInLogLevel(-1));
  EXPECT_TRUE(log->addLogRange(INT_MAX - 1, INT_MAX));
  EXPECT_FALSE(log->isInLogLevel(INT_MAX));
  // A single level is taken as given.
  EXPECT_TRUE(log->addLogLevel(5000));
  EXPECT_TRUE(log->isInLogLevel(5000));
}

TEST_F(LoggerTest, HugeGameTimeHeaderIsCut) {
  for (double d : {1e300, -1e300}) {
    log->setHeader(d);
    // With two decimals 1e300 takes 304 characters, far more than the 127 that a header keeps.
    EXPECT_EQ(std::string(log->getHeader()).size(), 127u);
    log->setHeader(d, INT_MIN);
    EXPECT_EQ(std::string(log->getHeader()).size(), 127u);
  }
}

TEST_F(LoggerTest, HeaderLayouts) {
  struct Case {
    // Function pointers let each row call a different setHeader overload; lambdas without captures
    // convert to them.
    void (*set)(Logger*);
    const char* expected;
  } cases[] = {
      {[](Logger* l) { l->setHeader(7.0); }, "7.00: x\n"},
      {[](Logger* l) { l->setHeader(12.5); }, "12.50: x\n"},
      {[](Logger* l) { l->setHeader(7.0, 3); }, "(7.00, 3) x\n"},
      {[](Logger* l) { l->setHeader(12.5, 7); }, "(12.50, 7) x\n"},
      {[](Logger* l) { l->setHeader("hdr> "); }, "hdr> x\n"},
      {[](Logger* l) { l->setHeader(""); }, "x\n"},
  };
  for (const Case& c : cases) {
    // The text is emptied for each row, since the stream would otherwise keep the lines of earlier
    // rows.
    out.str("");
    c.set(log);
    log->log(0, "x");
    EXPECT_EQ(out.str(), c.expected);
  }
}

TEST_F(LoggerTest, HeaderIsCutTo127Characters) {
  const std::string strLong(300, 'h');
  log->setHeader(strLong.c_str());
  EXPECT_EQ(std::string(log->getHeader()), strLong.substr(0, 127));
}

TEST_F(LoggerTest, LongTextIsCutAt3070Characters) {
  const std::string strLong(5000, 'a');
  log->log(0, "%s", strLong.c_str());
  // The line end is added after the cut, so the output holds 3071 characters in all.
  EXPECT_EQ(out.str(), std::string(3070, 'a') + "\n");
}

// The std::string form differs from the format form in three ways: "%d" is written as it stands,
// no line end follows, and entries waiting from a signal are left in the queue. The header is
// still put before each text.
TEST_F(LoggerTest, PlainStringFormAddsNoLineEndAndKeepsSignalQueued) {
  log->setHeader("H ");
  log->log(0, std::string("one"));
  log->log(0, std::string("two %d"));
  EXPECT_EQ(out.str(), "H oneH two %d");
  log->logFromSignal(0, "queued");
  log->log(0, std::string("three"));
  EXPECT_EQ(out.str().find("queued"), std::string::npos);
  EXPECT_TRUE(log->logSignal());
  EXPECT_NE(out.str().find("queued"), std::string::npos);
}

TEST_F(LoggerTest, SignalTextIsWrittenBeforeTheNextLine) {
  log->addLogLevel(1);
  EXPECT_TRUE(log->logFromSignal(1, "a"));
  EXPECT_TRUE(log->logFromSignal(1, "c%d", 2));
  EXPECT_EQ(out.str(), "");
  log->log(1, "b");
  // The flushed block starts with a line end, then has one line per queued entry in the order of
  // arrival, each with a time of two decimals. The ordinary line "b" follows without a time.
  EXPECT_TRUE(std::regex_match(out.str(), std::regex("\n\\d+\\.\\d\\d: a\n\\d+\\.\\d\\d: c2\nb\n")))
      << out.str();
  EXPECT_FALSE(log->logSignal()); // written once only
}

TEST_F(LoggerTest, SignalEntriesCarryTheHeader) {
  log->setHeader(3.0);
  log->logFromSignal(0, "s");
  EXPECT_TRUE(log->logSignal());
  // The order within an entry is time, header, text, so the header's "3.00: " comes after the
  // time's own colon.
  EXPECT_TRUE(std::regex_match(out.str(), std::regex("\n\\d+\\.\\d\\d: 3\\.00: s\n"))) << out.str();
}

TEST_F(LoggerTest, TimedLineLayout) {
  log->setHeader("H ");
  log->logFromSignal(0, "q");
  log->restartTimer();
  EXPECT_TRUE(log->logWithTime(0, "t%d", 5));
  // The queued entry first, then elapsed milliseconds padded with '0' to six places.
  EXPECT_TRUE(std::regex_match(out.str(), std::regex("\n[0-9.]+: H q\n[0-9.e+-]{6,}:H t5\n")))
      << out.str();
}

TEST_F(LoggerTest, TimedLineCutsJoinedHeaderAndText) {
  log->setHeader("HEAD ");
  const std::string strLong(5000, 'b');
  log->logWithTime(0, "%s", strLong.c_str());
  const std::string strOut = out.str();
  // The header here has no colon, so the first one found is the separator behind the elapsed time.
  const size_t uiColon = strOut.find(':');
  ASSERT_NE(uiColon, std::string::npos);
  // Header and text share one limit of 3071 characters: 5 for "HEAD " leave 3066 for the text. The
  // time and the line end are not counted.
  EXPECT_EQ(strOut.substr(uiColon + 1), "HEAD " + std::string(3071 - 5, 'b') + "\n");
}

TEST_F(LoggerTest, OutputStreamCanBeSwitched) {
  std::ostringstream other;
  log->setOutputStream(other);
  EXPECT_EQ(&log->getOutputStream(), &other);
  log->log(0, "there");
  EXPECT_EQ(other.str(), "there\n");
  EXPECT_EQ(out.str(), "");
}

TEST_F(LoggerTest, ElapsedTimeRestartsNearZero) {
  log->restartTimer();
  // The factor 1000 turns seconds into milliseconds, so the upper bound below is one second.
  const double dElapsed = log->getTiming().getElapsedTime(1000);
  EXPECT_GE(dElapsed, 0.0);
  EXPECT_LT(dElapsed, 1000.0);
}

TEST(LoggerLifeTest, FreeingTwiceReportsNoSingleton) {
  Logger::getSingleton();
  Logger::freeSingleton();
  testing::internal::CaptureStderr();
  // With no logger left there is no output stream to write to, so this second call reports on
  // stderr, which is captured just around it.
  Logger::freeSingleton();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "(Logger::singletonOperation free) No singletons present\n");
}

TEST(LoggerLifeTest, DestroyedMessageAtLevelOne) {
  std::ostringstream out;
  Logger* log = Logger::getSingleton();
  log->setOutputStream(out);
  // The farewell message belongs to level 1, so it appears only once that level is enabled. It
  // goes to the logger's own stream, so out has to outlive the call that frees the logger.
  log->addLogLevel(1);
  Logger::freeSingleton();
  EXPECT_EQ(out.str(), "(Logger::singletonOperation free) Destroyed Singleton\n");
}

} // namespace
