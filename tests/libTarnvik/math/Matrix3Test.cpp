/*
 * Tests a 3x3 matrix type through algebraic laws on seeded random matrices and through small
 * matrices worked out by hand. Rotations are compared with ones built apart from the type's own
 * angle conversions: from rotated unit axes for axis and angle, and from products of three
 * elementary rotations for Euler angles. Where angles or an axis are not unique, the tests rebuild
 * a matrix from the answer and compare that instead. Euler angles are in radians, while axis-angle
 * calls take and return degrees.
 */
#include "MathTestSupport.h"

#include "math/Matrix3.h"
#include "math/Matrix4.h"
#include "math/Quaternion.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <type_traits>

using MathTest::expectNear;
using MathTest::PiValue;
using MathTest::stderrOf;
using MathTest::Tol;
using Vorn::Matrix3;
using Vorn::VecPosition;

namespace {

// These two checks fail the build, not a test run, if the type gains a virtual function, an extra
// member or a copy operation of its own.
static_assert(std::is_trivially_copyable<Matrix3>::value, "plain value type");
static_assert(sizeof(Matrix3) == 9 * sizeof(double), "nine doubles and nothing else");

const Matrix3 Diag248(2, 0, 0, 0, 4, 0, 0, 0, 8);

TEST(Matrix3Test, ConstructsIdentityZeroAndFromElements) {
  EXPECT_EQ(Matrix3(), Matrix3::identity);
  EXPECT_EQ(Matrix3::identity, Matrix3(1, 0, 0, 0, 1, 0, 0, 0, 1));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(Matrix3::zero[r][c], 0.0);
  const double elements[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  const Matrix3 m(elements);
  EXPECT_EQ(m, Matrix3(1, 2, 3, 4, 5, 6, 7, 8, 9));
  EXPECT_EQ(m[1][2], 6);
  // The 3x3 matrix takes the upper left block, so the last column (10, 11, 12, 16) and the last
  // row (13, 14, 15, 16) are dropped.
  const Vorn::Matrix4 big(1, 2, 3, 10, 4, 5, 6, 11, 7, 8, 9, 12, 13, 14, 15, 16);
  EXPECT_EQ(Matrix3(big), m);
  EXPECT_EQ(Matrix3(Vorn::Quaternion::identity), Matrix3::identity);
}

// Swapping two rows of the identity gives -1 and a shear keeps 1. The case written as an
// expression expands along its first row and comes to 2 - 2 = 0.
TEST(Matrix3Test, DeterminantOfHandWorkedMatrices) {
  struct Case {
    Matrix3 m;
    double det;
  } cases[] = {
      {Matrix3::identity, 1},
      {Diag248, 64},
      {Matrix3(1, 2, 3, 4, 5, 6, 7, 8, 9), 0},
      {Matrix3(2, 0, 1, 1, 3, 2, 1, 1, 1), 2 * (3 - 2) - 0 + 1 * (1 - 3)},
      {Matrix3(0, 1, 0, 1, 0, 0, 0, 0, 1), -1},
      {Matrix3(1, 2, 0, 0, 1, 0, 0, 0, 1), 1},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(c.m.getDeterminant(), c.det, Tol) << c.m.str();
}

TEST(Matrix3Test, DeterminantIsMultiplicative) {
  std::mt19937 rng(20240611);
  for (int i = 0; i < 200; ++i) {
    const Matrix3 a = MathTest::randomMatrix3(rng), b = MathTest::randomMatrix3(rng);
    EXPECT_NEAR((a * b).getDeterminant(), a.getDeterminant() * b.getDeterminant(), 1e-9);
    EXPECT_NEAR(a.getTranspose().getDeterminant(), a.getDeterminant(), 1e-12);
  }
}

TEST(Matrix3Test, InverseTimesMatrixIsIdentity) {
  expectNear(Diag248.getInverseMatrix(), Matrix3(0.5, 0, 0, 0, 0.25, 0, 0, 0, 0.125));
  std::mt19937 rng(7);
  int tested = 0;
  while (tested < 200) {
    const Matrix3 a = MathTest::randomMatrix3(rng);
    // A small determinant makes the inverse large and magnifies rounding beyond the 1e-9
    // tolerance. Skipped matrices aren't counted, so 200 are really inverted.
    if (std::fabs(a.getDeterminant()) < 0.1)
      continue;
    ++tested;
    expectNear(a * a.getInverseMatrix(), Matrix3::identity, 1e-9);
    expectNear(a.getInverseMatrix() * a, Matrix3::identity, 1e-9);
    expectNear(a / a, Matrix3::identity, 1e-9);
  }
}

TEST(Matrix3Test, SingularInverseReportsAndGivesZeroMatrix) {
  // The determinant vanishes for three different reasons: a zero row, no entries at all, and a
  // second row that is twice the first.
  const Matrix3 singular[] = {Matrix3(1, 2, 3, 0, 0, 0, 7, 8, 9), Matrix3::zero,
                              Matrix3(1, 2, 3, 2, 4, 6, 1, 1, 1)};
  for (const Matrix3& m : singular) {
    Matrix3 inv;
    EXPECT_EQ(stderrOf([&] { inv = m.getInverseMatrix(); }),
              "(Matrix3::inverseMatrix) Determinant is zero\n");
    EXPECT_EQ(inv, Matrix3::zero) << m.str();
  }
  // Nearly singular still inverts, after the warning.
  const Matrix3 small(0.05, 0, 0, 0, 0.05, 0, 0, 0, 0.01);
  // The determinant is 0.05 * 0.05 * 0.01 = 2.5e-5, small enough to trigger the message but not to
  // give up: the diagonal still inverts to 20, 20 and 100. Printed text alone therefore doesn't
  // mean the result is the zero matrix.
  Matrix3 inv;
  EXPECT_EQ(stderrOf([&] { inv = small.getInverseMatrix(); }),
            "(Matrix3::inverseMatrix) Determinant is zero\n");
  expectNear(inv, Matrix3(20, 0, 0, 0, 20, 0, 0, 0, 100), 1e-9);
  EXPECT_EQ(stderrOf([&] { inv = Diag248.getInverseMatrix(); }), "");
}

TEST(Matrix3Test, TransposeOfRotationIsItsInverse) {
  EXPECT_EQ(Matrix3(1, 2, 3, 4, 5, 6, 7, 8, 9).getTranspose(), Matrix3(1, 4, 7, 2, 5, 8, 3, 6, 9));
  std::mt19937 rng(11);
  for (int i = 0; i < 100; ++i) {
    const Matrix3 r = MathTest::rotationMatrix(MathTest::randomUnitVector(rng),
                                               MathTest::uniform(rng, -180, 180));
    expectNear(r * r.getTranspose(), Matrix3::identity, 1e-12);
    EXPECT_NEAR(r.getDeterminant(), 1.0, 1e-12);
  }
}

// The product of the transpose with the matrix holds the dot products of its columns, so the
// identity means unit, mutually perpendicular columns. It doesn't tell a rotation from a
// reflection, whose determinant is -1.
void expectOrthonormal(const Matrix3& m, const std::string& what) {
  expectNear(m.getTranspose() * m, Matrix3::identity, 1e-12, what);
}

TEST(Matrix3Test, OrthoNormalizeKeepsFirstColumnDirection) {
  std::mt19937 rng(5);
  for (int i = 0; i < 100; ++i) {
    Matrix3 m = MathTest::randomMatrix3(rng);
    if (std::fabs(m.getDeterminant()) < 0.05)
      continue;
    // Copied beforehand because orthoNormalize overwrites the matrix in place.
    const VecPosition c0 = m.getColoumn(0), c1 = m.getColoumn(1);
    m.orthoNormalize();
    expectOrthonormal(m, "random");
    expectNear(m.getColoumn(0), c0 / c0.getMagnitude(), 1e-12);
    // The second column stays in the plane of the first two.
    EXPECT_NEAR(m.getColoumn(1).dot(c0.cross(c1)), 0.0, 1e-12);
    // The second column may lose its part along the first but must not be flipped to the opposite
    // side.
    EXPECT_GT(m.getColoumn(1).dot(c1), 0.0);
  }
}

TEST(Matrix3Test, OrthoNormalizeCompletesDegenerateColumns) {
  const Matrix3 cases[] = {
      Matrix3::zero,
      Matrix3(1, 2, 0, 0, 0, 0, 0, 0, 0), // both first columns along x
      Matrix3(0, 0, 1, 0, 3, 0, 2, 0, 0), // third column along the first
      Matrix3(1, 1, 1, 1, 1, 1, 1, 1, 1),
  };
  // Each matrix is copied since the call changes it, and its text is taken first so that a failure
  // shows the input. With zero or dependent columns, subtracting projections leaves nothing to
  // normalise, so the missing directions must be made up.
  for (Matrix3 m : cases) {
    const std::string what = m.str();
    m.orthoNormalize();
    expectOrthonormal(m, what);
  }
}

TEST(Matrix3Test, ColumnsAndAxes) {
  // The three points become columns, not rows. fromAxes below does the same, which is why
  // multiplying by (1, 0, 0) returns the first axis.
  Matrix3 m =
      Matrix3::createFrom3Points(VecPosition(1, 2, 3), VecPosition(4, 5, 6), VecPosition(7, 8, 9));
  EXPECT_EQ(m, Matrix3(1, 4, 7, 2, 5, 8, 3, 6, 9));
  EXPECT_EQ(m.getColoumn(1), VecPosition(4, 5, 6));
  m.setColoumn(2, VecPosition(-1, -2, -3));
  EXPECT_EQ(m, Matrix3(1, 4, -1, 2, 5, -2, 3, 6, -3));
  Matrix3 axes;
  axes.fromAxes(VecPosition(0, 1, 0), VecPosition(-1, 0, 0), VecPosition(0, 0, 1));
  expectNear(axes * VecPosition(1, 0, 0), VecPosition(0, 1, 0));
}

TEST(Matrix3Test, BadIndicesReportAndTouchNothing) {
  Matrix3 m(1, 2, 3, 4, 5, 6, 7, 8, 9);
  const Matrix3 before = m;
  for (int bad : {-1, 3, 100}) {
    VecPosition col;
    EXPECT_EQ(stderrOf([&] { col = m.getColoumn(bad); }),
              "(Matrix3::getColoumn) Index out of bounds: " + std::to_string(bad) + "\n");
    EXPECT_EQ(col, Vorn::UnknownPosition);
    EXPECT_EQ(stderrOf([&] { m.setColoumn(bad, VecPosition(0, 0, 0)); }),
              "(Matrix3::setColoumn) Index out of bounds: " + std::to_string(bad) + "\n");
    double read = 0;
    // The first access uses the non-const operator and the second the const one, so the same
    // message is expected twice. The 42 must not land in the matrix, as the comparison with the
    // copy confirms at the end.
    EXPECT_EQ(stderrOf([&] {
                m[bad][0] = 42;
                read = static_cast<const Matrix3&>(m)[bad][2];
              }),
              "(Matrix3::operator []) index out of range: " + std::to_string(bad) +
                  "\n(Matrix3::operator []) index out of range: " + std::to_string(bad) + "\n");
    EXPECT_EQ(read, -1000.0);
  }
  EXPECT_EQ(m, before);
}

// Elementary rotations written out by hand, independent of the library.
Matrix3 rx(double a) { return Matrix3(1, 0, 0, 0, cos(a), -sin(a), 0, sin(a), cos(a)); }
Matrix3 ry(double a) { return Matrix3(cos(a), 0, sin(a), 0, 1, 0, -sin(a), 0, cos(a)); }
Matrix3 rz(double a) { return Matrix3(cos(a), -sin(a), 0, sin(a), cos(a), 0, 0, 0, 1); }

// Describes one Euler order: the matrix is first(yaw) * second(pitch) * third(roll), so the
// arguments follow the position in the product and not a fixed axis. Both member pointers must
// belong to that same order.
struct EulerOrder {
  const char* name;
  Matrix3 (*first)(double);
  Matrix3 (*second)(double);
  Matrix3 (*third)(double);
  void (Matrix3::*from)(const double&, const double&, const double&);
  bool (Matrix3::*to)(double&, double&, double&) const;
};

const EulerOrder Orders[] = {
    {"XYZ", rx, ry, rz, &Matrix3::fromEulerAnglesXYZ, &Matrix3::toEulerAnglesXYZ},
    {"XZY", rx, rz, ry, &Matrix3::fromEulerAnglesXZY, &Matrix3::toEulerAnglesXZY},
    {"YXZ", ry, rx, rz, &Matrix3::fromEulerAnglesYXZ, &Matrix3::toEulerAnglesYXZ},
    {"YZX", ry, rz, rx, &Matrix3::fromEulerAnglesYZX, &Matrix3::toEulerAnglesYZX},
    {"ZXY", rz, rx, ry, &Matrix3::fromEulerAnglesZXY, &Matrix3::toEulerAnglesZXY},
    {"ZYX", rz, ry, rx, &Matrix3::fromEulerAnglesZYX, &Matrix3::toEulerAnglesZYX},
};

TEST(Matrix3Test, EulerAnglesRoundTripInEveryOrder) {
  std::mt19937 rng(31337);
  for (const EulerOrder& o : Orders) {
    for (int i = 0; i < 200; ++i) {
      const double yaw = MathTest::uniform(rng, -PiValue, PiValue);
      // Pitch stays just inside a quarter turn, about 1.5708, because within that range the three
      // angles are unique and can be compared directly. Nearer to it yaw and roll begin to merge.
      const double pitch = MathTest::uniform(rng, -1.55, 1.55);
      const double roll = MathTest::uniform(rng, -PiValue, PiValue);
      Matrix3 m;
      (m.*o.from)(yaw, pitch, roll);
      expectNear(m, o.first(yaw) * o.second(pitch) * o.third(roll), 1e-12, o.name);
      double y = 0, p = 0, r = 0;
      EXPECT_TRUE((m.*o.to)(y, p, r)) << o.name;
      EXPECT_NEAR(y, yaw, 1e-9) << o.name;
      EXPECT_NEAR(p, pitch, 1e-9) << o.name;
      EXPECT_NEAR(r, roll, 1e-9) << o.name;
    }
  }
  Matrix3 m;
  m.fromEulerAnglesXYZ(0.1, 0.2, 0.3);
  double y = 0, p = 0, r = 0;
  EXPECT_TRUE(m.toEulerAnglesXYZ(y, p, r));
  EXPECT_NEAR(y, 0.1, 1e-12);
  EXPECT_NEAR(p, 0.2, 1e-12);
  EXPECT_NEAR(r, 0.3, 1e-12);
}

// At the poles only one combination of yaw and roll is fixed: roll becomes 0 and the yaw
// returned must rebuild the same matrix.
TEST(Matrix3Test, EulerAnglesAtThePolesRebuildTheMatrix) {
  std::mt19937 rng(99);
  for (const EulerOrder& o : Orders) {
    for (double pole : {PiValue / 2, -PiValue / 2}) {
      for (int i = 0; i < 20; ++i) {
        const double yaw = MathTest::uniform(rng, -3, 3), roll = MathTest::uniform(rng, -3, 3);
        Matrix3 m;
        (m.*o.from)(yaw, pole, roll);
        // Rounding may leave the sine a hair above 1; it must still count as the pole.
        double y = 0, p = 0, r = 7;
        // Here false doesn't mean that no angles were produced: it says they are not unique. r
        // starts at 7 so that the zero checked next must have been written.
        EXPECT_FALSE((m.*o.to)(y, p, r)) << o.name << " " << pole;
        EXPECT_EQ(r, 0.0);
        // Near the pole the sine is flat: an angle error of 1e-7 changes it by about 5e-15.
        // Rounding in the matrix therefore shows up strongly in the angle, and a tighter tolerance
        // would fail.
        EXPECT_NEAR(p, pole, 1e-7) << o.name;
        expectNear(o.first(y) * o.second(pole) * o.third(0.0), m, 1e-9, o.name);
      }
    }
  }
  // m02 = 1 exactly: the XYZ pole.
  const Matrix3 m(0, 0, 1, 0, 1, 0, -1, 0, 0);
  // This matrix is a quarter turn about y alone, so with roll set to 0 the yaw must come out as 0.
  // Both start at 9 to prove they are written.
  double y = 9, p = 0, r = 9;
  EXPECT_FALSE(m.toEulerAnglesXYZ(y, p, r));
  EXPECT_EQ(p, PiValue / 2);
  EXPECT_EQ(r, 0.0);
  EXPECT_NEAR(y, 0.0, Tol);
}

TEST(Matrix3Test, SineAHairAboveOneStillGivesAPole) {
  // The entry is the next double above 1. An arcsine taken without a limit check would give NaN.
  const Matrix3 m(0, 0, 1.0000000000000002, 0, 1, 0, -1, 0, 0);
  double y = 9, p = 0, r = 9;
  EXPECT_FALSE(m.toEulerAnglesXYZ(y, p, r));
  EXPECT_EQ(p, PiValue / 2);
  EXPECT_FALSE(std::isnan(y));
}

TEST(Matrix3Test, AxisAngleOfHandWorkedRotations) {
  Matrix3 m;
  m.fromAxisAngle(VecPosition(0, 0, 1), 90);
  expectNear(m, Matrix3(0, -1, 0, 1, 0, 0, 0, 0, 1), 1e-15);
  VecPosition axis;
  double angle = 0;
  m.toAxisAngle(axis, angle);
  expectNear(axis, VecPosition(0, 0, 1));
  EXPECT_NEAR(angle, 90, Tol);
  // No turn has no axis of its own, so the x axis is returned as a valid unit vector with angle 0.
  Matrix3::identity.toAxisAngle(axis, angle);
  EXPECT_EQ(axis, VecPosition(1, 0, 0));
  EXPECT_EQ(angle, 0.0);
  // Half turns: the axis comes from the symmetric part, its largest component positive.
  struct HalfTurn {
    VecPosition axis;
  } halfTurns[] = {{VecPosition(1, 0, 0)},        {VecPosition(0, 1, 0)},
                   {VecPosition(0, 0, 1)},        {VecPosition(1, 1, 0) / std::sqrt(2.0)},
                   {VecPosition(-1, 2, 2) / 3.0}, {VecPosition(1, -2, 2) / 3.0}};
  for (const HalfTurn& h : halfTurns) {
    // At 180 degrees the antisymmetric part of the matrix, which normally gives the axis, is
    // proportional to sin 180 and so vanishes. Turning by 180 about an axis or its opposite is the
    // same rotation, so the sign is matched before comparing.
    MathTest::rotationMatrix(h.axis, 180).toAxisAngle(axis, angle);
    EXPECT_NEAR(angle, 180, 1e-6);
    const double sign = axis.dot(h.axis) < 0 ? -1 : 1;
    expectNear(axis * sign, h.axis, 1e-8, h.axis.str());
  }
}

TEST(Matrix3Test, AxisAngleRoundTripsOverRandomRotations) {
  std::mt19937 rng(4242);
  for (int i = 0; i < 1000; ++i) {
    const VecPosition n = MathTest::randomUnitVector(rng);
    // Include angles right next to 0 and 180, where the axis is hard to read.
    const double angle = i % 10 == 0   ? 180 - std::pow(10.0, -MathTest::uniform(rng, 1, 9))
                         : i % 10 == 1 ? std::pow(10.0, -MathTest::uniform(rng, 1, 5))
                                       : MathTest::uniform(rng, 0.5, 179.5);
    Matrix3 m;
    m.fromAxisAngle(n, angle);
    expectNear(m, MathTest::rotationMatrix(n, angle), 1e-12, "fromAxisAngle");
    VecPosition axis;
    double back = 0;
    m.toAxisAngle(axis, back);
    EXPECT_NEAR(axis.getMagnitude(), 1.0, 1e-12);
    // The recovered axis and angle aren't compared with the originals, because for tiny angles the
    // axis is poorly determined. Building the matrix again checks what matters: the pair describes
    // the same rotation.
    Matrix3 rebuilt;
    rebuilt.fromAxisAngle(axis, back);
    expectNear(rebuilt, m, 1e-9, "rebuilt from " + std::to_string(angle));
  }
}

TEST(Matrix3Test, AxisAngleWithoutAxisIsIdentity) {
  // Starts with other values to show that a zero axis resets the matrix to the identity instead of
  // leaving it as it was.
  Matrix3 m(1, 2, 3, 4, 5, 6, 7, 8, 9);
  m.fromAxisAngle(VecPosition(0, 0, 0), 90);
  EXPECT_EQ(m, Matrix3::identity);
}

TEST(Matrix3Test, ArithmeticOperators) {
  const Matrix3 a(1, 2, 3, 4, 5, 6, 7, 8, 9), b(9, 8, 7, 6, 5, 4, 3, 2, 1);
  EXPECT_EQ(a + b, Matrix3(10, 10, 10, 10, 10, 10, 10, 10, 10));
  EXPECT_EQ(a - b, Matrix3(-8, -6, -4, -2, 0, 2, 4, 6, 8));
  EXPECT_EQ(a * b, Matrix3(30, 24, 18, 84, 69, 54, 138, 114, 90));
  EXPECT_EQ(a * 2.0, Matrix3(2, 4, 6, 8, 10, 12, 14, 16, 18));
  // Adding a number changes all nine elements, not just the diagonal. Assigning a number further
  // down fills the matrix in the same way.
  EXPECT_EQ(a + 1.0, Matrix3(2, 3, 4, 5, 6, 7, 8, 9, 10));
  EXPECT_EQ(a - 1.0, Matrix3(0, 1, 2, 3, 4, 5, 6, 7, 8));
  EXPECT_EQ(a * 2.0 / 2.0, a);
  Matrix3 c = a;
  EXPECT_EQ(&(c += b), &c);
  EXPECT_EQ(c, a + b);
  c -= b;
  EXPECT_EQ(c, a);
  c *= b;
  EXPECT_EQ(c, a * b);
  c = a;
  c *= 3.0;
  c /= 3.0;
  expectNear(c, a, 1e-15);
  c += 1.0;
  c -= 1.0;
  EXPECT_EQ(c, a);
  c = 5.0;
  EXPECT_EQ(c, Matrix3(5, 5, 5, 5, 5, 5, 5, 5, 5));
  c = Diag248;
  // Dividing by a matrix means multiplying by its inverse and not dividing element by element,
  // which would have to divide the zeros by zero here.
  c /= Diag248;
  expectNear(c, Matrix3::identity);
  EXPECT_TRUE(a != b);
  EXPECT_FALSE(a != a);
}

TEST(Matrix3Test, DivisionByTheNumberZeroGivesZeroMatrix) {
  Matrix3 m(1, 2, 3, 4, 5, 6, 7, 8, 9);
  Matrix3 q;
  // Instead of infinities the result is the zero matrix together with a message. The in-place form
  // below must give the same result, and its text is captured and ignored.
  EXPECT_EQ(stderrOf([&] { q = m / 0.0; }), "(Matrix3::operator /) Division by zero\n");
  EXPECT_EQ(q, Matrix3::zero);
  stderrOf([&] { m /= 0.0; });
  EXPECT_EQ(m, Matrix3::zero);
}

TEST(Matrix3Test, VectorProducts) {
  const Matrix3 a(1, 2, 3, 4, 5, 6, 7, 8, 9);
  const VecPosition v(1, -1, 2);
  // On the right the vector acts as a column and is multiplied with the rows: 1 - 2 + 6 = 5. On
  // the left it acts as a row and meets the columns: 1 - 4 + 14 = 11, the same as using the
  // transpose.
  EXPECT_EQ(a * v, VecPosition(1 - 2 + 6, 4 - 5 + 12, 7 - 8 + 18));
  EXPECT_EQ(v * a, VecPosition(1 - 4 + 14, 2 - 5 + 16, 3 - 6 + 18));
  EXPECT_EQ(v * a, a.getTranspose() * v);
}

TEST(Matrix3Test, Text) {
  EXPECT_EQ(Matrix3().str(), "(Matrix3 (1.00 0.00 0.00 0.00 1.00 0.00 0.00 0.00 1.00))");
  std::ostringstream os;
  // Two decimals are printed with rounding, so 9.999 appears as 10.00. The text is for reading and
  // can't restore the exact matrix.
  os << Matrix3(1.234, -2, 3, 4, 5, 6, 7, 8, 9.999);
  EXPECT_EQ(os.str(), "(Matrix3 (1.23 -2.00 3.00 4.00 5.00 6.00 7.00 8.00 10.00))");
}

} // namespace
