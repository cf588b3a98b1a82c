/*
 * Checks the readers of three fixed message spellings: a polar triple, a hinge reading and a
 * one-word list. Each test first reads well-formed texts and compares the values handed back, then
 * runs through near misses that must be refused, down to a single extra space.
 */
#include "world/PlainForms.h"

#include <gtest/gtest.h>
#include <string>

using namespace PlainForms;

namespace {

// The numbers must equal the literals exactly, with no tolerance. Exponents, a plus sign and a
// bare leading point are refused, as is any count but three.
TEST(PlainFormsTest, TakesTheServersPolarForm) {
  double values[3] = {};
  ASSERT_TRUE(readPlainPolar("(pol 12.34 -56.78 0.00)", values));
  EXPECT_EQ(values[0], 12.34);
  EXPECT_EQ(values[1], -56.78);
  EXPECT_EQ(values[2], 0);
  for (const char* other :
       {"(pol 1 2)", "(pol 1 2 3 4)", "(pol  1 2 3)", "(pol 1 2 3 )", "(pol 1e1 2 3)",
        "(pol +1 2 3)", "(pol 1 2 3))", "(pos 1 2 3)", "(pol 1 2 3", "(pol .5 2 3)"})
    EXPECT_FALSE(readPlainPolar(other, values)) << other;
}

// The rate is optional, and bRate tells whether it came: false after the first text, true with
// 0.25 after the second.
TEST(PlainFormsTest, TakesTheServersHingeForms) {
  HingeReading hinge;
  ASSERT_TRUE(readPlainHinge("(HJ (n laj1_2) (ax -12.50))", hinge));
  EXPECT_EQ(hinge.name, "laj1_2");
  EXPECT_EQ(hinge.angle, -12.5);
  EXPECT_FALSE(hinge.bRate);
  ASSERT_TRUE(readPlainHinge("(HJ (n hj1) (ax 3) (rt 0.25))", hinge));
  EXPECT_EQ(hinge.name, "hj1");
  EXPECT_EQ(hinge.angle, 3);
  EXPECT_TRUE(hinge.bRate);
  EXPECT_EQ(hinge.rate, 0.25);
  for (const char* other :
       {"(HJ (n hj1) (ax 3) )", "(HJ (n hj1)  (ax 3))", "(HJ (n hj1)(ax 3))", "(HJ (n) (ax 1))",
        "(HJ (n hj1))", "(HJ (n hj1) (rt 2))", "(HJ (n hj1) (ax 3) (rt))", "(HJ (n h-1) (ax 3))",
        "(HJ (n hj1) (ax 3) (q 1))", "(HJ (n hj1) (ax 3)) ", "(HJ (n hj1) (ax 3e0))"})
    EXPECT_FALSE(readPlainHinge(other, hinge)) << other;
}

// The opening includes its space, so a doubled space leaves the word starting with a blank, which
// is refused.
TEST(PlainFormsTest, TakesOneWordLists) {
  std::string_view word;
  ASSERT_TRUE(readPlainWord("(team Solvane_B-2)", "(team ", word));
  EXPECT_EQ(word, "Solvane_B-2");
  ASSERT_TRUE(readPlainWord("(id 11)", "(id ", word));
  EXPECT_EQ(word, "11");
  for (const char* other : {"(team )", "(team a b)", "(team a)b", "(team (a))", "(teams a)",
                            "(team  a)", "(team a )", "(id 1", "(team\ta)"})
    EXPECT_FALSE(readPlainWord(other, "(team ", word)) << other;
}

} // namespace
