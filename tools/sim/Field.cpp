/*
 * Works out the landmarks and ground lines of a field once, in the constructor, from its
 * measurements. The origin is the centre of the field, x runs along its length and y across its
 * width. Landmark positions and names are two parallel tables, so a change of order in one must be
 * made in the other.
 */
#include "Field.h"

#include <cmath>

namespace {

// Index order: F1L, F2L, F1R, F2R, G1L, G2L, G1R, G2R. Turning the field swaps left with
// right and top (1) with bottom (2), which is the index 3 - i within each group of four.
const char* const Names[Field::LandmarkCount] = {"F1L", "F2L", "F1R", "F2R",
                                                 "G1L", "G2L", "G1R", "G2R"};

const double PenaltyDepth = 1.8;
const double PenaltyBesideGoal = 3.9;
const double CircleRadius = 2.0;
const int CirclePieces = 10;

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
  const auto line = [this](double x0, double y0, double x1, double y1) {
    m_Lines.emplace_back(Vorn::VecPosition(x0, y0, 0), Vorn::VecPosition(x1, y1, 0));
  };
  line(0, -y, 0, y);
  line(x, -y, x, y);
  line(-x, -y, -x, y);
  line(x, y, -x, y);
  line(x, -y, -x, -y);
  // With a length of 30 and a goal width of 2.1, px is 15 - 1.8 = 13.2 and py is (2.1 + 3.9) / 2 =
  // 3.
  const double px = x - PenaltyDepth, py = (dGoalWidth + PenaltyBesideGoal) / 2.0;
  // The sign mirrors the area to the other end. Three lines are enough, since the goal line
  // already closes the fourth side.
  for (const double s : {1.0, -1.0}) {
    line(s * px, py, s * px, -py);
    line(s * px, py, s * x, py);
    line(s * px, -py, s * x, -py);
  }
  for (int i = 0; i < CirclePieces; ++i) {
    // Each piece spans 36 degrees, and its end is computed by the same formula as the next one's
    // start, so the pieces meet.
    const double a = 2.0 * M_PI * i / CirclePieces, b = 2.0 * M_PI * (i + 1) / CirclePieces;
    line(CircleRadius * std::cos(a), CircleRadius * std::sin(a), CircleRadius * std::cos(b),
         CircleRadius * std::sin(b));
  }
}

// The index is not checked; it must lie between 0 and LandmarkCount - 1.
std::string Field::landmarkName(int i) const { return Names[i]; }
