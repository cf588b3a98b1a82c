#include "SLangParser.h"

#include "NumberReading.h"
#include "TextChars.h"

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sys/stat.h>

namespace Vorn {

namespace {

using TextChars::isSpace;

bool endsWord(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool endsAtom(char c) { return isSpace(c) || c == '(' || c == ')' || c == ';'; }

// "nan" is recognised while skipping only with at least two characters after it.
constexpr std::size_t NanMinLength = 5;

constexpr char WhiteSpace[] = " \t\n\v\f\r";

} // namespace

double SLangParser::parseFirstDouble(const std::string& strMsg) {
  const char* cursor = strMsg.data();
  return NumberReading::readFirstDouble(cursor, cursor + strMsg.size(), NanMinLength);
}

int SLangParser::parseFirstInt(const std::string& strMsg, const int& ind) {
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
  ++it;
  const const_iterator start = it;
  while (it != end && *it != '\n')
    ++it;
  if (comments != nullptr)
    comments->emplace_back(start, it);
  return it != end;
}

bool SLangParser::extractSExpToken(const_iterator& it, const const_iterator& end,
                                   StringList& tokens) {
  if (it == end)
    return false;
  const const_iterator start = it;
  if (*it == '(') {
    int iDepth = 0;
    do {
      if (*it == '(')
        ++iDepth;
      else if (*it == ')')
        --iDepth;
      ++it;
    } while (it != end && iDepth > 0);
  } else {
    while (it != end && !endsAtom(*it))
      ++it;
  }
  tokens.emplace_back(start, it);
  return it != end;
}

bool SLangParser::parseSExpression(const std::string& str, StringList& tokens,
                                   StringList* comments) {
  tokens.clear();
  if (comments != nullptr)
    comments->clear();
  bool bExpressionStarted = false;
  const_iterator it = str.begin();
  const const_iterator end = str.end();
  for (;;) {
    gotoFirstNonSpace(it, end);
    if (it == end)
      return false;
    if (*it == ')')
      return bExpressionStarted;
    if (*it == ';') {
      extractSExpComment(it, end, comments);
    } else if (*it == '(' && !bExpressionStarted) {
      bExpressionStarted = true;
      ++it;
    } else if (!extractSExpToken(it, end, tokens)) {
      return false;
    }
  }
}

bool SLangParser::loadFile(const std::string& strFileName, std::string& strFile) {
  std::ifstream file(strFileName, std::ios::binary);
  if (!file.is_open())
    return false;
  const std::size_t originalSize = strFile.size();
  char buffer[4096];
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
  return stat(strFileName.c_str(), &status) == 0;
}

} // namespace Vorn
