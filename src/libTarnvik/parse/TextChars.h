#ifndef VORN_TEXTCHARS_H
#define VORN_TEXTCHARS_H

namespace Vorn {

// Character classes of the readers, fixed to the POSIX locale whatever locale the process
// sets, and inline because the readers test every character of every message.
namespace TextChars {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Blank, tab, line feed, vertical tab, form feed, carriage return.
inline bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

} // namespace TextChars

} // namespace Vorn

#endif
