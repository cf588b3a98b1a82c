/*
 * Reads each form strictly from left to right: a cursor passes literals, numbers and names in
 * turn, and the first mismatch ends the reading with false. The polar and hinge readers also
 * require the cursor to finish exactly at the text's end. They fill their outputs as they go, so
 * after false these may be partly written.
 */
#include "PlainForms.h"

#include "parse/NumberReading.h"
#include "parse/TextChars.h"

#include <cstring>

namespace PlainForms {

namespace {

bool isNameChar(char c) {
  return Vorn::TextChars::isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         c == '_';
}

// The text from `p` to `end` begins with the literal `word`; `p` is then moved past it. The
// length is known when compiling, so the comparison is a few instructions.
template <std::size_t N> bool take(const char*& p, const char* end, const char (&word)[N]) {
  // N counts the literal's terminating null, which the text does not contain.
  constexpr std::size_t length = N - 1;
  if (static_cast<std::size_t>(end - p) < length || std::memcmp(p, word, length) != 0)
    return false;
  p += length;
  return true;
}

// A plain number followed by `after`.
bool takeNumber(const char*& p, const char* end, char after, double& value) {
  // The end is tested before the character is read, so a number that closes the text fails here.
  return Vorn::NumberReading::readPlainNumber(p, end, value) && p != end && *p++ == after;
}

} // namespace

bool readPlainPolar(std::string_view msg, double values[3]) {
  const char* p = msg.data();
  const char* end = p + msg.size();
  return take(p, end, "(pol ") && takeNumber(p, end, ' ', values[0]) &&
         takeNumber(p, end, ' ', values[1]) && takeNumber(p, end, ')', values[2]) && p == end;
}

bool readPlainHinge(std::string_view msg, HingeReading& hinge) {
  const char* p = msg.data();
  const char* end = p + msg.size();
  if (!take(p, end, "(HJ (n "))
    return false;
  const char* name = p;
  while (p != end && isNameChar(*p))
    ++p;
  if (p == name)
    return false;
  // A view into the message, not a copy: it is valid only as long as the message's text.
  hinge.name = std::string_view(name, static_cast<std::size_t>(p - name));
  if (!take(p, end, ") (ax ") || !takeNumber(p, end, ')', hinge.angle))
    return false;
  // The rate is optional; without it hinge.rate keeps its former value and bRate is false.
  hinge.bRate = take(p, end, " (rt ");
  if (hinge.bRate && !takeNumber(p, end, ')', hinge.rate))
    return false;
  return take(p, end, ")") && p == end;
}

bool readPlainWord(std::string_view msg, std::string_view head, std::string_view& word) {
  // The 2 stands for at least one character and the closing parenthesis: with head "(id ", the
  // text "(id 7)" has 6 characters, just enough, and leaves "7" inside.
  if (msg.size() < head.size() + 2 || msg.compare(0, head.size(), head) != 0 || msg.back() != ')')
    return false;
  const std::string_view inside = msg.substr(head.size(), msg.size() - head.size() - 1);
  for (const char c : inside)
    if (!isNameChar(c) && c != '-')
      return false;
  word = inside;
  return true;
}

} // namespace PlainForms
