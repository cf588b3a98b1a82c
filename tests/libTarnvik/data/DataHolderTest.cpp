/*
 * Checks a container of named values that can hold the same name more than once. Each test starts
 * from the three values stored in SetUp, $a = 1, $b = 2 and $a = 3, so looking up $a shows whether
 * insertion order counts. From there the tests cover lookup, creation on demand, and whether
 * stored values stay independent of their sources after adding, copying and assigning. Numbers are
 * compared as six-decimal text, because that is the form TGenericData keeps.
 */
#include "data/DataHolder.h"

#include <gtest/gtest.h>
#include <string>

using Vorn::DataHolder;
using Vorn::DT_ILLEGAL;
using Vorn::DT_NUMBER;
using Vorn::TGenericData;

namespace {

TGenericData variable(const std::string& strName, double value) {
  TGenericData data(value);
  data.setName(strName);
  return data;
}

class DataHolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_Holder.addData(variable("$a", 1));
    m_Holder.addData(variable("$b", 2));
    m_Holder.addData(variable("$a", 3));
  }

  DataHolder m_Holder;
};

TEST_F(DataHolderTest, FindReturnsTheFirstValueOfANameOrNull) {
  TGenericData* a = m_Holder.findData("$a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getValue(), "1.000000") << "both values of $a are kept; the earlier is found";
  EXPECT_EQ(m_Holder.findData("$b")->getValue(), "2.000000");
  EXPECT_EQ(m_Holder.findData("$A"), nullptr) << "names are case-sensitive";
  EXPECT_EQ(m_Holder.findData("a"), nullptr);
  const DataHolder& constHolder = m_Holder;
  // The const overload must lead to the same stored object, so addresses are compared rather than
  // values.
  EXPECT_EQ(constHolder.findData("$a"), a);
  EXPECT_EQ(constHolder.findData("$c"), nullptr);
}

TEST_F(DataHolderTest, AddDataStoresACopy) {
  TGenericData source = variable("$c", 4);
  m_Holder.addData(source);
  // Changing the source after the add would show through if the holder kept a reference; the
  // stored text must stay at 4.
  source.setValue(5.0);
  EXPECT_EQ(m_Holder.findData("$c")->getValue(), "4.000000");
  EXPECT_NE(m_Holder.findData("$c"), &source);
}

TEST_F(DataHolderTest, GetDataCreatesAMissingNameOnce) {
  TGenericData* x = m_Holder.getData("x");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->getName(), "x");
  // A value created by getData has its name set but no kind and no text until the caller assigns
  // one.
  EXPECT_EQ(x->getDataType(), DT_ILLEGAL);
  EXPECT_EQ(x->getValue(), "");
  EXPECT_EQ(m_Holder.getData("x"), x) << "the second lookup finds the same value";
  EXPECT_EQ(m_Holder.findData("x"), x);
  EXPECT_EQ(m_Holder.getData("$b"), m_Holder.findData("$b")) << "an existing name is not added";
  // The returned pointer refers to the stored value itself, so a write through it is seen by the
  // next findData.
  x->setValue(7.0);
  EXPECT_EQ(m_Holder.findData("x")->getAsDouble(), 7);
}

TEST_F(DataHolderTest, AssignmentAndCopyAreDeep) {
  DataHolder assigned;
  assigned.addData(variable("$old", 9));
  assigned = m_Holder;
  DataHolder copied(m_Holder);
  for (DataHolder* holder : {&assigned, &copied}) {
    EXPECT_EQ(holder->findData("$old"), nullptr) << "assignment clears first";
    TGenericData* a = holder->findData("$a");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, m_Holder.findData("$a"));
    EXPECT_EQ(a->getValue(), "1.000000") << "order kept: the first $a is still found first";
    EXPECT_EQ(holder->findData("$b")->getDataType(), DT_NUMBER);
    a->setValue(8.0);
    EXPECT_EQ(m_Holder.findData("$a")->getValue(), "1.000000") << "the source stays";
  }
}

TEST_F(DataHolderTest, SelfAssignmentKeepsTheValues) {
  // Source and target are one object here. Assignment clears its target first, which would also
  // empty the source if the two were not told apart.
  DataHolder& same = m_Holder;
  m_Holder = same;
  ASSERT_NE(m_Holder.findData("$a"), nullptr);
  EXPECT_EQ(m_Holder.findData("$a")->getValue(), "1.000000");
  EXPECT_EQ(m_Holder.findData("$b")->getValue(), "2.000000");
}

TEST_F(DataHolderTest, ClearEmptiesTheHolder) {
  m_Holder.clear();
  EXPECT_EQ(m_Holder.findData("$a"), nullptr);
  EXPECT_EQ(m_Holder.findData("$b"), nullptr);
  m_Holder.addData(variable("$a", 6));
  EXPECT_EQ(m_Holder.findData("$a")->getValue(), "6.000000");
}

} // namespace
