/*
 * Splits S-expressions into their top-level elements and offers small readers for words, quotes,
 * numbers, files and folders. Both parseSExpression overloads run one loop, splitSExpression,
 * which finds element ends through SExpScanner and hands each element to a filler that either
 * copies it or keeps a view. List ends can come from a ParenMatches built beforehand for the text,
 * which isNamedList requires. The word, quote, comment and token readers advance the caller's
 * index or iterator, so repeated calls walk through a text.
 */
#include "SLangParser.h"

#include "NumberReading.h"
#include "SExpScanner.h"
#include "TextChars.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sys/stat.h>

namespace Vorn {

namespace {

using TextChars::isSpace;

// Narrower than isSpace, so a carriage return stays in the word: "ab\r\n" gives "ab\r".
bool endsWord(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// "nan" is recognised while skipping only with at least two characters after it.
constexpr std::size_t NanMinLength = 5;

constexpr char WhiteSpace[] = " \t\n\v\f\r";

} // namespace

double SLangParser::parseFirstDouble(std::string_view msg) {
  const char* cursor = msg.data();
  return NumberReading::readFirstDouble(cursor, cursor + msg.size(), NanMinLength);
}

int SLangParser::parseFirstInt(std::string_view strMsg, const int& ind) {
  // The test looks at the start of the whole text, not at `ind`: "nan 5" with index 4 gives 0.
  if (strMsg.compare(0, 3, "nan") == 0)
    return 0;
  if (ind < 0 || static_cast<std::size_t>(ind) >= strMsg.size())
    return 0;
  const char* cursor = strMsg.data() + ind;
  return NumberReading::readFirstInt(cursor, strMsg.data() + strMsg.size());
}

std::string SLangParser::parseFirstWord(const std::string& str, unsigned int* index) {
  std::size_t pos = index != nullptr ? *index : 0;
  if (pos > str.size())
    pos = str.size();
  while (pos < str.size() && isSpace(str[pos]))
    ++pos;
  const std::size_t start = pos;
  while (pos < str.size() && !endsWord(str[pos]))
    ++pos;
  // The index may now lie beyond the text, which the next call clamps: "ab cd" gives "ab" with
  // index 3, "cd" with 6, then an empty word.
  if (index != nullptr)
    *index = static_cast<unsigned int>(pos + 1);
  return str.substr(start, pos - start);
}

std::string SLangParser::parseFirstQuote(const std::string& str, unsigned int* index) {
  const std::size_t open = str.find('\'', index != nullptr ? *index : 0);
  if (open == std::string::npos)
    return std::string();
  const std::size_t close = str.find('\'', open + 1);
  if (close == std::string::npos)
    return std::string();
  if (index != nullptr)
    *index = static_cast<unsigned int>(close + 1);
  return str.substr(open + 1, close - open - 1);
}

std::string SLangParser::trim(const std::string& str) {
  const std::size_t first = str.find_first_not_of(WhiteSpace);
  if (first == std::string::npos)
    return std::string();
  const std::size_t last = str.find_last_not_of(WhiteSpace);
  return str.substr(first, last - first + 1);
}

bool SLangParser::parseByCharDelim(std::string str, const char& delim, StringList& tokens) {
  if (str.empty())
    return false;
  // The added delimiter closes the last field, so the loop needs no special case for it: "a,,b"
  // becomes "a,,b,", which gives "a" and "b", the empty field failing pos > start.
  str += delim;
  std::size_t start = 0;
  for (std::size_t pos = str.find(delim); pos != std::string::npos; pos = str.find(delim, start)) {
    if (pos > start)
      tokens.push_back(str.substr(start, pos - start));
    start = pos + 1;
  }
  return true;
}

char SLangParser::gotoFirstNonSpace(const_iterator& it, const const_iterator& end) {
  while (it != end && isSpace(*it))
    ++it;
  return it != end ? *it : 0;
}

bool SLangParser::extractSExpComment(const_iterator& it, const const_iterator& end,
                                     StringList* comments) {
  if (it == end || *it != ';')
    return false;
  const char* const start = &*it + 1;
  const char* const stop = SExpScanner(start, start + (end - it - 1)).commentEnd(start);
  if (comments != nullptr)
    comments->emplace_back(start, stop);
  // The extra one counts the ';' itself, which lies before `start`.
  it += stop - start + 1;
  return it != end;
}

bool SLangParser::extractSExpToken(const_iterator& it, const const_iterator& end,
                                   StringList& tokens) {
  if (it == end)
    return false;
  // `it` must be on a '(' or an atom's first character: on white space, ')' or ';' an empty token
  // is added and `it` stays put.
  const char* const start = &*it;
  const char* const stop = SExpScanner(start, start + (end - it)).elementEnd(start);
  tokens.emplace_back(start, stop);
  it += stop - start;
  return it != end;
}

namespace {

// Fills a list from its front on every call, assigning into the strings already there so that
// a list the caller keeps from message to message keeps their buffers; the strings the new
// contents do not reach are dropped at the end. Without a list (null) it keeps nothing.
class ListFiller {
public:
  explicit ListFiller(StringList* list) : m_List(list) {}
  ListFiller(const ListFiller&) = delete;
  ListFiller& operator=(const ListFiller&) = delete;

  // Trimming waits for the destructor so that every way out of the reading, failures included,
  // leaves only this call's elements in the list.
  ~ListFiller() {
    if (m_List != nullptr && m_Used < m_List->size())
      m_List->erase(m_List->begin() + static_cast<std::ptrdiff_t>(m_Used), m_List->end());
  }

  void add(const char* begin, const char* end) {
    if (m_List == nullptr)
      return;
    const std::size_t length = static_cast<std::size_t>(end - begin);
    if (m_Used < m_List->size())
      overwrite((*m_List)[m_Used], begin, length);
    else
      m_List->emplace_back(begin, length);
    ++m_Used;
  }

private:
  // A text no longer than the string's present one is copied over it and the rest cut off,
  // all inline; a longer one goes through clear() and append(), which keep the buffer while it
  // is large enough (assign() would first check whether the text overlaps the buffer).
  static void overwrite(std::string& str, const char* begin, std::size_t length) {
    // The new text must not lie inside `str`, as memcpy allows no overlap. "ab" over "hello" makes
    // "abllo", then erase(2) leaves "ab".
    if (length <= str.size()) {
      std::memcpy(&str[0], begin, length);
      str.erase(length);
    } else {
      str.clear();
      str.append(begin, length);
    }
  }

  StringList* m_List;
  std::size_t m_Used = 0;
};

// Fills a list of views from its front, keeping no comments.
class ViewFiller {
public:
  explicit ViewFiller(std::vector<std::string_view>* list) : m_List(list) {
    if (list != nullptr)
      list->clear();
  }
  void add(const char* begin, const char* end) {
    if (m_List != nullptr)
      m_List->emplace_back(begin, static_cast<std::size_t>(end - begin));
  }

private:
  std::vector<std::string_view>* m_List;
};

// The reading of parseSExpression over [p, end).
template <class Filler>
bool splitSExpression(const char* p, const char* const end, Filler& tokens, Filler& comments,
                      const ParenMatches* matches = nullptr) {
  const SExpScanner scanner(p, end, matches);
  bool bExpressionStarted = false;
  // Only the first '(' is stepped into; later ones are taken whole, so "(a (b c) d)" gives "a",
  // "(b c)" and "d". Atoms before that first '(' are added as elements too, while a ')' there ends
  // the reading as a failure. The last branch never sees white space, ')' or ';', so elementEnd
  // moves forward and the loop ends.
  for (;;) {
    p = scanner.skipSpace(p);
    if (p == end)
      return false;
    if (*p == ')')
      return bExpressionStarted;
    if (*p == ';') {
      const char* const stop = scanner.commentEnd(p + 1);
      comments.add(p + 1, stop);
      p = stop;
    } else if (*p == '(' && !bExpressionStarted) {
      bExpressionStarted = true;
      ++p;
    } else {
      const char* const stop = scanner.elementEnd(p);
      tokens.add(p, stop);
      p = stop;
      if (p == end)
        return false;
    }
  }
}

} // namespace

bool SLangParser::parseSExpression(const std::string& str, StringList& tokens,
                                   StringList* comments) {
  ListFiller tokenFiller(&tokens);
  ListFiller commentFiller(comments);
  return splitSExpression(str.data(), str.data() + str.size(), tokenFiller, commentFiller);
}

bool SLangParser::parseSExpression(std::string_view str, std::vector<std::string_view>& tokens,
                                   const ParenMatches* matches) {
  ViewFiller tokenFiller(&tokens);
  ViewFiller commentFiller(nullptr);
  return splitSExpression(str.data(), str.data() + str.size(), tokenFiller, commentFiller, matches);
}

bool SLangParser::isNamedList(std::string_view str, const ParenMatches& matches,
                              std::string_view& name) {
  if (str.size() < 5 || str.front() != '(' || str.back() != ')')
    return false;
  std::size_t i = 1;
  while (i < str.size() && !SExpScanner::endsAtom(str[i]))
    ++i;
  if (i == 1 || i + 1 >= str.size() || str[i] != ' ' || str[i + 1] != '(')
    return false;
  const char* const inner = str.data() + i + 1;
  const char* const last = str.data() + str.size() - 1;
  // The bound is last + 1 so that a list running through the final ')' differs from one ending
  // just before it. In "(ab (c)" the inner list ends at offset 7 while `last` is at 6; a bound of
  // `last` would cut the end to 6 and accept it.
  if (matches.listEnd(inner, last + 1) != last)
    return false;
  name = str.substr(1, i - 1);
  return true;
}

bool SLangParser::loadFile(const std::string& strFileName, std::string& strFile) {
  std::ifstream file(strFileName, std::ios::binary);
  if (!file.is_open())
    return false;
  const std::size_t originalSize = strFile.size();
  char buffer[4096];
  // A short final piece makes read() fail but still sets gcount(): 5000 bytes arrive as 4096 and
  // 904, and the next read, counting 0, ends the loop.
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0)
    strFile.append(buffer, static_cast<std::size_t>(file.gcount()));
  if (file.bad()) {
    strFile.resize(originalSize);
    return false;
  }
  strFile += '\n';
  return true;
}

int SLangParser::getFolderContents(const std::string& strFolder, StringList& contents) {
  contents.clear();
  struct dirent** entries = nullptr;
  const int iCount = scandir(strFolder.c_str(), &entries, nullptr, alphasort);
  if (iCount < 0) {
    std::perror("scandir");
    return iCount;
  }
  // Walking back through the ascending result gives the descending order. scandir allocates each
  // entry and the array, so the name is copied before its entry is freed.
  for (int i = iCount - 1; i >= 0; --i) {
    const std::string strName = entries[i]->d_name;
    if (strName != "." && strName != "..")
      contents.push_back(strName);
    std::free(entries[i]);
  }
  std::free(entries);
  return iCount;
}

bool SLangParser::fileExists(std::string strFileName) {
  struct stat status;
  // stat follows symbolic links, so a link whose target is gone gives false, as does a path that
  // cannot be reached.
  return stat(strFileName.c_str(), &status) == 0;
}

} // namespace Vorn
