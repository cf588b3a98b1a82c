/*
 * Holds readPlainNumber, the reading of bare decimal numbers, to the results of the general
 * readFirstDouble. expectAgrees runs both over one text and compares the doubles bit for bit,
 * first for chosen forms and then for random ones. Forms the plain reading refuses must leave its
 * cursor and value as they were, so that the general reading can start from the same place.
 */
#include "parse/NumberReading.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>

using namespace Vorn::NumberReading;

namespace {

constexpr std::size_t NanMinLength = 5;

// Same value, same bits: the sign of zero included.
void expectSameBits(double plain, double general, const std::string& text) {
  EXPECT_EQ(std::memcmp(&plain, &general, sizeof plain), 0)
      << text << ": " << plain << " against " << general;
}

// Reads `text` both ways; the plain reading must take `taken` characters and agree exactly.
void expectAgrees(const std::string& text, std::size_t taken) {
  const char* plain = text.data();
  double value = 0;
  ASSERT_TRUE(readPlainNumber(plain, text.data() + text.size(), value)) << text;
  EXPECT_EQ(static_cast<std::size_t>(plain - text.data()), taken) << text;
  // The general reading gets just the characters the plain one took, as it may go on further: from
  // "1.2.3" the plain reading takes "1.2", while the general rules can run over the second point
  // to 1.23.
  const std::string took = text.substr(0, taken);
  const char* general = took.data();
  expectSameBits(value, readFirstDouble(general, took.data() + took.size(), NanMinLength), text);
}

TEST(NumberReadingPlainTest, AgreesWithTheGeneralReading) {
  // 9007199254740993 is 2^53 + 1, which no double can hold, so both readings must also round
  // alike.
  const struct {
    const char* text;
    std::size_t taken;
  } cases[] = {
      {"0", 1},     {"-0.00", 5}, {"12.34", 5},       {"-12.34)", 6},
      {"7 8", 1},   {"0.1", 3},   {"-179.99", 7},     {"123456789.987654321", 19},
      {"3.5e2", 3}, {"1.2.3", 3}, {"00012.5000", 10}, {"9007199254740993", 16},
  };
  for (const auto& c : cases)
    expectAgrees(c.text, c.taken);
}

TEST(NumberReadingPlainTest, LeavesOtherFormsToTheGeneralReading) {
  for (const std::string text :
       {"", "-", ".5", "-.5", "+1", "1.", "-1.)", " 1", "nan", "e5", "(1)"}) {
    const char* cursor = text.data();
    double value = 42;
    EXPECT_FALSE(readPlainNumber(cursor, text.data() + text.size(), value)) << text;
    EXPECT_EQ(cursor, text.data()) << text;
    EXPECT_EQ(value, 42) << text;
  }
}

// The server writes two decimals, but the reading must agree for any count of digits.
TEST(NumberReadingPlainTest, AgreesOnRandomNumbers) {
  std::mt19937 rng(20261216);
  std::uniform_int_distribution<int> digits(1, 12), digit(0, 9), coin(0, 1);
  for (int i = 0; i < 20000; ++i) {
    std::string text = coin(rng) ? "-" : "";
    for (int k = digits(rng); k > 0; --k)
      text += static_cast<char>('0' + digit(rng));
    if (coin(rng)) {
      text += '.';
      for (int k = digits(rng); k > 0; --k)
        text += static_cast<char>('0' + digit(rng));
    }
    // The bracket gives the reading a character to stop on and is not counted in the length taken.
    expectAgrees(text + ")", text.size());
  }
}

} // namespace
