#ifndef TARNVIK_SIM_SIMTEXT_H
#define TARNVIK_SIM_SIMTEXT_H

#include <string>

// Number and text helpers shared by the stand-in's message writers.
class SimText {
public:
  // Fixed-point with the given number of decimals; values that round to zero print without a
  // minus sign, so "-0.00" never reaches a player.
  static std::string fixed(double dValue, int iDecimals = 2);
  // True when every byte is printable ASCII or white space: anything else is not a message.
  static bool isPlainText(const std::string& strText);
  // One word: non-empty, no white space and no parentheses.
  static bool isWord(const std::string& strText);
};

#endif
