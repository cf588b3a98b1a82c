// Every motion's data against its table as written down: the same phases and ends, and in
// each phase the same movers, targets and factors in the same call order.
#include "motions/MotionTables.h"
#include "skills/MotionFixture.h"

#include <gtest/gtest.h>

namespace {

struct TableCase {
  const MotionTableT& (*table)();
  const ExpectedMotion* expected;
};

// A further motion needs its ExpectedMotion and a row here to be compared. The rows hold
// functions, not tables, so a table is fetched only when its test runs.
const TableCase TableCases[] = {
    {MotionTables::frontGetUp, &FrontGetUp},       {MotionTables::backGetUp, &BackGetUp},
    {MotionTables::leftSideGetUp, &LeftSideGetUp}, {MotionTables::rightSideGetUp, &RightSideGetUp},
    {MotionTables::walkStride, &WalkStride},       {MotionTables::leftTurnStep, &LeftTurnStep},
    {MotionTables::rightTurnStep, &RightTurnStep}, {MotionTables::walkBalance, &WalkBalance},
    {MotionTables::turnBalance, &TurnBalance},     {MotionTables::rightKick, &RightKick},
};

class MotionTablesTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(MotionTablesTest, HoldsExactlyTheRowsOfItsMotion) {
  const MotionTableT& table = GetParam().table();
  const ExpectedMotion& want = *GetParam().expected;
  EXPECT_EQ(std::string(table.name), want.name);
  // The gain is computed, and another order of multiplying may round differently, hence the
  // tolerance; the angles and factors below must match exactly.
  EXPECT_NEAR(table.baseGain, want.baseGain, 1e-12);
  // The expectation's own sizes come first, as asserts, because the loop below indexes ends,
  // orders and cells by phase number and would otherwise read past a list that is too short.
  ASSERT_EQ(want.orders.size(), want.ends.size()) << "the expectation itself";
  for (const ExpectedRow& row : want.rows)
    ASSERT_EQ(row.cells.size(), want.ends.size()) << "the expectation itself: " << row.mover;
  ASSERT_EQ(table.phases.size(), want.ends.size());
  for (size_t p = 0; p < table.phases.size(); ++p) {
    SCOPED_TRACE("phase " + std::to_string(p));
    EXPECT_DOUBLE_EQ(table.phases[p].end, want.ends[p]);
    // Turns the text cells of phase p into targets in calling order, so comparing by index checks
    // the order as well.
    const std::vector<JointTargetT> targets = expectedTargets(want, p);
    const std::vector<JointTargetT>& got = table.phases[p].targets;
    ASSERT_EQ(got.size(), targets.size());
    for (size_t i = 0; i < got.size(); ++i) {
      // Compared by name so that a failure shows which movers were swapped.
      EXPECT_STREQ(getJointMoverInfo(got[i].mover).name, getJointMoverInfo(targets[i].mover).name)
          << "call " << i;
      EXPECT_EQ(got[i].angle, targets[i].angle) << getJointMoverInfo(targets[i].mover).name;
      EXPECT_EQ(got[i].factor, targets[i].factor) << getJointMoverInfo(targets[i].mover).name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMotion, MotionTablesTest, ::testing::ValuesIn(TableCases),
                         [](const ::testing::TestParamInfo<TableCase>& info) {
                           // Names each test after its motion instead of a running number.
                           return info.param.expected->name;
                         });

// The phase in force: a bound belongs to the later phase, times before the start to the
// first, and past the last bound there is none.
TEST(MotionTableTest, PhaseAtBoundsAndBeyond) {
  const MotionTableT& kick = MotionTables::rightKick();
  const struct {
    double dt;
    int iPhase; // -1: none
  } cases[] = {{-3, 0},   {0, 0}, {1.99, 0}, {2, 1},    {2.5, 1},  {3, 2},
               {4.99, 3}, {5, 4}, {6, 5},    {6.49, 5}, {6.5, -1}, {100, -1}};
  for (const auto& c : cases) {
    const MotionPhaseT* phase = kick.phaseAt(c.dt);
    // The distance from the first phase is the index: at 2 s, the end of phase 0, it is 1.
    EXPECT_EQ(phase == nullptr ? -1 : phase - kick.phases.data(), c.iPhase) << "dt " << c.dt;
  }
  EXPECT_EQ(kick.length(), 6.5);
  // Without phases there is no last end to read, so the length must come out as 0.
  const MotionTableT empty{"empty", 1, {}};
  EXPECT_EQ(empty.phaseAt(0), nullptr);
  EXPECT_EQ(empty.length(), 0);
}

} // namespace
