#ifndef VORN_REFERENCESLANGREADER_H
#define VORN_REFERENCESLANGREADER_H

#include "parse/StringList.h"

#include <string>

namespace Vorn {

// The S-expression reader in its plainest form: one character at a time, each element built up
// character by character into a fresh string. The fast reader and the differential tests and
// fuzz target hold it to this one, so keep it obvious rather than quick.
class ReferenceSLangReader {
public:
  typedef std::string::const_iterator const_iterator;

  static bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  }

  static char gotoFirstNonSpace(const_iterator& it, const const_iterator& end) {
    while (it != end && isWhiteSpace(*it))
      ++it;
    return it != end ? *it : 0;
  }

  static bool extractSExpComment(const_iterator& it, const const_iterator& end,
                                 StringList* comments) {
    if (it == end || *it != ';')
      return false;
    ++it;
    std::string comment;
    while (it != end && *it != '\n') {
      comment += *it;
      ++it;
    }
    if (comments != nullptr)
      comments->push_back(comment);
    return it != end;
  }

  static bool extractSExpToken(const_iterator& it, const const_iterator& end, StringList& tokens) {
    if (it == end)
      return false;
    std::string token;
    if (*it == '(') {
      long long depth = 0;
      do {
        if (*it == '(')
          ++depth;
        else if (*it == ')')
          --depth;
        token += *it;
        ++it;
      } while (it != end && depth > 0);
    } else {
      while (it != end && !isWhiteSpace(*it) && *it != '(' && *it != ')' && *it != ';') {
        token += *it;
        ++it;
      }
    }
    tokens.push_back(token);
    return it != end;
  }

  static bool parseSExpression(const std::string& str, StringList& tokens, StringList* comments) {
    tokens.clear();
    if (comments != nullptr)
      comments->clear();
    bool expression_started = false;
    const_iterator it = str.begin();
    const const_iterator end = str.end();
    for (;;) {
      const char c = gotoFirstNonSpace(it, end);
      if (it == end)
        return false;
      if (c == ')')
        return expression_started;
      if (c == ';') {
        extractSExpComment(it, end, comments);
      } else if (c == '(' && !expression_started) {
        expression_started = true;
        ++it;
      } else if (!extractSExpToken(it, end, tokens)) {
        return false;
      }
    }
  }
};

} // namespace Vorn

#endif
