#include "Parse.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Vorn {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

int Parse::parseFirstInt(char** strMsg) {
  char* p = *strMsg;
  if (std::strncmp(p, "nan", 3) == 0)
    return 0;
  while (*p != '\0' && !isDigit(*p) && *p != '-')
    ++p;
  const bool bNegative = *p == '-';
  if (bNegative)
    ++p;
  // The magnitude is kept within INT_MAX + 1 so that INT_MIN itself can be read.
  const long long llLimit = bNegative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  long long llValue = 0;
  for (; isDigit(*p); ++p)
    llValue = std::min(llValue * 10 + (*p - '0'), llLimit);
  *strMsg = p;
  return static_cast<int>(bNegative ? -llValue : llValue);
}

} // namespace Vorn
