// Differential fuzzing of the S-expression reader: the fast reader and the plain reference
// reader get the same text and every nested list below it, the fast one into lists it keeps
// from input to input as the world model does, and must agree on tokens, comments and result;
// the element and comment extractors must agree from the first position. Any difference aborts.
#include "../tests/libTarnvik/parse/ReferenceSLangReader.h"
#include "parse/SLangParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using Vorn::ReferenceSLangReader;
using Vorn::SLangParser;
using Vorn::StringList;

namespace {

// One pair of lists per level, kept across inputs so that stale contents would show.
std::vector<StringList> g_Tokens, g_Comments;

[[noreturn]] void differ(const char* what, const std::string& text) {
  std::fprintf(stderr, "SLangReaderDiffFuzz: %s differ on a text of %zu bytes\n", what,
               text.size());
  std::abort();
}

void compareLevels(const std::string& text, std::size_t level) {
  if (g_Tokens.size() <= level) {
    g_Tokens.resize(level + 1);
    g_Comments.resize(level + 1);
  }
  StringList& tokens = g_Tokens[level];
  StringList& comments = g_Comments[level];
  const bool bWithComments = level % 2 == 0;
  StringList expectedTokens, expectedComments;
  const bool expected = ReferenceSLangReader::parseSExpression(
      text, expectedTokens, bWithComments ? &expectedComments : nullptr);
  const StringList commentsBefore = comments;
  const bool result =
      SLangParser::parseSExpression(text, tokens, bWithComments ? &comments : nullptr);
  if (result != expected)
    differ("results", text);
  if (tokens != expectedTokens)
    differ("tokens", text);
  if (bWithComments ? comments != expectedComments : comments != commentsBefore)
    differ("comments", text);
  if (level >= 64)
    return;
  for (const std::string& token : expectedTokens)
    if (!token.empty() && token[0] == '(')
      compareLevels(token, level + 1);
}

void compareExtractors(const std::string& text) {
  StringList tokens, expectedTokens, comments, expectedComments;
  auto it = text.begin(), expectedIt = text.begin();
  if (SLangParser::gotoFirstNonSpace(it, text.end()) !=
          ReferenceSLangReader::gotoFirstNonSpace(expectedIt, text.end()) ||
      it != expectedIt)
    differ("gotoFirstNonSpace", text);
  const auto start = it;
  if (SLangParser::extractSExpToken(it, text.end(), tokens) !=
          ReferenceSLangReader::extractSExpToken(expectedIt, text.end(), expectedTokens) ||
      it != expectedIt || tokens != expectedTokens)
    differ("extractSExpToken", text);
  it = expectedIt = start;
  if (SLangParser::extractSExpComment(it, text.end(), &comments) !=
          ReferenceSLangReader::extractSExpComment(expectedIt, text.end(), &expectedComments) ||
      it != expectedIt || comments != expectedComments)
    differ("extractSExpComment", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  compareLevels(text, 0);
  compareExtractors(text);
  return 0;
}
