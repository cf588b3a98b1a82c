#include "NumberReading.h"

#include "TextChars.h"
#include "math/Units.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace Vorn {
namespace NumberReading {

namespace {

using TextChars::isDigit;

bool atEnd(const char* cursor, const char* end) {
  return end != nullptr ? cursor == end : *cursor == '\0';
}

// Whether at least `length` characters remain before the end.
bool hasAtLeast(const char* cursor, const char* end, std::size_t length) {
  if (end != nullptr)
    return static_cast<std::size_t>(end - cursor) >= length;
  for (std::size_t i = 0; i < length; ++i)
    if (cursor[i] == '\0')
      return false;
  return true;
}

bool isNanWord(const char* cursor, const char* end) {
  if (!hasAtLeast(cursor, end, 3))
    return false;
  return (cursor[0] == 'n' && cursor[1] == 'a' && cursor[2] == 'n') ||
         (cursor[0] == 'N' && cursor[1] == 'a' && cursor[2] == 'N');
}

// Scales a non-negative magnitude by 10^k. Zero stays zero (no 0 * inf), and a power that
// underflows to zero gives infinity instead of a division by zero.
double scaleByPowerOfTen(double magnitude, int k, bool bDivide) {
  if (magnitude == 0)
    return magnitude;
  const double power = std::pow(10.0, k);
  if (!bDivide)
    return magnitude * power;
  if (power == 0)
    return std::numeric_limits<double>::infinity();
  return magnitude / power;
}

// Reads the digits and the exponent of a real number; the cursor is past any sign.
double readMagnitude(const char*& cursor, const char* end) {
  double value = 0;
  double divisor = 1;
  bool bFraction = false;
  while (!atEnd(cursor, end)) {
    const char c = *cursor;
    if (c == '.') {
      bFraction = true;
    } else if (isDigit(c) && !bFraction) {
      value = value * 10 + (c - '0');
    } else if (isDigit(c)) {
      divisor *= 10;
      value += (c - '0') / divisor;
    } else if (c == 'e' && !atEnd(cursor + 1, end) && cursor[1] == '+') {
      return scaleByPowerOfTen(value, readFirstInt(cursor, end), false);
    } else if (c == 'e' && !atEnd(cursor + 1, end) && cursor[1] == '-') {
      cursor += 2;
      return scaleByPowerOfTen(value, readFirstInt(cursor, end), true);
    } else {
      break;
    }
    ++cursor;
  }
  return value;
}

} // namespace

int readFirstInt(const char*& cursor, const char* end) {
  while (!atEnd(cursor, end) && !isDigit(*cursor) && *cursor != '-')
    ++cursor;
  const bool bNegative = !atEnd(cursor, end) && *cursor == '-';
  if (bNegative)
    ++cursor;
  // The magnitude is kept within INT_MAX + 1 so that INT_MIN itself can be read.
  const long long llLimit = bNegative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  long long llValue = 0;
  for (; !atEnd(cursor, end) && isDigit(*cursor); ++cursor)
    llValue = std::min(llValue * 10 + (*cursor - '0'), llLimit);
  return static_cast<int>(bNegative ? -llValue : llValue);
}

double readFirstDouble(const char*& cursor, const char* end, std::size_t nanMinLength) {
  while (!atEnd(cursor, end) && !isDigit(*cursor) && *cursor != '-' && *cursor != '.') {
    if (isNanWord(cursor, end) && hasAtLeast(cursor, end, nanMinLength)) {
      cursor += 3;
      return UnknownDoubleValue;
    }
    ++cursor;
  }
  const bool bNegative = !atEnd(cursor, end) && *cursor == '-';
  if (bNegative)
    ++cursor;
  const double value = readMagnitude(cursor, end);
  return bNegative && value != 0 ? -value : value;
}

bool readPlainNumber(const char*& cursor, const char* end, double& value) {
  const char* p = cursor;
  const bool bNegative = p != end && *p == '-';
  if (bNegative)
    ++p;
  const char* digits = p;
  // The same sums in the same order as readMagnitude, so that the two agree exactly.
  double magnitude = 0;
  for (; p != end && isDigit(*p); ++p)
    magnitude = magnitude * 10 + (*p - '0');
  if (p == digits)
    return false;
  if (p != end && *p == '.') {
    const char* fraction = ++p;
    double divisor = 1;
    for (; p != end && isDigit(*p); ++p) {
      divisor *= 10;
      magnitude += (*p - '0') / divisor;
    }
    if (p == fraction)
      return false;
  }
  value = bNegative && magnitude != 0 ? -magnitude : magnitude;
  cursor = p;
  return true;
}

} // namespace NumberReading
} // namespace Vorn
