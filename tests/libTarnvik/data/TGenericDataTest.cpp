/*
 * Checks a value type that stores a name, a kind and a text, with numbers held as text of six
 * decimals. That storage explains most expected results: small fractions vanish, equality works at
 * six decimals, and arithmetic reads its operands back from text. Tables pair inputs with the
 * exact text that must result, and small helpers build named or kindless values and run both the
 * plain and the compound form of an operator. The later tests cover comparison and the stream
 * output.
 */
#include "data/TGenericData.h"
#include "math/Units.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

using Vorn::DT_ILLEGAL;
using Vorn::DT_NUMBER;
using Vorn::DT_STRING;
using Vorn::TDataType;
using Vorn::TGenericData;

namespace {

// Takes the value by copy, so naming it leaves the caller's object, such as a table entry,
// unchanged.
TGenericData named(TGenericData data, const std::string& strName) {
  data.setName(strName);
  return data;
}

// Builds a value that has text but no valid kind. The text is set first and the kind changed
// afterwards, which leaves the text as it was.
TGenericData illegal(const std::string& strText) {
  TGenericData data(strText);
  data.setDataType(DT_ILLEGAL);
  return data;
}

// The value goes through text and back, so precision is lost at the seventh decimal: 1.0 / 3
// becomes "0.333333" and reads back as 0.333333, and 1e-7 becomes "0.000000" and reads back as 0.
// A tiny negative number keeps its sign in the text, yet still compares equal to 0.
TEST(TGenericDataTest, NumbersAreKeptAsTheirSixDecimalText) {
  struct Case {
    double value;
    const char* text;
    double readBack;
  } cases[] = {
      {3, "3.000000", 3},
      {-0.25, "-0.250000", -0.25},
      {2.5, "2.500000", 2.5},
      {1e-7, "0.000000", 0},
      {-1e-7, "-0.000000", 0},
      {1.0 / 3, "0.333333", 0.333333},
      {123456.5, "123456.500000", 123456.5},
  };
  for (const Case& c : cases) {
    const TGenericData data(c.value);
    EXPECT_EQ(data.getDataType(), DT_NUMBER);
    EXPECT_EQ(data.getAsString(), c.text);
    EXPECT_EQ(data.getValue(), c.text);
    EXPECT_DOUBLE_EQ(data.getAsDouble(), c.readBack) << c.text;
  }
}

TEST(TGenericDataTest, HugeNumbersKeepTheirCompleteText) {
  const TGenericData data(1e300);
  const std::string strText = data.getAsString();
  // 1e300 has 301 digits before the point, followed by the point and six decimals. For -1e308 it
  // is a sign, 309 digits and the same seven characters, 317 in all. A fixed small buffer would
  // cut these texts.
  EXPECT_EQ(strText.size(), 301u + 7u);
  EXPECT_EQ(strText.substr(0, 4), "1000");
  EXPECT_EQ(strText.substr(strText.size() - 7), ".000000");
  EXPECT_EQ(TGenericData(-1e308).getAsString().size(), 317u);
}

// Reading as a number looks for the first number inside the text, so "x12.5y" gives 12.5 and text
// without digits gives 0. The exact text "NaN" stands apart and gives UnknownDoubleValue; with a
// leading space it is ordinary text and gives 0. The kind plays no part: an illegal value with
// text "7" still reads as 7.
TEST(TGenericDataTest, TextsReadAsTheirFirstNumberWhateverTheKind) {
  struct Case {
    TGenericData data;
    double expected;
  } cases[] = {
      {TGenericData(std::string("NaN")), Vorn::UnknownDoubleValue},
      {Vorn::UnknownData, Vorn::UnknownDoubleValue},
      {TGenericData(std::string("abc")), 0},
      {TGenericData(std::string("x12.5y")), 12.5},
      {TGenericData(std::string("inf")), 0},
      {TGenericData(std::string(" NaN")), 0},
      {illegal("7"), 7},
      {TGenericData(), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.data.getAsDouble(), c.expected) << c.data;
}

TEST(TGenericDataTest, KindNameAndTextAreSetSeparately) {
  const TGenericData empty;
  EXPECT_EQ(empty.getDataType(), DT_ILLEGAL);
  EXPECT_EQ(empty.getName(), "");
  EXPECT_EQ(empty.getValue(), "");
  EXPECT_EQ(Vorn::UnknownData.getDataType(), DT_STRING);
  EXPECT_EQ(Vorn::UnknownData.getValue(), "NaN");
  EXPECT_EQ(Vorn::UnknownData.getName(), "");

  TGenericData data = named(TGenericData(2.0), "$a");
  data.setDataType(DT_STRING);
  EXPECT_EQ(data.getValue(), "2.000000") << "changing the kind keeps the text";
  // Setting from another value takes over its text but not its name "$other".
  data.setValue(named(TGenericData(std::string("s")), "$other"));
  EXPECT_EQ(data.getName(), "$a") << "setValue keeps the name";
  EXPECT_EQ(data.getValue(), "s");
  // Setting from a double also sets the kind, which was DT_STRING up to here.
  data.setValue(4.0);
  EXPECT_EQ(data.getDataType(), DT_NUMBER);

  TGenericData assigned;
  assigned = data;
  const TGenericData copied(data);
  for (const TGenericData& d : {assigned, copied}) {
    EXPECT_EQ(d.getName(), "$a");
    EXPECT_EQ(d.getValue(), "4.000000");
    EXPECT_EQ(d.getDataType(), DT_NUMBER);
  }
}

struct ArithmeticCase {
  TGenericData left;
  char op;
  TGenericData right;
  TDataType kind;
  const char* text;
};

// Any operator other than '+', '-' and '*' is treated as division, so table rows must use just the
// four signs.
TGenericData apply(const TGenericData& a, char op, const TGenericData& b) {
  switch (op) {
  case '+':
    return a + b;
  case '-':
    return a - b;
  case '*':
    return a * b;
  default:
    return a / b;
  }
}

// The left operand is a copy, so the caller can reuse its own value for the next check. The
// address of each operator's result is kept to prove that it refers to that copy and not to some
// other object.
TGenericData applyCompound(TGenericData a, char op, const TGenericData& b) {
  TGenericData* result = nullptr;
  switch (op) {
  case '+':
    result = &(a += b);
    break;
  case '-':
    result = &(a -= b);
    break;
  case '*':
    result = &(a *= b);
    break;
  default:
    result = &(a /= b);
  }
  EXPECT_EQ(result, &a) << "a compound form returns its left operand";
  return a;
}

// The left operand's kind decides; the right one is read as a number when one is needed.
TEST(TGenericDataTest, ArithmeticTable) {
  // Named operands that return in many rows: "ab" reads as the number 0, "4" reads as 4, and none
  // has neither kind nor text.
  const TGenericData three(3.0);
  const TGenericData ab(std::string("ab"));
  const TGenericData four(std::string("4"));
  const TGenericData none;
  // With a number on the left the result is a number: 3 + "ab" is 3 + 0, and 3 - UnknownData is 3
  // - (-1000) = 1003. The divisor 1e-7 is already "0.000000" when it is read, so 1 / 1e-7 gives
  // "inf". With a string on the left, '+' joins texts and the other operators give "0". With an
  // illegal left operand, '+' leaves the text alone and the others give "0".
  const ArithmeticCase cases[] = {
      {three, '+', TGenericData(4.5), DT_NUMBER, "7.500000"},
      {three, '+', four, DT_NUMBER, "7.000000"},
      {three, '+', ab, DT_NUMBER, "3.000000"},
      {three, '-', TGenericData(5.0), DT_NUMBER, "-2.000000"},
      {three, '*', four, DT_NUMBER, "12.000000"},
      {three, '/', TGenericData(8.0), DT_NUMBER, "0.375000"},
      {TGenericData(1.0), '/', TGenericData(3.0), DT_NUMBER, "0.333333"},
      {TGenericData(1.0), '/', TGenericData(0.0), DT_NUMBER, "inf"},
      {TGenericData(-1.0), '/', TGenericData(0.0), DT_NUMBER, "-inf"},
      {TGenericData(0.0), '/', TGenericData(0.0), DT_NUMBER, "nan"},
      {TGenericData(1.0), '/', TGenericData(1e-7), DT_NUMBER, "inf"},
      {TGenericData(1e300), '*', TGenericData(1e300), DT_NUMBER, "inf"},
      {three, '-', Vorn::UnknownData, DT_NUMBER, "1003.000000"},
      {ab, '+', three, DT_STRING, "ab3.000000"},
      {ab, '+', four, DT_STRING, "ab4"},
      {ab, '-', TGenericData(1.0), DT_STRING, "0"},
      {ab, '*', three, DT_STRING, "0"},
      {ab, '/', three, DT_STRING, "0"},
      {illegal("5"), '+', three, DT_ILLEGAL, "5"},
      {none, '+', three, DT_ILLEGAL, ""},
      {none, '-', three, DT_ILLEGAL, "0"},
      {none, '*', three, DT_ILLEGAL, "0"},
      {none, '/', three, DT_ILLEGAL, "0"},
  };
  for (const ArithmeticCase& c : cases) {
    // Both operands get names so that the check below can show that the result carries the left
    // one.
    const TGenericData left = named(c.left, "$left");
    const TGenericData right = named(c.right, "$right");
    for (const TGenericData& result :
         {apply(left, c.op, right), applyCompound(left, c.op, right)}) {
      SCOPED_TRACE(testing::Message() << left << " " << c.op << " " << right);
      EXPECT_EQ(result.getDataType(), c.kind);
      EXPECT_EQ(result.getValue(), c.text);
      EXPECT_EQ(result.getName(), "$left");
    }
  }
}

// The quotient is stored as the text "inf", which contains no digits, so reading it back as a
// number gives 0.
TEST(TGenericDataTest, DivisionByZeroReadsBackAsZero) {
  TGenericData x(1.0);
  x /= TGenericData(std::string("0"));
  EXPECT_EQ(x.getValue(), "inf");
  EXPECT_EQ(x.getAsDouble(), 0);
}

// Two values are equal when kind and text agree. 1.0000001 is stored as "1.000000" and equals 1.0,
// while 1.000001 differs in the sixth decimal and does not. Comparing with a plain double uses the
// number read back from the text, so 0.5 matches exactly but 1.0 / 3 does not match 0.333333.
TEST(TGenericDataTest, Comparisons) {
  const TGenericData one(1.0);
  EXPECT_FALSE(one == TGenericData(std::string("1.000000"))) << "kinds differ";
  EXPECT_TRUE(one == TGenericData(1.0000001)) << "same six-decimal text";
  EXPECT_TRUE(one == named(TGenericData(1.0), "$other")) << "names are not compared";
  EXPECT_FALSE(one == TGenericData(1.000001));
  EXPECT_TRUE(TGenericData() == TGenericData());

  EXPECT_TRUE(TGenericData(std::string("abc")) == std::string("abc"));
  EXPECT_FALSE(TGenericData(std::string("abc")) == std::string("ab"));
  EXPECT_FALSE(one == std::string("1.000000")) << "a number is never equal to a string";

  EXPECT_TRUE(one == 1.0);
  EXPECT_TRUE(TGenericData(0.5) == 0.5);
  EXPECT_FALSE(TGenericData(1.0 / 3) == 1.0 / 3) << "only six decimals are kept";
  EXPECT_TRUE(TGenericData(0.25) == 0.25);
  EXPECT_FALSE(TGenericData(std::string("1")) == 1.0) << "a string is never equal to a number";
}

// The layout is the quoted name, then the text and the kind separated by a space. An empty value
// therefore shows two spaces in a row, because nothing stands between them.
TEST(TGenericDataTest, WrittenWithNameTextAndKind) {
  struct Case {
    TGenericData data;
    const char* written;
  } cases[] = {
      {named(TGenericData(3.0), "x"), "('x', 3.000000 number)"},
      {named(TGenericData(std::string("a b")), "$s"), "('$s', a b string)"},
      {TGenericData(), "('',  unknown)"},
      {Vorn::UnknownData, "('', NaN string)"},
  };
  for (const Case& c : cases) {
    std::ostringstream byValue;
    byValue << c.data;
    EXPECT_EQ(byValue.str(), c.written);
    std::ostringstream byPointer;
    byPointer << &c.data;
    EXPECT_EQ(byPointer.str(), c.written);
  }
  std::ostringstream null;
  // The cast gives the null its pointer type, so that the TGenericData pointer operator is chosen.
  null << static_cast<const TGenericData*>(nullptr);
  EXPECT_EQ(null.str(), "(null)");
}

} // namespace
