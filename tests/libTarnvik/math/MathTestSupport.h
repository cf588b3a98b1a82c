#ifndef TARNVIK_MATH_TEST_SUPPORT_H
#define TARNVIK_MATH_TEST_SUPPORT_H

#include "math/Matrix3.h"
#include "math/Matrix4.h"
#include "math/Quaternion.h"
#include "math/VecPosition.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>

// Shared by the math tests: tolerant comparisons and rotations built without the library's
// own conversion code, so results are checked against an independent construction.
namespace MathTest {

constexpr double Tol = 1e-9;
constexpr double PiValue = 3.141592653589793;

inline void expectNear(const Vorn::VecPosition& actual, const Vorn::VecPosition& expected,
                       double tol = Tol, const std::string& what = "") {
  EXPECT_NEAR(actual.getX(), expected.getX(), tol) << what;
  EXPECT_NEAR(actual.getY(), expected.getY(), tol) << what;
  EXPECT_NEAR(actual.getZ(), expected.getZ(), tol) << what;
}

inline void expectNear(const Vorn::Matrix3& actual, const Vorn::Matrix3& expected, double tol = Tol,
                       const std::string& what = "") {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(actual[r][c], expected[r][c], tol) << what << " element " << r << c;
}

inline void expectNear(const Vorn::Matrix4& actual, const Vorn::Matrix4& expected, double tol = Tol,
                       const std::string& what = "") {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_NEAR(actual[r][c], expected[r][c], tol) << what << " element " << r << c;
}

inline void expectNear(const Vorn::Quaternion& actual, const Vorn::Quaternion& expected,
                       double tol = Tol, const std::string& what = "") {
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(actual[i], expected[i], tol) << what << " component " << i;
}

// The same rotation: q and -q stand for one orientation.
inline void expectSameRotation(const Vorn::Quaternion& actual, const Vorn::Quaternion& expected,
                               double tol = Tol, const std::string& what = "") {
  const double sign = actual.dot(expected) < 0.0 ? -1.0 : 1.0;
  expectNear(actual * sign, expected, tol, what);
}

// Rodrigues' formula applied to v: the rotation by angleDeg about the unit axis n.
inline Vorn::VecPosition rodrigues(const Vorn::VecPosition& n, double angleDeg,
                                   const Vorn::VecPosition& v) {
  const double a = angleDeg * PiValue / 180.0;
  return v * std::cos(a) + n.cross(v) * std::sin(a) + n * (n.dot(v) * (1.0 - std::cos(a)));
}

// The rotation matrix whose columns are the rotated unit axes.
inline Vorn::Matrix3 rotationMatrix(const Vorn::VecPosition& n, double angleDeg) {
  Vorn::Matrix3 m;
  m.fromAxes(rodrigues(n, angleDeg, Vorn::VecPosition(1, 0, 0)),
             rodrigues(n, angleDeg, Vorn::VecPosition(0, 1, 0)),
             rodrigues(n, angleDeg, Vorn::VecPosition(0, 0, 1)));
  return m;
}

inline Vorn::VecPosition randomUnitVector(std::mt19937& rng) {
  std::normal_distribution<double> normal(0.0, 1.0);
  for (;;) {
    const Vorn::VecPosition v(normal(rng), normal(rng), normal(rng));
    const double len = v.getMagnitude();
    if (len > 1e-3)
      return v / len;
  }
}

inline double uniform(std::mt19937& rng, double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(rng);
}

inline Vorn::Matrix3 randomMatrix3(std::mt19937& rng) {
  Vorn::Matrix3 m;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      m[r][c] = uniform(rng, -2.0, 2.0);
  return m;
}

// Captures what a call writes to standard error.
template <typename F> std::string stderrOf(F&& f) {
  testing::internal::CaptureStderr();
  f();
  return testing::internal::GetCapturedStderr();
}

} // namespace MathTest

#endif
