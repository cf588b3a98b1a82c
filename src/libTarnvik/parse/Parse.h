#ifndef VORN_PARSE_H
#define VORN_PARSE_H

namespace Vorn {

// Readers that move a cursor through a zero-terminated text; every operation leaves the
// cursor where it stopped. A null cursor (or a null pointer to it) reads nothing: the
// operation returns 0 (-1 for gotoFirstOccurenceOf) and moves nothing.
class Parse {
public:
  // The first real number after the cursor, with the program's own syntax: "1.2.3" is 1.23,
  // "1.5e+2" is 150, "1e5" is 1 (the cursor stays on the 'e'). A text that begins with "nan"
  // is 0 and the cursor does not move; a "nan" or "NaN" met while looking for the number
  // (with at least one character after it) is UnknownDoubleValue, the cursor just after it.
  static double parseFirstDouble(char** strMsg);

  // The first integer after the cursor; the cursor stops after its digits. Values beyond
  // the range of int saturate at INT_MAX or INT_MIN.
  static int parseFirstInt(char** strMsg);

  // Moves to the next blank (' ' only), ')' or the end; returns the character reached.
  static char gotoFirstSpaceOrClosingBracket(char** strMsg);

  // Moves to the next `c`; returns the number of characters passed, or -1 when the end came
  // first (the cursor is then on the terminator).
  static int gotoFirstOccurenceOf(char c, char** strMsg);

  // Moves over white space; returns the character reached (0 at the end).
  static char gotoFirstNonSpace(char** strMsg);
};

} // namespace Vorn

#endif
