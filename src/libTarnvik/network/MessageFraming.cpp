/*
 * Converts between a length and its four prefix bytes by shifts, so the host's byte order does not
 * matter: 300 becomes 0, 0, 1, 44.
 */
#include "MessageFraming.h"

namespace Vorn {

void appendFramedMessage(std::string& strOut, const char* body, std::size_t uiLength) {
  const uint32_t uiPrefix = static_cast<uint32_t>(uiLength);
  for (int iShift = 24; iShift >= 0; iShift -= 8)
    strOut.push_back(static_cast<char>((uiPrefix >> iShift) & 0xff));
  strOut.append(body, uiLength);
}

uint32_t readLengthPrefix(const char* prefix) {
  uint32_t uiLength = 0;
  // The unsigned cast keeps bytes above 127 from sign-extending over the higher ones.
  for (std::size_t i = 0; i < LENGTH_PREFIX_SIZE; ++i)
    uiLength = uiLength << 8 | static_cast<unsigned char>(prefix[i]);
  return uiLength;
}

} // namespace Vorn
