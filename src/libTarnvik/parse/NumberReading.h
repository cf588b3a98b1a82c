#ifndef VORN_NUMBERREADING_H
#define VORN_NUMBERREADING_H

#include <cstddef>

namespace Vorn {

// The digit-reading core shared by the cursor readers (Parse) and the string readers
// (SLangParser). A text runs from the cursor to `end`, or to its terminating zero when `end`
// is null. The cursor is left on the first character not taken.
namespace NumberReading {

// Skips to the first digit or '-' and reads an optional '-' and the digits after it. Values
// beyond the range of int saturate at INT_MAX or INT_MIN.
int readFirstInt(const char*& cursor, const char* end);

// Skips to the first digit, '-' or '.' and reads a real number with an optional "e+k" or "e-k"
// exponent. A "NaN" or "nan" met while skipping, with at least `nanMinLength` characters from
// its first letter to the end, gives UnknownDoubleValue and leaves the cursor after it.
double readFirstDouble(const char*& cursor, const char* end, std::size_t nanMinLength);

// Reads a plain number at the cursor, as the server writes most: an optional '-', digits, and
// optionally a point with digits after it. Leaves the cursor after the text it took, whose
// value is the one readFirstDouble gives for that text, bit for bit; the caller checks what
// follows. False, with the cursor unmoved, where no such number starts.
bool readPlainNumber(const char*& cursor, const char* end, double& value);

} // namespace NumberReading

} // namespace Vorn

#endif
