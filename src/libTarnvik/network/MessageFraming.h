#ifndef VORN_MESSAGE_FRAMING_H
#define VORN_MESSAGE_FRAMING_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace Vorn {

// The simulator protocol's framing, both directions: a 4-byte unsigned length, most
// significant byte first, then exactly that many bytes of text.
constexpr std::size_t LENGTH_PREFIX_SIZE = 4;

// Appends the length prefix of a body of uiLength bytes, then the body, to strOut.
void appendFramedMessage(std::string& strOut, const char* body, std::size_t uiLength);
// The length announced by the four bytes at prefix.
uint32_t readLengthPrefix(const char* prefix);

} // namespace Vorn

#endif
