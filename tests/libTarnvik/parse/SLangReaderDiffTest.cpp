// The fast S-expression reader against the plain reference reader: the same tokens, comments,
// result and stopping places for every text, whether the lists come in fresh or still filled
// from an earlier text, at every level of nesting.
#include "ReferenceSLangReader.h"
#include "SLangSplitCases.h"
#include "parse/SLangParser.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using Vorn::ReferenceSLangReader;
using Vorn::SLangParser;
using Vorn::StringList;

namespace {

// The text for a failure message: control and high bytes escaped, long texts cut.
std::string printable(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < 120; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
    out += c >= 0x20 && c < 0x7f ? std::string(1, text[i]) : std::string(escaped);
  }
  if (text.size() > 120)
    out += "... (" + std::to_string(text.size()) + " characters)";
  return out;
}

struct Reading {
  bool result = false;
  StringList tokens;
  StringList comments;

  bool operator==(const Reading& other) const {
    return result == other.result && tokens == other.tokens && comments == other.comments;
  }
};

Reading readReference(const std::string& text, bool bComments) {
  Reading reading;
  reading.result = ReferenceSLangReader::parseSExpression(text, reading.tokens,
                                                          bComments ? &reading.comments : nullptr);
  return reading;
}

// Lists the fast reader keeps from text to text, as the world model does, so that every
// comparison also shows that nothing of an earlier text stays behind.
class ReusedLists {
public:
  Reading read(const std::string& text, bool bComments) {
    Reading reading;
    reading.result =
        SLangParser::parseSExpression(text, m_Tokens, bComments ? &m_Comments : nullptr);
    reading.tokens = m_Tokens;
    reading.comments = bComments ? m_Comments : StringList();
    return reading;
  }

  // The reading into views, which keeps no comments.
  Reading readViews(const std::string& text) {
    Reading reading;
    reading.result = SLangParser::parseSExpression(std::string_view(text), m_Views);
    reading.tokens.assign(m_Views.begin(), m_Views.end());
    return reading;
  }

private:
  std::vector<std::string_view> m_Views{"stale", "views"};
  StringList m_Tokens{"stale", "(stale list of more than fifteen characters)", "x", "y"};
  StringList m_Comments{"stale comment"};
};

// Both readers on `text` and, when `bDescend`, on every nested list of its tokens: with and
// without a comment list, into fresh and into reused lists.
testing::AssertionResult readAlike(const std::string& text, ReusedLists& reused,
                                   bool bDescend = true) {
  for (const bool bComments : {true, false}) {
    const Reading expected = readReference(text, bComments);
    Reading fresh;
    fresh.result =
        SLangParser::parseSExpression(text, fresh.tokens, bComments ? &fresh.comments : nullptr);
    if (!(fresh == expected))
      return testing::AssertionFailure() << "fresh lists differ on \"" << printable(text) << "\"";
    if (!(reused.read(text, bComments) == expected))
      return testing::AssertionFailure() << "reused lists differ on \"" << printable(text) << "\"";
    if (!bComments && !(reused.readViews(text) == expected))
      return testing::AssertionFailure() << "views differ on \"" << printable(text) << "\"";
  }
  if (bDescend)
    for (const std::string& token : readReference(text, false).tokens)
      if (!token.empty() && token[0] == '(') {
        const testing::AssertionResult inner = readAlike(token, reused, token.size() < 4096);
        if (!inner)
          return inner;
      }
  return testing::AssertionSuccess();
}

std::string repeated(const std::string& piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i)
    text += piece;
  return text;
}

// Texts around the edges of the fast reader: comments everywhere, unbalanced brackets, empty
// and blank texts of every kind of white space, atoms, comments and lists about the 16
// characters it looks at together, and deep nesting.
std::vector<std::string> edgeTexts() {
  std::vector<std::string> texts = {
      "((a (b (c))) d)",
      "(a ((b) c) ((d)))",
      "(((())))",
      "(()()())",
      "; head\n(a ; middle\n b ;tail\n)",
      ";only",
      "(;\n)",
      "(a;",
      ";\n;\n(",
      "(;x\n;y\n;\n)",
      "(a ;c1\n(b ;c2\n c) d)",
      "(a ;unterminated",
      ";(\n(a)",
      "(a b ;)\n)",
      "(a ;\r\n b)",
      "((",
      "(()",
      "())",
      ")(",
      "((a)",
      "(a))(b)",
      "(a (b c",
      "((a b) (c",
      "",
      " ",
      "\t\n\v\f\r ",
      "(\t\n\v\f\r )",
      "(a\vb\fc\rd)",
      ")",
      " ) (a)",
      "))",
      "a)",
      "a b c",
      "a (b) c)",
      "(a) b c",
      "(a)(b)",
      "(a) ; after\n",
      "(a)\n(b c)",
      "(say \"a (b\" c)",
      "(say 'a ;b' c)",
      "(a\x01 b\x7f c\xff)",
      "(\x80\xfe)",
      std::string("(a\0b (c\0) \0)", 13),
      std::string("\0(a)", 4),
      std::string("(\0", 2),
  };
  for (std::size_t length : {1, 14, 15, 16, 17, 31, 32, 33, 47, 48, 49, 100000}) {
    const std::string atom(length, 'x');
    texts.push_back("(" + atom + ")");
    texts.push_back("(a " + atom + " b)");
    texts.push_back("(a " + atom);
    texts.push_back("(a (" + atom + ") b)");
    texts.push_back("(a (" + atom);
    texts.push_back("(a ;" + atom + "\n b)");
    texts.push_back("(a ;" + atom);
    texts.push_back(std::string(length, ' ') + "(a)");
    texts.push_back("(" + std::string(length, '\t') + "a)");
  }
  for (std::size_t count : {1, 15, 16, 17, 63, 64, 65, 128, 129, 500})
    texts.push_back("(" + repeated("a1 (b) ", count) + ")");
  for (std::size_t depth : {15, 16, 17, 18, 31, 32, 33, 100000}) {
    texts.push_back(repeated("(", depth) + repeated(")", depth));
    texts.push_back("(a " + repeated("(", depth) + "b" + repeated(")", depth) + " c)");
    texts.push_back("(a " + repeated("(", depth) + "b" + repeated(")", depth - 1));
    texts.push_back("(a " + repeated("(b ", depth) + repeated(")", depth) + ")");
  }
  return texts;
}

// Every byte value in the middle of an atom, on either side of a list and as the whole text,
// and all 256 in one text, the zero byte included.
std::vector<std::string> byteTexts() {
  std::vector<std::string> texts;
  std::string all;
  for (int value = 0; value < 256; ++value) {
    const std::string byte(1, static_cast<char>(value));
    texts.push_back("(a" + byte + "b)");
    texts.push_back("((x" + byte + ")" + byte + " y" + byte + ")" + byte);
    texts.push_back("(a " + byte + repeated("b", 20) + byte + ")");
    texts.push_back(byte);
    all += byte;
  }
  texts.push_back("(" + all + ")");
  texts.push_back("(a " + all + all);
  return texts;
}

TEST(SLangReaderDiffTest, TheReferenceReadsTheWorkedExamples) {
  for (const Vorn::SLangSplitCases::SplitCase& c : Vorn::SLangSplitCases::splitCases) {
    const Reading reading = readReference(c.input, true);
    EXPECT_EQ(reading.result, c.result) << c.input;
    EXPECT_EQ(reading.tokens, c.tokens) << c.input;
    EXPECT_EQ(reading.comments, c.comments) << c.input;
  }
}

TEST(SLangReaderDiffTest, WorkedExamplesEdgesAndEveryByteReadAlike) {
  ReusedLists reused;
  for (const Vorn::SLangSplitCases::SplitCase& c : Vorn::SLangSplitCases::splitCases)
    EXPECT_TRUE(readAlike(c.input, reused));
  for (const std::string& text : edgeTexts())
    EXPECT_TRUE(readAlike(text, reused));
  for (const std::string& text : byteTexts())
    EXPECT_TRUE(readAlike(text, reused));
}

// Random texts of the characters that matter to the reader, long enough to cross the blocks of
// 16 characters several times; the lengths vary so that the reused lists grow and shrink.
TEST(SLangReaderDiffTest, RandomTextsReadAlike) {
  const char alphabet[] = "(((()))) ;\n\tab1";
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
  std::uniform_int_distribution<std::size_t> length(0, 120);
  ReusedLists reused;
  for (int i = 0; i < 4000; ++i) {
    std::string text(length(random), ' ');
    for (char& c : text)
      c = alphabet[pick(random)];
    ASSERT_TRUE(readAlike(text, reused)) << "text " << i;
  }
}

// The reading with the lists of the whole text found beforehand, on the text and on every
// nested list in it (of fewer than 4096 characters, as above), each a view into the text as
// the world model reads them.
testing::AssertionResult matchedReadingAlike(const std::string& text) {
  Vorn::ParenMatches matches;
  matches.build(text);
  std::vector<std::string_view> pending = {text};
  std::vector<std::string_view> views;
  while (!pending.empty()) {
    const std::string_view part = pending.back();
    pending.pop_back();
    const Reading expected = readReference(std::string(part), false);
    Reading matched;
    matched.result = SLangParser::parseSExpression(part, views, &matches);
    matched.tokens.assign(views.begin(), views.end());
    if (!(matched == expected))
      return testing::AssertionFailure()
             << "lists found at once differ on \"" << printable(std::string(part)) << "\" in \""
             << printable(text) << "\"";
    // A list taken for "(NAME (...))" reads as exactly that name and that list.
    std::string_view name;
    if (SLangParser::isNamedList(part, matches, name) &&
        !(expected.result && expected.tokens.size() == 2 && expected.tokens[0] == name &&
          expected.tokens[1] == part.substr(name.size() + 2, part.size() - name.size() - 3)))
      return testing::AssertionFailure()
             << "\"" << printable(std::string(part)) << "\" is no named list";
    for (const std::string_view token : views)
      if (!token.empty() && token[0] == '(' && token.size() < 4096)
        pending.push_back(token);
  }
  return testing::AssertionSuccess();
}

TEST(SLangReaderDiffTest, NamedListsAreTheSimpleFormOnly) {
  const struct {
    const char* text;
    const char* name; // null: not the simple form
  } cases[] = {{"(head (pol 1 2 3))", "head"}, {"(x (()))", "x"},
               {"(head  (pol 1))", nullptr},   {"(head (pol 1) )", nullptr},
               {"(head (a) (b))", nullptr},    {"((a) (b))", nullptr},
               {"(head pol)", nullptr},        {"(head (pol 1)", nullptr},
               {"(h;x (a))", nullptr},         {"( head (a))", nullptr}};
  for (const auto& c : cases) {
    const std::string text = c.text;
    Vorn::ParenMatches matches;
    matches.build(text);
    std::string_view name;
    const bool bNamed = SLangParser::isNamedList(text, matches, name);
    EXPECT_EQ(bNamed, c.name != nullptr) << c.text;
    if (bNamed && c.name != nullptr) {
      EXPECT_EQ(name, c.name) << c.text;
    }
    EXPECT_TRUE(matchedReadingAlike(text));
  }
  // Lists the ends were not found for are never taken for the simple form.
  Vorn::ParenMatches other;
  other.build("(x)");
  std::string_view name;
  EXPECT_FALSE(SLangParser::isNamedList("(head (pol 1 2 3))", other, name));
}

TEST(SLangReaderDiffTest, ListsFoundAtOnceReadAsCounted) {
  for (const Vorn::SLangSplitCases::SplitCase& c : Vorn::SLangSplitCases::splitCases)
    EXPECT_TRUE(matchedReadingAlike(c.input));
  for (const std::string& text : edgeTexts())
    EXPECT_TRUE(matchedReadingAlike(text));
  const char alphabet[] = "(((()))) ;\n\tab1";
  std::mt19937 random(20261216);
  std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
  std::uniform_int_distribution<std::size_t> length(0, 120);
  for (int i = 0; i < 4000; ++i) {
    std::string text(length(random), ' ');
    for (char& c : text)
      c = alphabet[pick(random)];
    ASSERT_TRUE(matchedReadingAlike(text)) << "text " << i;
  }
}

TEST(SLangReaderDiffTest, ReusedListsLoseWhatTheLastTextDidNotReach) {
  StringList tokens;
  StringList comments;
  ASSERT_TRUE(SLangParser::parseSExpression("(a (bbbbbbbbbbbbbbbbbbbbbbbb) c ;x\n;y\n)", tokens,
                                            &comments));
  EXPECT_FALSE(SLangParser::parseSExpression("(d", tokens, &comments));
  EXPECT_EQ(tokens, (StringList{"d"}));
  EXPECT_TRUE(comments.empty());
  comments = {"kept"};
  EXPECT_TRUE(SLangParser::parseSExpression("(e (f) ;z\n)", tokens, nullptr));
  EXPECT_EQ(tokens, (StringList{"e", "(f)"}));
  EXPECT_EQ(comments, (StringList{"kept"})) << "without a comment list no list is touched";
}

// A list handed in again keeps the buffers of its strings: a long token rewritten with one no
// longer is not allocated anew.
TEST(SLangReaderDiffTest, ReusedListsKeepTheirStringBuffers) {
  StringList tokens;
  ASSERT_TRUE(SLangParser::parseSExpression("(a (a long nested list of some forty chars))", tokens,
                                            nullptr));
  ASSERT_EQ(tokens.size(), 2u);
  const char* const buffer = tokens[1].data();
  ASSERT_TRUE(
      SLangParser::parseSExpression("(b (another nested list, a bit shorter))", tokens, nullptr));
  EXPECT_EQ(tokens, (StringList{"b", "(another nested list, a bit shorter)"}));
  EXPECT_EQ(tokens[1].data(), buffer);
}

// The element and comment extractors from every position of random texts: the same appended
// text, the same stopping place and the same result.
TEST(SLangReaderDiffTest, ExtractorsReadAlikeFromEveryPosition) {
  const char alphabet[] = "(() ;\n\tab1";
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
  for (int i = 0; i < 300; ++i) {
    std::string text(1 + i % 60, ' ');
    for (char& c : text)
      c = alphabet[pick(random)];
    for (std::size_t pos = 0; pos <= text.size(); ++pos) {
      const SLangParser::const_iterator start = text.cbegin() + static_cast<std::ptrdiff_t>(pos);
      StringList expectedTokens{"kept"}, tokens{"kept"};
      SLangParser::const_iterator expectedIt = start, it = start;
      EXPECT_EQ(SLangParser::extractSExpToken(it, text.cend(), tokens),
                ReferenceSLangReader::extractSExpToken(expectedIt, text.cend(), expectedTokens));
      EXPECT_TRUE(it == expectedIt) << printable(text) << " @" << pos;
      EXPECT_EQ(tokens, expectedTokens) << printable(text) << " @" << pos;

      StringList expectedComments{"kept"}, comments{"kept"};
      expectedIt = it = start;
      EXPECT_EQ(
          SLangParser::extractSExpComment(it, text.cend(), &comments),
          ReferenceSLangReader::extractSExpComment(expectedIt, text.cend(), &expectedComments));
      EXPECT_TRUE(it == expectedIt) << printable(text) << " @" << pos;
      EXPECT_EQ(comments, expectedComments) << printable(text) << " @" << pos;

      expectedIt = it = start;
      EXPECT_EQ(SLangParser::gotoFirstNonSpace(it, text.cend()),
                ReferenceSLangReader::gotoFirstNonSpace(expectedIt, text.cend()));
      EXPECT_TRUE(it == expectedIt) << printable(text) << " @" << pos;
    }
  }
}

} // namespace
