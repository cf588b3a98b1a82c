/*
 * Moves a caller's cursor through a zero-terminated text, leaving number syntax to NumberReading
 * and scanning for single characters itself, so that successive calls each continue where the last
 * one stopped.
 */
#include "Parse.h"

#include "NumberReading.h"
#include "TextChars.h"

#include <cstring>

namespace Vorn {

namespace {

bool hasCursor(char** strMsg) { return strMsg != nullptr && *strMsg != nullptr; }

bool beginsWithNan(const char* text) { return std::strncmp(text, "nan", 3) == 0; }

// "nan" followed by at least one more character is recognised while skipping.
constexpr std::size_t NanMinLength = 4;

} // namespace

double Parse::parseFirstDouble(char** strMsg) {
  if (!hasCursor(strMsg) || beginsWithNan(*strMsg))
    return 0;
  // The number is read through a const copy of the cursor; adding the distance travelled then
  // moves the caller's non-const pointer without a cast.
  const char* cursor = *strMsg;
  const double value = NumberReading::readFirstDouble(cursor, nullptr, NanMinLength);
  *strMsg += cursor - *strMsg;
  return value;
}

int Parse::parseFirstInt(char** strMsg) {
  if (!hasCursor(strMsg) || beginsWithNan(*strMsg))
    return 0;
  const char* cursor = *strMsg;
  const int value = NumberReading::readFirstInt(cursor, nullptr);
  *strMsg += cursor - *strMsg;
  return value;
}

char Parse::gotoFirstSpaceOrClosingBracket(char** strMsg) {
  if (!hasCursor(strMsg))
    return 0;
  char*& cursor = *strMsg;
  while (*cursor != '\0' && *cursor != ' ' && *cursor != ')')
    ++cursor;
  return *cursor;
}

int Parse::gotoFirstOccurenceOf(char c, char** strMsg) {
  if (!hasCursor(strMsg))
    return -1;
  char*& cursor = *strMsg;
  int iPassed = 0;
  // With `c` as '\0' the loop stops on the terminator, which then counts as found, so the result
  // is the length of the remaining text.
  while (*cursor != '\0' && *cursor != c) {
    ++cursor;
    ++iPassed;
  }
  return *cursor == c ? iPassed : -1;
}

char Parse::gotoFirstNonSpace(char** strMsg) {
  if (!hasCursor(strMsg))
    return 0;
  char*& cursor = *strMsg;
  while (TextChars::isSpace(*cursor))
    ++cursor;
  return *cursor;
}

} // namespace Vorn
