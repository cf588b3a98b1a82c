/*
 * Fixes the behaviour of SLangParser from splitting S-expressions to reading numbers, words,
 * quotes and files. Splitting works on one level at a time: a nested list comes back as text,
 * brackets included, and is split by a further call. The text helpers take a string and, for words
 * and quotes, an optional index that they move forward so calls can be chained. Number reading is
 * also compared with the cursor-based Parse functions, whose "nan" rules differ. The file tests
 * work in a temporary folder that their fixture creates and removes for each test.
 */
#include "parse/SLangParser.h"
#include "SLangSplitCases.h"
#include "math/Units.h"
#include "parse/Parse.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

using Vorn::SLangParser;
using Vorn::StringList;
using Vorn::SLangSplitCases::SplitCase;
using Vorn::SLangSplitCases::splitCases;

namespace {

// ---- splitting one S-expression

TEST(SLangParserSplitTest, WorkedExamples) {
  // Each row gives an input with the expected return value and both expected lists, so the lists
  // are checked for inputs that fail as well.
  for (const SplitCase& c : splitCases) {
    StringList tokens;
    StringList comments;
    EXPECT_EQ(SLangParser::parseSExpression(c.input, tokens, &comments), c.result) << c.input;
    EXPECT_EQ(tokens, c.tokens) << c.input;
    EXPECT_EQ(comments, c.comments) << c.input;
  }
}

TEST(SLangParserSplitTest, WithoutACommentListTheCommentsAreDropped) {
  StringList tokens;
  // The comment ends at the line feed, not at the closing bracket, so "b" is still read as an
  // element.
  EXPECT_TRUE(SLangParser::parseSExpression("(a ; note\n b)", tokens, nullptr));
  EXPECT_EQ(tokens, (StringList{"a", "b"}));
}

TEST(SLangParserSplitTest, ClearsBothListsBeforeReadingEvenEmptyInput) {
  // The old entries show that the lists are emptied even when the call returns false.
  StringList tokens{"old"};
  StringList comments{"old comment"};
  EXPECT_FALSE(SLangParser::parseSExpression("", tokens, &comments));
  EXPECT_TRUE(tokens.empty());
  EXPECT_TRUE(comments.empty());
}

TEST(SLangParserSplitTest, DescendingIntoElementsReachesEveryLevel) {
  StringList top;
  // Fatal assertions are needed at each step, because the next one indexes into the list just
  // checked. The doubled outer bracket yields a single element, the whole "(See ...)" list.
  ASSERT_TRUE(SLangParser::parseSExpression("((See (B (pol 1 2 3))))", top, nullptr));
  ASSERT_EQ(top, (StringList{"(See (B (pol 1 2 3)))"}));
  StringList see;
  ASSERT_TRUE(SLangParser::parseSExpression(top[0], see, nullptr));
  ASSERT_EQ(see, (StringList{"See", "(B (pol 1 2 3))"}));
  StringList ball;
  ASSERT_TRUE(SLangParser::parseSExpression(see[1], ball, nullptr));
  ASSERT_EQ(ball, (StringList{"B", "(pol 1 2 3)"}));
  StringList pol;
  ASSERT_TRUE(SLangParser::parseSExpression(ball[1], pol, nullptr));
  EXPECT_EQ(pol, (StringList{"pol", "1", "2", "3"}));
}

TEST(SLangParserSplitTest, ElementAndCommentExtractorsStopWhereTheTextSays) {
  const std::string text = "abc(d) ;x\ny";
  SLangParser::const_iterator it = text.begin();
  StringList tokens;
  StringList comments;
  // The return value says whether text remains behind the element, not whether one was found. The
  // "y" further down is stored although its call returns false, and the call after that, already
  // at the end, adds nothing.
  EXPECT_TRUE(SLangParser::extractSExpToken(it, text.end(), tokens));
  EXPECT_EQ(*it, '(') << "an atom ends before '('";
  EXPECT_FALSE(SLangParser::extractSExpComment(it, text.end(), &comments)) << "not at ';'";
  EXPECT_EQ(*it, '(');
  EXPECT_TRUE(SLangParser::extractSExpToken(it, text.end(), tokens));
  EXPECT_EQ(SLangParser::gotoFirstNonSpace(it, text.end()), ';');
  EXPECT_TRUE(SLangParser::extractSExpComment(it, text.end(), &comments));
  EXPECT_EQ(*it, '\n') << "the comment leaves the iterator on the line feed";
  EXPECT_EQ(SLangParser::gotoFirstNonSpace(it, text.end()), 'y');
  EXPECT_FALSE(SLangParser::extractSExpToken(it, text.end(), tokens)) << "nothing remains";
  EXPECT_FALSE(SLangParser::extractSExpToken(it, text.end(), tokens)) << "at the end";
  EXPECT_EQ(SLangParser::gotoFirstNonSpace(it, text.end()), 0);
  EXPECT_EQ(tokens, (StringList{"abc", "(d)", "y"}));
  EXPECT_EQ(comments, (StringList{"x"}));
}

TEST(SLangParserSplitTest, AnUnclosedNestedListRunsToTheEnd) {
  const std::string text = "(a (b\n c";
  // Offset 3 is the inner '('. Its depth never gets back to zero, so the element takes in
  // everything that is left, line feed included, and is stored even though the call returns false.
  SLangParser::const_iterator it = text.begin() + 3;
  StringList tokens;
  EXPECT_FALSE(SLangParser::extractSExpToken(it, text.end(), tokens));
  EXPECT_TRUE(it == text.end());
  EXPECT_EQ(tokens, (StringList{"(b\n c"}));
}

// ---- numbers

TEST(SLangParserNumberTest, FirstIntegerFromAnIndex) {
  // Reading starts at the index even inside a number: "12 34" from 1 gives 2, from 2 gives 34. An
  // index outside the text gives 0, and values out of range saturate at the int limits.
  struct Case {
    const char* text;
    int ind;
    int expected;
  } cases[] = {
      {"x=42;", 0, 42},
      {"+7", 0, 7},
      {"3.9", 0, 3},
      {"-a5", 0, 0},
      {"abc", 0, 0},
      {"a-12b", 0, -12},
      {"12 34", 2, 34},
      {"12 34", 1, 2},
      {"12 -34", 3, -34},
      {"nan5", 0, 0},
      {"nan 5", 3, 0},  // "nan" is looked for at the start of the whole text
      {"x nan5", 2, 5}, // ... and not at the index
      {"5nan", 0, 5},
      {"na", 0, 0},
      {"", 0, 0},
      {"12", 2, 0},  // at the end
      {"12", 3, 0},  // beyond the end
      {"12", -1, 0}, // before the start
      {"2147483647", 0, INT_MAX},
      {"-2147483648", 0, INT_MIN},
      {"2147483648", 0, INT_MAX},
      {"x-99999999999999999999", 0, INT_MIN},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SLangParser::parseFirstInt(c.text, c.ind), c.expected) << c.text << " @" << c.ind;
}

TEST(SLangParserNumberTest, FirstIntegerReadsEmbeddedZerosAsOrdinaryCharacters) {
  // The explicit length 4 keeps the zero byte and what follows it; built from the literal alone,
  // the string would end after "a".
  const std::string text("a\0b7", 4);
  EXPECT_EQ(SLangParser::parseFirstInt(text, 0), 7);
}

TEST(SLangParserNumberTest, FirstRealOfAString) {
  // "nan" is recognised only from five characters on: "nan)" has four and gives 0, "nan)5" has
  // five and gives UnknownDoubleValue. An exponent needs a lower-case 'e' and a sign, so "1E+3" is
  // 1. "0e+400" must stay 0, although multiplying zero by an infinite power of ten would give NaN.
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      {"3.25", 3.25},
      {" -0.5)", -0.5},
      {".5", 0.5},
      {"1.5e+2", 150},
      {"2.5e-1", 0.25},
      {"12abc", 12},
      {"(pol 1.0", 1},
      {"1.2.3", 1.23},
      {"-0", 0},
      {"1e5", 1},
      {"2e+3", 2000},
      {"1E+3", 1},
      {"4-5", 4},
      {"--5", 0},
      {"1e+", 1},
      {"abc", 0},
      {"", 0},
      {"0e+400", 0},
      {"x nan 5", Vorn::UnknownDoubleValue},
      {"(NaN))", Vorn::UnknownDoubleValue},
      {"nan 5", Vorn::UnknownDoubleValue},
      {"nan", 0},  // too short to be recognised
      {"nan)", 0}, // still too short
      {"nan)5", Vorn::UnknownDoubleValue},
      {"NAN 5", 5},  // only the two spellings count
      {"x5 nan", 5}, // a number before the word wins
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(SLangParser::parseFirstDouble(c.text), c.expected) << c.text;
}

TEST(SLangParserNumberTest, NegativeZeroIsPositive) {
  // -0.0 == 0.0 holds, so an ordinary comparison would miss the sign; signbit looks at it
  // directly.
  EXPECT_FALSE(std::signbit(SLangParser::parseFirstDouble("-0.000")));
}

TEST(SLangParserNumberTest, HugeExponentsAndDigitsStayDefined) {
  // A double ends near 1.8e308, so 1e+400 becomes infinite and 1e-400 vanishes to 0. In "1e--400"
  // the two minus signs cancel out, which makes the exponent +400. The last two rows reach the
  // same limits through the count of digits instead of an exponent.
  EXPECT_EQ(SLangParser::parseFirstDouble("1e+400"), HUGE_VAL);
  EXPECT_EQ(SLangParser::parseFirstDouble("-1e+400"), -HUGE_VAL);
  EXPECT_EQ(SLangParser::parseFirstDouble("1e-400"), 0);
  EXPECT_EQ(SLangParser::parseFirstDouble("1e--400"), HUGE_VAL) << "no division by zero";
  EXPECT_EQ(SLangParser::parseFirstDouble(std::string(400, '9')), HUGE_VAL);
  EXPECT_EQ(SLangParser::parseFirstDouble("0." + std::string(400, '0') + "1"), 0);
}

// Both families share the number core; away from the "nan" rules they must agree.
TEST(SLangParserNumberTest, BothFamiliesReadOrdinaryTextsAlike) {
  const char* texts[] = {"3.25",  " -0.5)",   ".5",          "1.5e+2", "2.5e-1",
                         "12abc", "(pol 1.0", "1.2.3",       "1e5",    "x=42;",
                         "a-12b", "-a5",      "99999999999", "",       "(n hj1)"};
  for (const char* text : texts) {
    std::string strBuffer = text;
    char* cursor = &strBuffer[0];
    EXPECT_EQ(SLangParser::parseFirstDouble(text), Vorn::Parse::parseFirstDouble(&cursor)) << text;
    // The first reading moved the cursor, so the text is put back and the cursor set to its start
    // before the integer is read.
    strBuffer = text;
    cursor = &strBuffer[0];
    EXPECT_EQ(SLangParser::parseFirstInt(text, 0), Vorn::Parse::parseFirstInt(&cursor)) << text;
  }
}

// ---- words, quotes, trimming, splitting

TEST(SLangParserTextTest, FirstWordAdvancesTheIndex) {
  // The index ends one past the character that closed the word, even when that is the end of the
  // text: "  abc" has length 5 and leaves 6. A carriage return does not close a word, so "ab\rc"
  // stays whole. An index beyond the end is pulled back to length + 1, as 50 becomes 3 for "ab".
  struct Case {
    const char* text;
    unsigned int index;
    const char* word;
    unsigned int indexAfter;
  } cases[] = {
      {"  abc", 0, "abc", 6},   {"ab\rc d", 0, "ab\rc", 5},
      {"ab\tcd", 0, "ab", 3},   {"ab\ncd", 3, "cd", 6},
      {"one two", 3, "two", 8}, {"\v\f word", 0, "word", 8},
      {"", 0, "", 1},           {"   ", 0, "", 4},
      {"ab", 3, "", 3},  // one past the end, where the last word left it
      {"ab", 50, "", 3}, // far beyond the end reads as the end
  };
  for (const Case& c : cases) {
    unsigned int index = c.index;
    EXPECT_EQ(SLangParser::parseFirstWord(c.text, &index), c.word) << c.text;
    EXPECT_EQ(index, c.indexAfter) << c.text;
  }
}

TEST(SLangParserTextTest, FirstWordWalksThroughAllWordsAndWorksWithoutAnIndex) {
  const std::string text = "alpha  beta\tgamma";
  StringList words;
  unsigned int index = 0;
  // An empty word marks the end of the text. The last real word leaves the index one past the end,
  // and the call made from there must return an empty word for the loop to finish.
  for (std::string word = SLangParser::parseFirstWord(text, &index); !word.empty();
       word = SLangParser::parseFirstWord(text, &index))
    words.push_back(word);
  EXPECT_EQ(words, (StringList{"alpha", "beta", "gamma"}));
  EXPECT_EQ(SLangParser::parseFirstWord(" x y", nullptr), "x");
}

TEST(SLangParserTextTest, FirstQuote) {
  // The index ends just behind the closing quote: in "say 'hi' now" the quotes are at 4 and 7,
  // which leaves 8. An empty result has two meanings that only the index tells apart: it moves to
  // 2 for "''" but stays put when no pair of quotes is found.
  struct Case {
    const char* text;
    unsigned int index;
    const char* quote;
    unsigned int indexAfter;
  } cases[] = {
      {"say 'hi' now", 0, "hi", 8}, {"'a' 'b'", 3, "b", 7}, {"''", 0, "", 2},
      {"say 'hi", 0, "", 0},                           // one quote only: the index stays
      {"no quotes", 4, "", 4},      {"'a'", 9, "", 9}, // beyond the end
  };
  for (const Case& c : cases) {
    unsigned int index = c.index;
    EXPECT_EQ(SLangParser::parseFirstQuote(c.text, &index), c.quote) << c.text;
    EXPECT_EQ(index, c.indexAfter) << c.text;
  }
  EXPECT_EQ(SLangParser::parseFirstQuote("x 'y z'", nullptr), "y z");
}

TEST(SLangParserTextTest, Trim) {
  // Only the ends are trimmed, so the space inside "a b" stays, and a text of nothing but white
  // space becomes empty.
  struct Case {
    const char* text;
    const char* trimmed;
  } cases[] = {
      {"  a b \t", "a b"}, {"\r\n\v\fx\n", "x"}, {"x", "x"}, {" \t\n", ""}, {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SLangParser::trim(c.text), c.trimmed) << c.text;
}

TEST(SLangParserTextTest, SplitByDelimiterDropsEmptyFieldsAndAppends) {
  // The result is true for ",,,", which yields no field at all; below, only the empty text returns
  // false.
  struct Case {
    const char* text;
    char delim;
    StringList tokens;
  } cases[] = {
      {"a,,b,", ',', {"a", "b"}}, {",a", ',', {"a"}},       {",,,", ',', {}},
      {"a b", ',', {"a b"}},      {"a/b", '/', {"a", "b"}},
  };
  for (const Case& c : cases) {
    StringList tokens;
    EXPECT_TRUE(SLangParser::parseByCharDelim(c.text, c.delim, tokens)) << c.text;
    EXPECT_EQ(tokens, c.tokens) << c.text;
  }
  // Unlike parseSExpression, this call keeps what the list already holds, so a caller reusing a
  // list has to clear it.
  StringList tokens{"x"};
  EXPECT_TRUE(SLangParser::parseByCharDelim("a/b", '/', tokens));
  EXPECT_EQ(tokens, (StringList{"x", "a", "b"}));
  EXPECT_FALSE(SLangParser::parseByCharDelim("", '/', tokens));
  EXPECT_EQ(tokens, (StringList{"x", "a", "b"}));
}

// ---- files and folders

class SLangParserFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place with a unique ending, so it needs a
    // writable string, and the folder's name is known only after the call.
    std::string strPattern = (std::filesystem::temp_directory_path() / "slang-XXXXXX").string();
    ASSERT_NE(mkdtemp(&strPattern[0]), nullptr);
    m_Folder = strPattern;
  }
  void TearDown() override { std::filesystem::remove_all(m_Folder); }

  std::string write(const std::string& strName, const std::string& strText) {
    const std::string strPath = (m_Folder / strName).string();
    // Binary mode keeps "\r\n" and "\n" exactly as given. The temporary stream closes at the end
    // of this statement, so the text is in the file before the path is returned. Writing to a name
    // again replaces its contents.
    std::ofstream(strPath, std::ios::binary) << strText;
    return strPath;
  }

  std::filesystem::path m_Folder;
};

TEST_F(SLangParserFileTest, LoadFileAppendsTheTextAndOneLineFeed) {
  // The extra line feed comes whether or not the text already ends in one, so an empty file loads
  // as "\n". The "kept:" prefix shows that loading appends to the string.
  struct Case {
    std::string text;
    std::string loaded;
  } cases[] = {
      {"a\nb\n", "a\nb\n\n"}, {"a\nb", "a\nb\n"},           {"", "\n"},
      {"\n\n", "\n\n\n"},     {"(x 1)\r\n", "(x 1)\r\n\n"},
  };
  for (const Case& c : cases) {
    std::string strFile = "kept:";
    EXPECT_TRUE(SLangParser::loadFile(write("f.rsg", c.text), strFile));
    EXPECT_EQ(strFile, "kept:" + c.loaded) << c.text;
  }
}

// Lines longer than a 4096-character buffer are kept whole: nothing is cut, split or lost,
// and the reading goes on to the end of the file.
TEST_F(SLangParserFileTest, LoadFileKeepsVeryLongLinesWhole) {
  const std::string strLong = "(" + std::string(10000, 'x') + ")";
  // The run of 4095 characters makes exactly 4096 with its line feed, the edge of such a buffer,
  // and "last" shows that reading goes on behind it.
  const std::string strText = "first\n" + strLong + "\n" + std::string(4095, 'y') + "\nlast";
  std::string strFile;
  ASSERT_TRUE(SLangParser::loadFile(write("long.rsg", strText), strFile));
  EXPECT_EQ(strFile, strText + "\n");
}

TEST_F(SLangParserFileTest, LoadFileFailsWithoutTouchingTheText) {
  std::string strFile = "kept";
  EXPECT_FALSE(SLangParser::loadFile((m_Folder / "missing").string(), strFile));
  EXPECT_FALSE(SLangParser::loadFile(m_Folder.string(), strFile)) << "a folder cannot be read";
  EXPECT_EQ(strFile, "kept");
}

TEST_F(SLangParserFileTest, FolderContentsInDescendingOrderCountingDotEntries) {
  // Created out of order and with a folder among the files, so the expected order comes from
  // sorting by name, not from creation or kind.
  write("b", "");
  write("a", "");
  std::filesystem::create_directory(m_Folder / "c");
  StringList contents{"stale"};
  // The count includes "." and "..", which the list leaves out: 3 names are listed but 5 is
  // returned, so the result must not serve as the size of the list.
  EXPECT_EQ(SLangParser::getFolderContents(m_Folder.string(), contents), 5);
  EXPECT_EQ(contents, (StringList{"c", "b", "a"}));
}

TEST_F(SLangParserFileTest, FolderContentsOfAMissingFolder) {
  StringList contents{"stale"};
  // The failure is also reported on stderr, which is captured here to check it. rfind with
  // position 0 can match only at the very start, so the message has to begin with "scandir".
  testing::internal::CaptureStderr();
  EXPECT_EQ(SLangParser::getFolderContents((m_Folder / "none").string(), contents), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("scandir", 0), 0u);
  EXPECT_TRUE(contents.empty());
}

TEST_F(SLangParserFileTest, FileExistsForFilesAndFoldersOnly) {
  EXPECT_TRUE(SLangParser::fileExists(write("here", "x")));
  // A folder counts as existing, so a true result does not mean that loadFile can read the path.
  EXPECT_TRUE(SLangParser::fileExists(m_Folder.string()));
  EXPECT_FALSE(SLangParser::fileExists((m_Folder / "gone").string()));
  EXPECT_FALSE(SLangParser::fileExists(""));
}

} // namespace
