#include "parse/Parse.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

using Vorn::Parse;

namespace {

TEST(ParseFirstIntTest, ReadsTheFirstIntegerAndStopsAfterItsDigits) {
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
    char* cursor = &strText[0];
    EXPECT_EQ(Parse::parseFirstInt(&cursor), c.expected) << c.text;
    EXPECT_STREQ(cursor, c.rest) << c.text;
  }
}

TEST(ParseFirstIntTest, TooManyDigitsSaturateInsteadOfOverflowing) {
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
    EXPECT_TRUE(*cursor == '\0' || *cursor == 'x') << "cursor stops after all the digits";
  }
}

} // namespace
