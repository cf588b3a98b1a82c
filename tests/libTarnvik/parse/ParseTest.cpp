/*
 * Pins down how the Parse functions read numbers and move through a mutable C string. Each takes
 * the address of a cursor and leaves it where the reading ended, so repeated calls walk through
 * one text. The tables therefore check two things per row: the value returned and the text left
 * under the cursor. A search that finds nothing runs to the terminator, while a null cursor stays
 * null.
 */
#include "parse/Parse.h"
#include "math/Units.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

using Vorn::Parse;

namespace {

TEST(ParseFirstIntTest, ReadsTheFirstIntegerAndStopsAfterItsDigits) {
  // A sign with no digit behind it ends the search with 0, so "-a5" never reaches the 5. "nan"
  // under the cursor gives 0 without moving, but "na5" is ordinary text and gives 5.
  struct Case {
    const char* text;
    int expected;
    const char* rest; // what the cursor points at afterwards
  } cases[] = {
      {"x=42;", 42, ";"},
      {"+7", 7, ""},
      {"3.9", 3, ".9"},
      {"-a5", 0, "a5"},
      {"abc", 0, ""},
      {"a-12b", -12, "b"},
      {"", 0, ""},
      {"nan5", 0, "nan5"},
      {"5nan", 5, "nan"},
      {"na5", 5, ""},
      {"2-5", 2, "-5"},
      {"007", 7, ""},
      {"-2147483648", INT_MIN, ""},
      {"2147483647", INT_MAX, ""},
  };
  for (const Case& c : cases) {
    std::string strText = c.text;
    // The cursor needs writable characters, hence the copy into a string. For an empty text,
    // element 0 is the terminator, so the cursor is still valid.
    char* cursor = &strText[0];
    EXPECT_EQ(Parse::parseFirstInt(&cursor), c.expected) << c.text;
    EXPECT_STREQ(cursor, c.rest) << c.text;
  }
}

TEST(ParseFirstIntTest, TooManyDigitsSaturateInsteadOfOverflowing) {
  // The limits are crossed by exactly one in 2147483648 and -2147483649; the longer rows would
  // overflow wider integers too.
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {"2147483648", INT_MAX},
      {"99999999999999999999999", INT_MAX},
      {"-2147483649", INT_MIN},
      {"-99999999999999999999999x", INT_MIN},
  };
  for (const Case& c : cases) {
    std::string strText = c.text;
    char* cursor = &strText[0];
    EXPECT_EQ(Parse::parseFirstInt(&cursor), c.expected) << c.text;
    // Digits left behind after saturation would be read as a further number by the next call.
    EXPECT_TRUE(*cursor == '\0' || *cursor == 'x') << "cursor stops after all the digits";
  }
}

TEST(ParseFirstDoubleTest, ReadsTheFirstRealAndStopsOnTheCharacterThatEndedIt) {
  // An exponent counts only with a sign: "2e+3" is 2000, but "1e5" is 1 and leaves "e5". A second
  // point is passed over and the digits go on as decimals, so "1.2.3" gives 1.23.
  struct Case {
    const char* text;
    double expected;
    const char* rest;
  } cases[] = {
      {"3.25", 3.25, ""},
      {" -0.5)", -0.5, ")"},
      {".5", 0.5, ""},
      {"1.5e+2 x", 150, " x"},
      {"2.5e-1)", 0.25, ")"},
      {"12abc", 12, "abc"},
      {"(pol 1.0 2", 1, " 2"},
      {"1.2.3", 1.23, ""},
      {"-0", 0, ""},
      {"1e5", 1, "e5"},
      {"1e", 1, "e"},
      {"2e+3", 2000, ""},
      {"4-5", 4, "-5"},
      {"abc", 0, ""},
      {"", 0, ""},
      // "nan" under the cursor is 0 and nothing moves.
      {"nan", 0, "nan"},
      {"nan 5", 0, "nan 5"},
      // "nan" or "NaN" met while looking, with one more character after it.
      {" nan)", Vorn::UnknownDoubleValue, ")"},
      {"x NaN)", Vorn::UnknownDoubleValue, ")"},
      {"(nan 3", Vorn::UnknownDoubleValue, " 3"},
      {" nan", 0, ""},
      {" NAN 2", 2, ""},
  };
  for (const Case& c : cases) {
    std::string strText = c.text;
    char* cursor = &strText[0];
    EXPECT_DOUBLE_EQ(Parse::parseFirstDouble(&cursor), c.expected) << c.text;
    EXPECT_STREQ(cursor, c.rest) << c.text;
  }
}

TEST(ParseFirstDoubleTest, ReadsConsecutiveNumbersOfOneText) {
  std::string strText = "(pos 1.5 -2 3e+1)";
  char* cursor = &strText[0];
  EXPECT_EQ(Parse::parseFirstDouble(&cursor), 1.5);
  EXPECT_EQ(Parse::parseFirstDouble(&cursor), -2);
  EXPECT_EQ(Parse::parseFirstDouble(&cursor), 30);
  EXPECT_STREQ(cursor, ")");
  // With only the bracket left there is no number, so the call returns 0 and moves to the end; the
  // 0 alone does not tell this from a real zero.
  EXPECT_EQ(Parse::parseFirstDouble(&cursor), 0);
  EXPECT_STREQ(cursor, "");
}

TEST(ParseCursorTest, GotoFirstSpaceOrClosingBracket) {
  // A tab does not count as a space here, so "a\tb" runs to the end and returns 0.
  struct Case {
    const char* text;
    char reached;
    const char* rest;
  } cases[] = {
      {"abc def", ' ', " def"},
      {"ab)c d", ')', ")c d"},
      {" x", ' ', " x"},
      {"a\tb", 0, ""},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    std::string strText = c.text;
    char* cursor = &strText[0];
    EXPECT_EQ(Parse::gotoFirstSpaceOrClosingBracket(&cursor), c.reached) << c.text;
    EXPECT_STREQ(cursor, c.rest) << c.text;
  }
}

TEST(ParseCursorTest, GotoFirstOccurenceOf) {
  struct Case {
    char c;
    const char* text;
    // Number of characters skipped before the match: 2 for 'x' in "abxc". A match at once gives 0,
    // which is why a miss has to be -1.
    int passed;
    const char* rest;
  } cases[] = {
      {'x', "abc", -1, ""},
      {'x', "abxc", 2, "xc"},
      {'a', "abc", 0, "abc"},
      {'x', "", -1, ""},
  };
  for (const Case& c : cases) {
    std::string strText = c.text;
    char* cursor = &strText[0];
    EXPECT_EQ(Parse::gotoFirstOccurenceOf(c.c, &cursor), c.passed) << c.text;
    EXPECT_STREQ(cursor, c.rest) << c.text;
  }
}

TEST(ParseCursorTest, GotoFirstNonSpace) {
  struct Case {
    const char* text;
    char reached;
    const char* rest;
  } cases[] = {
      {" \t\n\r\v\fx y", 'x', "x y"},
      {"y", 'y', "y"},
      {"   ", 0, ""},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    std::string strText = c.text;
    char* cursor = &strText[0];
    EXPECT_EQ(Parse::gotoFirstNonSpace(&cursor), c.reached) << c.text;
    EXPECT_STREQ(cursor, c.rest) << c.text;
  }
}

// Both kinds of null are covered: a cursor that is null, and a null address in place of the
// cursor's.
TEST(ParseCursorTest, ANullCursorReadsNothingAndStaysNull) {
  char* cursor = nullptr;
  EXPECT_EQ(Parse::gotoFirstNonSpace(&cursor), 0);
  EXPECT_EQ(Parse::gotoFirstSpaceOrClosingBracket(&cursor), 0);
  EXPECT_EQ(Parse::gotoFirstOccurenceOf('x', &cursor), -1);
  EXPECT_EQ(Parse::parseFirstInt(&cursor), 0);
  EXPECT_EQ(Parse::parseFirstDouble(&cursor), 0);
  EXPECT_EQ(cursor, nullptr);
  EXPECT_EQ(Parse::gotoFirstNonSpace(nullptr), 0);
  EXPECT_EQ(Parse::parseFirstDouble(nullptr), 0);
}

} // namespace
