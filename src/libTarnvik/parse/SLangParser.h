#ifndef VORN_SLANGPARSER_H
#define VORN_SLANGPARSER_H

#include "ParenMatches.h"
#include "StringList.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vorn {

// The one S-expression reader of the program and the small text helpers around it. Nothing
// here keeps state; nothing throws or logs (callers report their own failures).
class SLangParser {
public:
  typedef std::string::const_iterator const_iterator;

  // The first real number of the text: "1.2.3" is 1.23, "1.5e+2" is 150, "1e5" is 1, "-0" is
  // +0. A "nan" or "NaN" met before the number, with at least five characters from its first
  // letter to the end of the text, gives UnknownDoubleValue.
  static double parseFirstDouble(std::string_view msg);

  // The first integer at or after index `ind`; 0 when the whole text begins with "nan" or the
  // index lies outside the text. Values beyond the range of int saturate at INT_MAX/INT_MIN.
  static int parseFirstInt(std::string_view strMsg, const int& ind);

  // The next word from *index (from 0 when index is null): white space is skipped, and the
  // word ends at a blank, tab or line feed or at the end. *index becomes one past the
  // character that ended the word (the length + 1 at the end); an index beyond the end reads
  // as the end.
  static std::string parseFirstWord(const std::string& str, unsigned int* index);

  // The text between the next two single quotes from *index; *index becomes one past the
  // closing quote. Without two quotes: the empty string, *index untouched.
  static std::string parseFirstQuote(const std::string& str, unsigned int* index);

  static std::string trim(const std::string& str);

  // Appends the non-empty fields of `str` between `delim` characters to `tokens`; false (and
  // nothing appended) for an empty `str`.
  static bool parseByCharDelim(std::string str, const char& delim, StringList& tokens);

  // Moves `it` over white space; the character reached, or 0 at `end`.
  static char gotoFirstNonSpace(const_iterator& it, const const_iterator& end);

  // At a ';': consumes the comment up to (not including) the next line feed and appends its
  // text to `comments` when given. True when characters remain.
  static bool extractSExpComment(const_iterator& it, const const_iterator& end,
                                 StringList* comments);

  // Consumes one element: a nested list kept whole with its parentheses (counted blindly), or
  // an atom up to white space, '(', ')' or ';'. True when characters remain after it.
  static bool extractSExpToken(const_iterator& it, const const_iterator& end, StringList& tokens);

  // Splits one parenthesised expression into its top-level elements (nested lists kept whole
  // as one element each). True when the expression's closing ')' was reached; what follows
  // that parenthesis is ignored.
  static bool parseSExpression(const std::string& str, StringList& tokens, StringList* comments);
  // The same reading, with each element a view into `str` instead of a copy (comments are
  // skipped): for texts read many times a cycle, which need no copies of their parts. With
  // `matches` built for a text that holds `str`, its lists are passed over without a count.
  static bool parseSExpression(std::string_view str, std::vector<std::string_view>& tokens,
                               const ParenMatches* matches = nullptr);
  // Whether `str` is exactly "(NAME (...))": a name, one blank and one list that closes right
  // before the last ')', the list's end taken from `matches`. Where it is, the reading above
  // gives NAME and the list and succeeds; `name` is NAME. A reader that meets this form many
  // times a cycle takes the name without the reading.
  static bool isNamedList(std::string_view str, const ParenMatches& matches,
                          std::string_view& name);

  // Appends the whole text file to `strFile`, followed by one line feed (the line-by-line
  // reading of the file always ends that way: "a\nb\n" gives "a\nb\n\n", an empty file "\n").
  // Lines of any length are kept whole. False, with `strFile` untouched, when the file cannot
  // be opened or a read fails.
  static bool loadFile(const std::string& strFileName, std::string& strFile);

  // The entries of a folder except "." and "..", in descending alphabetical order; returns the
  // number of entries listed including "." and "..", or the negative result of scandir (after
  // printing the system error) when the folder cannot be listed.
  static int getFolderContents(const std::string& strFolder, StringList& contents);

  // Whether anything exists at the path.
  static bool fileExists(std::string strFileName);
};

} // namespace Vorn

#endif
