/*
 * Checks how a rectangle orders its two corners, keeps heights and tests containment. One fixture,
 * corners (1, 5) and (3, 2), is reused so the expected numbers stay comparable.
 */
#include "math/Rect.h"

#include <gtest/gtest.h>
#include <sstream>

using Vorn::Rect;
using Vorn::VecPosition;

namespace {

TEST(RectTest, SortsCornersAndKeepsHeights) {
  const Rect r(VecPosition(1, 5, 7), VecPosition(3, 2, 9));
  // The left top corner takes the larger x and smaller y: max(1, 3) = 3, min(5, 2) = 2. The given
  // heights 7 and 9 are dropped.
  EXPECT_EQ(r.getPosLeftTop(), VecPosition(3, 2, 0));
  EXPECT_EQ(r.getPosRightBottom(), VecPosition(1, 5, 0));
  EXPECT_EQ(Rect().getPosLeftTop(), VecPosition(0, 0, 0));
  Rect s;
  EXPECT_TRUE(s.setPosLeftTop(VecPosition(1, 2, 3)));
  EXPECT_TRUE(s.setPosRightBottom(VecPosition(4, 5, 6)));
  EXPECT_EQ(s.getPosLeftTop(), VecPosition(1, 2, 3));
  // Heights 3 and 6 survive because setRectPoints replaces x and y alone.
  s.setRectPoints(VecPosition(-1, -1, 0), VecPosition(1, 1, 0));
  EXPECT_EQ(s.getPosLeftTop(), VecPosition(1, -1, 3));
  EXPECT_EQ(s.getPosRightBottom(), VecPosition(-1, 1, 6));
}

TEST(RectTest, InsideExcludesTheBorder) {
  const Rect r(VecPosition(1, 5), VecPosition(3, 2));
  struct Case {
    VecPosition p;
    bool inside;
  } cases[] = {{{2, 3}, true},  {{3, 3}, false}, {{1, 3}, false},
               {{2, 2}, false}, {{2, 5}, false}, {{2.9, 4.9}, true},
               {{0, 3}, false}, {{2, 6}, false}, {{2, 3, 100}, true}};
  // Height 100 is still inside.
  for (const auto& c : cases)
    EXPECT_EQ(r.isInside(c.p), c.inside) << c.p.str();
}

TEST(RectTest, Show) {
  std::ostringstream os;
  Rect(VecPosition(1, 5), VecPosition(3, 2)).show(os);
  EXPECT_EQ(os.str(), "rect((3, 2, 0) (1, 5, 0))");
}

} // namespace
