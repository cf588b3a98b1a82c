#ifndef TARNVIK_SIM_FIELD_H
#define TARNVIK_SIM_FIELD_H

#include "math/VecPosition.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

// The field's size, its eight landmarks (goal posts at the flag height, corner flags on the
// ground, both at the places the player's settings assume) and its lines on the ground: edges,
// halfway line, penalty areas 1.8 deep and 3.9 wider than the goal, and the centre circle of
// radius 2 drawn as ten straight pieces, as today's server draws them.
class Field {
public:
  static constexpr int LandmarkCount = 8;
  static constexpr double BallRadius = 0.042;

  Field(double dLength, double dWidth, double dGoalWidth, double dFlagHeight);

  double length() const { return m_Length; }
  double width() const { return m_Width; }
  // Landmark i in the field frame (the left team's view).
  Vorn::VecPosition landmark(int i) const { return m_Landmarks[i]; }
  // The name landmark i is reported under, the same for both teams: today's server names the
  // landmarks by the field, whichever side looks at them.
  std::string landmarkName(int i) const;
  // The lines, each from one end to the other, in the field frame.
  const std::vector<std::pair<Vorn::VecPosition, Vorn::VecPosition>>& lines() const {
    return m_Lines;
  }

private:
  double m_Length;
  double m_Width;
  std::array<Vorn::VecPosition, LandmarkCount> m_Landmarks;
  std::vector<std::pair<Vorn::VecPosition, Vorn::VecPosition>> m_Lines;
};

#endif
