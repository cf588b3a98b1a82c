#ifndef TARNVIK_SIM_FIELD_H
#define TARNVIK_SIM_FIELD_H

#include "math/VecPosition.h"

#include <array>
#include <string>

// The field's size and its eight landmarks: goal posts at the flag height, corner flags on the
// ground, both at the places the player's settings assume.
class Field {
public:
  static constexpr int LandmarkCount = 8;
  static constexpr double BallRadius = 0.042;

  Field(double dLength, double dWidth, double dGoalWidth, double dFlagHeight);

  double length() const { return m_Length; }
  double width() const { return m_Width; }
  // Landmark i in the field frame (the left team's view).
  Vorn::VecPosition landmark(int i) const { return m_Landmarks[i]; }
  // The name a player reports landmark i under: the right team sees the field turned by 180
  // degrees, so each landmark carries the name of the one whose place it takes.
  std::string landmarkName(int i, bool bRightSide) const;

private:
  double m_Length;
  double m_Width;
  std::array<Vorn::VecPosition, LandmarkCount> m_Landmarks;
};

#endif
