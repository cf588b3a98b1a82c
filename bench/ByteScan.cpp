/*
 * Counts by jumping from match to match with memchr, which returns null once nothing remains to
 * search.
 */
#include "ByteScan.h"

#include <cstring>

std::size_t ByteScan::countOpenings(const std::string& strMsg) {
  std::size_t uiCount = 0;
  const char* p = strMsg.data();
  const char* const end = p + strMsg.size();
  while ((p = static_cast<const char*>(std::memchr(p, '(', end - p))) != nullptr) {
    ++uiCount;
    ++p;
  }
  return uiCount;
}
