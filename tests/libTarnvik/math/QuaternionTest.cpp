/*
 * Checks quaternion algebra and its conversions to and from matrices, axis and angle, Euler angles
 * and axes. Components are ordered w, x, y, z and angles are in degrees. Since q and -q describe
 * the same rotation, conversions that may return either sign are compared with expectSameRotation,
 * and the others component by component. Random rotations are checked against independent formulas
 * from the shared helpers, while degenerate input such as a zero quaternion or zero axis has its
 * fallback fixed exactly.
 */
#include "MathTestSupport.h"

#include "math/Matrix3.h"
#include "math/Quaternion.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <type_traits>

using MathTest::expectNear;
using MathTest::expectSameRotation;
using MathTest::stderrOf;
using MathTest::Tol;
using Vorn::Matrix3;
using Vorn::Quaternion;
using Vorn::VecPosition;

namespace {

// Together with the size check below, this keeps a quaternion a plain block of four doubles that
// can be copied as bytes.
static_assert(std::is_trivially_copyable<Quaternion>::value, "plain value type");
static_assert(sizeof(Quaternion) == 4 * sizeof(double), "four doubles and nothing else");

// Sine and cosine of 45 degrees, the half angle of a quarter turn.
const double H = std::sqrt(0.5);

Quaternion randomUnitQuaternion(std::mt19937& rng) {
  return Quaternion(MathTest::uniform(rng, -180, 180), MathTest::randomUnitVector(rng));
}

TEST(QuaternionTest, ConstructsFromPartsAngleAxisAndVector) {
  EXPECT_EQ(Quaternion(), Quaternion::identity);
  EXPECT_EQ(Quaternion::identity, Quaternion(1, 0, 0, 0));
  EXPECT_EQ(Quaternion::zero, Quaternion(0, 0, 0, 0));
  EXPECT_EQ(Quaternion(VecPosition(1, 2, 3)), Quaternion(0, 1, 2, 3));
  Quaternion q;
  // Assigning a vector also sets w to 0; the default-constructed q had w = 1.
  q = VecPosition(4, 5, 6);
  EXPECT_EQ(q, Quaternion(0, 4, 5, 6));
  expectNear(Quaternion(90, VecPosition(0, 0, 1)), Quaternion(H, 0, 0, H));
  // The axis is normalised first.
  expectNear(Quaternion(180, VecPosition(0, 3, 0)), Quaternion(0, 0, 1, 0));
  const Quaternion q2(Matrix3(-1, 0, 0, 0, 1, 0, 0, 0, -1));
  expectSameRotation(q2, Quaternion(0, 0, 1, 0));
}

// The table holds both orders of each pair of distinct imaginary units, because the sign flips
// with the order: i * j = k but j * i = -k. In the last row, w = 5 - 12 - 21 - 32 = -60.
TEST(QuaternionTest, HamiltonProductOfBasisUnits) {
  const Quaternion one(1, 0, 0, 0), i(0, 1, 0, 0), j(0, 0, 1, 0), k(0, 0, 0, 1);
  struct Case {
    Quaternion a, b, product;
  } cases[] = {
      {i, j, k},
      {j, k, i},
      {k, i, j},
      {j, i, -k},
      {k, j, -i},
      {i, k, -j},
      {i, i, -one},
      {j, j, -one},
      {k, k, -one},
      {one, i, i},
      {Quaternion(1, 2, 3, 4), Quaternion(5, 6, 7, 8), Quaternion(-60, 12, 30, 24)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.a * c.b, c.product) << c.a.str() << " * " << c.b.str();
  Quaternion q = i;
  EXPECT_EQ(&(q *= j), &q);
  EXPECT_EQ(q, k);
}

TEST(QuaternionTest, ComponentwiseOperators) {
  const Quaternion a(1, 2, 3, 4), b(0.5, -1, 2, -3);
  EXPECT_EQ(a + b, Quaternion(1.5, 1, 5, 1));
  EXPECT_EQ(a - b, Quaternion(0.5, 3, 1, 7));
  EXPECT_EQ(-a, Quaternion(-1, -2, -3, -4));
  EXPECT_EQ(a * 2.0, Quaternion(2, 4, 6, 8));
  Quaternion c = a;
  c += b;
  c -= b;
  EXPECT_EQ(c, a);
  EXPECT_TRUE(a != b);
  EXPECT_FALSE(a != a);
  EXPECT_EQ(a.dot(b), 0.5 - 2 + 6 - 12);
  // The norm is the squared length, 1 + 4 + 9 + 16, with no square root taken.
  EXPECT_EQ(a.norm(), 30);
}

TEST(QuaternionTest, InverseUndoesTheProduct) {
  std::mt19937 rng(2024);
  for (int i = 0; i < 200; ++i) {
    // These are not unit quaternions, so the inverse must also divide by the norm; negating the
    // vector part would not be enough.
    const Quaternion q(MathTest::uniform(rng, -3, 3), MathTest::uniform(rng, -3, 3),
                       MathTest::uniform(rng, -3, 3), MathTest::uniform(rng, -3, 3));
    expectNear(q * q.getInverse(), Quaternion::identity, 1e-12);
    expectNear(q.getInverse() * q, Quaternion::identity, 1e-12);
    const Quaternion p = randomUnitQuaternion(rng);
    // Division multiplies by the inverse on the right. On the left it would give the inverse of q
    // times p * q, which is generally a different rotation.
    expectNear(p * q / q, p, 1e-12);
    Quaternion r = p;
    r /= p;
    expectNear(r, Quaternion::identity, 1e-12);
  }
  EXPECT_EQ(Quaternion(2, 0, 0, 0).getInverse(), Quaternion(0.5, 0, 0, 0));
  // Inverting or dividing by the zero quaternion gives zero rather than infinities or NaN.
  EXPECT_EQ(Quaternion::zero.getInverse(), Quaternion::zero);
  EXPECT_EQ(Quaternion(1, 2, 3, 4) / Quaternion::zero, Quaternion::zero);
}

TEST(QuaternionTest, NormalizeConjugateAndTheZeroQuaternion) {
  Quaternion q(2, 0, 0, 0);
  // normalize returns the squared length from before the scaling: 4 for a length of 2, and 25 for
  // the length of 5 below.
  EXPECT_EQ(q.normalize(), 4);
  EXPECT_EQ(q, Quaternion(1, 0, 0, 0));
  EXPECT_EQ(q.normalize(), 1);
  Quaternion r(0, 3, 0, 4);
  EXPECT_EQ(r.normalize(), 25);
  expectNear(r, Quaternion(0, 0.6, 0, 0.8));
  // The conjugate is normalised too: the length is 4, so each component becomes 0.5 in size. The
  // inverse would instead have components of size 2 / 16 = 0.125.
  EXPECT_EQ(Quaternion(2, 2, 2, 2).getConjugate(), Quaternion(0.5, -0.5, -0.5, -0.5));
  // The zero quaternion has no direction: it stays zero instead of turning into NaN.
  Quaternion z = Quaternion::zero;
  EXPECT_EQ(z.normalize(), 0);
  EXPECT_EQ(z, Quaternion::zero);
  EXPECT_EQ(Quaternion::zero.getConjugate(), Quaternion::zero);
}

TEST(QuaternionTest, RotatesVectorsLikeRodrigues) {
  expectNear(Quaternion(90, VecPosition(0, 0, 1)) * VecPosition(1, 0, 0), VecPosition(0, 1, 0));
  std::mt19937 rng(555);
  for (int i = 0; i < 500; ++i) {
    const VecPosition n = MathTest::randomUnitVector(rng);
    // The range covers full turns in both directions, so half angles beyond 90 degrees, where w is
    // negative, are included.
    const double angle = MathTest::uniform(rng, -360, 360);
    const VecPosition v(MathTest::uniform(rng, -9, 9), MathTest::uniform(rng, -9, 9),
                        MathTest::uniform(rng, -9, 9));
    const Quaternion q(angle, n);
    const VecPosition expected = MathTest::rodrigues(n, angle, v);
    expectNear(q * v, expected, 1e-12);
    expectNear(q.toMatrix3() * v, expected, 1e-12);
    // Rotating back with the inverse.
    expectNear(q.getInverse() * (q * v), v, 1e-12);
  }
}

TEST(QuaternionTest, ProductComposesRotations) {
  std::mt19937 rng(8);
  for (int i = 0; i < 200; ++i) {
    const Quaternion a = randomUnitQuaternion(rng), b = randomUnitQuaternion(rng);
    const VecPosition v(1, -2, 0.5);
    // The right-hand factor acts first, as with matrices.
    expectNear((a * b) * v, a * (b * v), 1e-12);
    expectNear((a * b).toMatrix3(), a.toMatrix3() * b.toMatrix3(), 1e-12);
  }
}

TEST(QuaternionTest, MatrixRoundTripsOverRandomRotations) {
  std::mt19937 rng(123456);
  // Counts how often each case of the matrix conversion comes up: slots 0 to 2 for the largest
  // diagonal element when the trace is not positive, slot 3 for a positive trace.
  int branches[4] = {0, 0, 0, 0};
  for (int i = 0; i < 2000; ++i) {
    const VecPosition n = MathTest::randomUnitVector(rng);
    const double angle = MathTest::uniform(rng, 0, 180);
    const Matrix3 m = MathTest::rotationMatrix(n, angle);
    // The trace is 1 + 2 cos(angle), positive below 120 degrees. About a third of the 2000 draws
    // therefore fall to the three diagonal cases, some 220 each, well above the 50 required below.
    const double trace = m[0][0] + m[1][1] + m[2][2];
    ++branches[trace > 0                                    ? 3
               : (m[0][0] >= m[1][1] && m[0][0] >= m[2][2]) ? 0
               : m[1][1] >= m[2][2]                         ? 1
                                                            : 2];
    const Quaternion q(m);
    EXPECT_NEAR(q.norm(), 1.0, 1e-12);
    expectSameRotation(q, Quaternion(angle, n), 1e-9);
    expectNear(q.toMatrix3(), m, 1e-12);
    expectNear(Matrix3(q), m, 1e-12);
  }
  for (int b : branches)
    EXPECT_GT(b, 50) << "every branch of the conversion is exercised";
}

// Each half turn has trace -1 and a different largest diagonal element. The comparison is exact
// and includes the sign, so the conversion must return the positive axis component although its
// negative would be the same rotation.
TEST(QuaternionTest, HalfTurnsThroughTheSuccessorBranch) {
  struct Case {
    Matrix3 m;
    Quaternion q;
  } cases[] = {
      {Matrix3(1, 0, 0, 0, -1, 0, 0, 0, -1), Quaternion(0, 1, 0, 0)},
      {Matrix3(-1, 0, 0, 0, 1, 0, 0, 0, -1), Quaternion(0, 0, 1, 0)},
      {Matrix3(-1, 0, 0, 0, -1, 0, 0, 0, 1), Quaternion(0, 0, 0, 1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Quaternion(c.m), c.q) << c.q.str();
    EXPECT_EQ(c.q.toMatrix3(), c.m);
  }
}

TEST(QuaternionTest, AngleAxisRoundTrip) {
  const Quaternion q(90, VecPosition(0, 0, 1));
  Matrix3 m;
  m.fromAxisAngle(VecPosition(0, 0, 1), 90);
  expectNear(q.toMatrix3(), m);
  std::mt19937 rng(31);
  for (int i = 0; i < 300; ++i) {
    const VecPosition n = MathTest::randomUnitVector(rng);
    // The ends are left out because the axis cannot be recovered reliably near no turn or a full
    // turn. Angles above 180 must come back unfolded: 270 stays 270 about n, not 90 about -n.
    const double angle = MathTest::uniform(rng, 0.01, 359.99);
    double back = 0;
    VecPosition axis;
    Quaternion(angle, n).toAngleAxis(back, axis);
    EXPECT_NEAR(back, angle, 1e-9);
    expectNear(axis, n, 1e-9);
  }
  // Starts away from 0 to show that the angle is written. The identity has no axis of its own, so
  // x is returned by convention.
  double angle = 5;
  VecPosition axis;
  Quaternion::identity.toAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0);
  EXPECT_EQ(axis, VecPosition(1, 0, 0));
}

TEST(QuaternionTest, ZeroAxisMeansNoRotation) {
  const Quaternion q(90, VecPosition(0, 0, 0));
  EXPECT_EQ(q, Quaternion::identity);
  EXPECT_EQ(q * VecPosition(1, 2, 3), VecPosition(1, 2, 3));
  Quaternion r(1, 2, 3, 4);
  // An axis this short is treated as zero, and the old components are replaced by the identity,
  // not kept.
  r.fromAngleAxis(45, VecPosition(0.00001, 0, 0));
  EXPECT_EQ(r, Quaternion::identity);
}

TEST(QuaternionTest, EulerAnglesAreYThenZThenX) {
  Quaternion q;
  // Each component of the vector is the angle about the axis of the same name, whatever the order
  // in which the turns are applied.
  q.fromEulerAngles(VecPosition(0, 0, 90));
  expectNear(q, Quaternion(90, VecPosition(0, 0, 1)));
  expectNear(q.toEulerAngles(), VecPosition(0, 0, 90));
  std::mt19937 rng(64);
  for (int i = 0; i < 500; ++i) {
    // Attitude (about z) kept clear of the band near +-90 that snaps to the pole.
    const VecPosition ang(MathTest::uniform(rng, -179, 179), MathTest::uniform(rng, -179, 179),
                          MathTest::uniform(rng, -85, 85));
    q.fromEulerAngles(ang);
    // Read from the right, this turns about x first, then z, then y. Exchanging factors would give
    // another rotation.
    const Quaternion expected = Quaternion(ang.getY(), VecPosition(0, 1, 0)) *
                                Quaternion(ang.getZ(), VecPosition(0, 0, 1)) *
                                Quaternion(ang.getX(), VecPosition(1, 0, 0));
    expectNear(q, expected, 1e-12);
    expectNear(q.toEulerAngles(), ang, 1e-9);
  }
  // Both poles.
  q.fromEulerAngles(VecPosition(0, 30, -90));
  expectNear(q.toEulerAngles(), VecPosition(0, 30, -90), 1e-9);
  q.fromEulerAngles(VecPosition(0, -40, 90));
  expectNear(q.toEulerAngles(), VecPosition(0, -40, 90), 1e-9);
  expectNear(Quaternion::zero.toEulerAngles(), VecPosition(0, 0, 0), 0);
}

TEST(QuaternionTest, RollPitchAndYawOfSingleAxisTurns) {
  // Pairs an axis with the getter that should report a turn about it. The getter's flag asks for
  // the reprojected angle.
  struct Case {
    VecPosition axis;
    double (Quaternion::*get)(bool) const;
  } cases[] = {{VecPosition(0, 0, 1), &Quaternion::getRoll},
               {VecPosition(1, 0, 0), &Quaternion::getPitch},
               {VecPosition(0, 1, 0), &Quaternion::getYaw}};
  for (const Case& c : cases)
    for (double angle : {-170.0, -60.0, 0.0, 25.0, 89.0, 120.0}) {
      const Quaternion q(angle, c.axis);
      EXPECT_NEAR((q.*c.get)(true), angle, 1e-9) << c.axis.str();
      // The yaw without reprojection is an arc sine and so folds into [-90, 90].
      const double folded = c.get == &Quaternion::getYaw && std::fabs(angle) > 90
                                ? (angle > 0 ? 180 : -180) - angle
                                : angle;
      EXPECT_NEAR((q.*c.get)(false), folded, 1e-9) << c.axis.str();
      // A quarter turn or less about one axis leaves the reprojected other two at 0.
      if (std::fabs(angle) < 90) {
        for (const Case& other : cases)
          if (other.get != c.get) {
            EXPECT_NEAR((q.*other.get)(true), 0.0, 1e-9) << c.axis.str() << " " << angle;
          }
      }
    }
}

TEST(QuaternionTest, AxesAreTheRotatedUnitVectors) {
  std::mt19937 rng(3);
  for (int i = 0; i < 100; ++i) {
    const Quaternion q = randomUnitQuaternion(rng);
    expectNear(q.getXAxis(), q * VecPosition(1, 0, 0), 1e-12);
    expectNear(q.getYAxis(), q * VecPosition(0, 1, 0), 1e-12);
    expectNear(q.getZAxis(), q * VecPosition(0, 0, 1), 1e-12);
    // toAxes and fromAxes must agree on the order of the axes; the sign of the rebuilt quaternion
    // is left free.
    VecPosition axes[3];
    q.toAxes(axes);
    Quaternion back;
    back.fromAxes(axes);
    expectSameRotation(back, q, 1e-12);
  }
}

TEST(QuaternionTest, IndexAccessAndText) {
  Quaternion q(1, 2, 3, 4);
  EXPECT_EQ(q[0], 1);
  EXPECT_EQ(q[3], 4);
  // Index 0 is w, so index 2 changes y.
  q[2] = 7;
  EXPECT_EQ(q, Quaternion(1, 2, 7, 4));
  double read = 9;
  EXPECT_EQ(stderrOf([&] {
              // The write is reported and dropped. The read comes after it, so getting 0 also
              // shows that the 100 was not handed back.
              q[4] = 100;
              read = static_cast<const Quaternion&>(q)[-1];
            }),
            "(Quaternion::operator []) index out of range: 4\n"
            "(Quaternion::operator []) index out of range: -1\n");
  EXPECT_EQ(read, 0.0);
  EXPECT_EQ(q, Quaternion(1, 2, 7, 4));
  EXPECT_EQ(Quaternion::identity.str(), "(1.00 0.00 0.00 0.00)");
  // Two decimals are printed, so 0.126 rounds to 0.13.
  EXPECT_EQ(Quaternion(-0.5, 0.126, 2, 3).str(), "(-0.50 0.13 2.00 3.00)");
}

} // namespace
