// Feeds arbitrary text to the S-expression reader at every level of nesting and to both
// families of number readers.
#include "parse/Parse.h"
#include "parse/SLangParser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using Vorn::SLangParser;
using Vorn::StringList;

namespace {

// Each token that opens with a bracket is parsed again as a text of its own, one level deeper, so
// a list inside a list is reached by recursion.
void splitAllLevels(const std::string& strText, int iDepth) {
  StringList tokens, comments;
  SLangParser::parseSExpression(strText, tokens, &comments);
  // Texts at depths 0 to 64 are parsed; the cap bounds the recursion on deeply nested input.
  if (iDepth >= 64)
    return;
  for (const std::string& strToken : tokens) {
    SLangParser::parseFirstDouble(strToken);
    SLangParser::parseFirstInt(strToken, 0);
    if (!strToken.empty() && strToken[0] == '(')
      splitAllLevels(strToken, iDepth + 1);
  }
}

// Taken by value because the readers move a char* through a writable copy. A zero byte inside the
// input ends the loop early.
void readCursorNumbers(std::string strText) {
  char* cursor = &strText[0];
  // The count ends the loop even when a round leaves the cursor where it was.
  for (int i = 0; i < 8 && *cursor != '\0'; ++i) {
    Vorn::Parse::parseFirstDouble(&cursor);
    Vorn::Parse::parseFirstInt(&cursor);
    Vorn::Parse::gotoFirstSpaceOrClosingBracket(&cursor);
    Vorn::Parse::gotoFirstNonSpace(&cursor);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string strText(reinterpret_cast<const char*>(data), size);
  splitAllLevels(strText, 0);
  readCursorNumbers(strText);
  unsigned int uiIndex = 0;
  SLangParser::parseFirstWord(strText, &uiIndex);
  // Starts from whatever index the first call left behind.
  SLangParser::parseFirstWord(strText, &uiIndex);
  uiIndex = 0;
  SLangParser::parseFirstQuote(strText, &uiIndex);
  SLangParser::trim(strText);
  StringList fields;
  SLangParser::parseByCharDelim(strText, ' ', fields);
  return 0;
}
