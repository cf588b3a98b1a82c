/*
 * Formats numbers for messages and checks text taken from them, byte by byte and without regard to
 * the locale's character classes.
 */
#include "SimText.h"

#include <cmath>
#include <cstdio>

std::string SimText::fixed(double dValue, int iDecimals) {
  const double dUnit = std::pow(10.0, -iDecimals) / 2.0;
  // With two decimals the limit is 0.005, so -0.004 prints as "0.00". Infinities and NaN are
  // passed on unchanged.
  if (std::fabs(dValue) < dUnit || !std::isfinite(dValue))
    dValue = std::isfinite(dValue) ? 0.0 : dValue;
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%.*f", iDecimals, dValue);
  return buf;
}

// An empty text passes.
bool SimText::isPlainText(const std::string& strText) {
  for (const char c : strText) {
    const unsigned char u = static_cast<unsigned char>(c);
    const bool bSpace = u == ' ' || u == '\t' || u == '\n' || u == '\r';
    if (!bSpace && (u < 0x21 || u > 0x7e))
      return false;
  }
  return true;
}

bool SimText::isWord(const std::string& strText) {
  if (strText.empty())
    return false;
  for (const char c : strText)
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '(' || c == ')')
      return false;
  return true;
}
