#include "Field.h"

namespace {

// Index order: F1L, F2L, F1R, F2R, G1L, G2L, G1R, G2R. Turning the field swaps left with
// right and top (1) with bottom (2), which is the index 3 - i within each group of four.
const char* const Names[Field::LandmarkCount] = {"F1L", "F2L", "F1R", "F2R",
                                                 "G1L", "G2L", "G1R", "G2R"};

} // namespace

Field::Field(double dLength, double dWidth, double dGoalWidth, double dFlagHeight)
    : m_Length(dLength), m_Width(dWidth) {
  const double x = dLength / 2.0, y = dWidth / 2.0, g = dGoalWidth / 2.0;
  m_Landmarks = {Vorn::VecPosition(-x, y, 0),
                 Vorn::VecPosition(-x, -y, 0),
                 Vorn::VecPosition(x, y, 0),
                 Vorn::VecPosition(x, -y, 0),
                 Vorn::VecPosition(-x, g, dFlagHeight),
                 Vorn::VecPosition(-x, -g, dFlagHeight),
                 Vorn::VecPosition(x, g, dFlagHeight),
                 Vorn::VecPosition(x, -g, dFlagHeight)};
}

std::string Field::landmarkName(int i, bool bRightSide) const {
  if (!bRightSide)
    return Names[i];
  const int iGroup = i / 4 * 4;
  return Names[iGroup + 3 - i % 4];
}
