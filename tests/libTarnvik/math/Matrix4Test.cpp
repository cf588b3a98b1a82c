/*
 * Checks the 4x4 matrix type against hand-worked values and against a separate rotation formula
 * from the shared test helpers. Small integers and powers of two are compared exactly, while
 * results that pass through sines or inverses get a tolerance. Two random builders, seeded with
 * constants, feed the inverse test; the transform test draws its own cases. Bad input is run
 * inside stderrOf, so a test can check both the message and the fallback value that comes back.
 */
#include "MathTestSupport.h"

#include "math/Matrix3.h"
#include "math/Matrix4.h"
#include "math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <type_traits>

using MathTest::expectNear;
using MathTest::stderrOf;
using MathTest::Tol;
using Vorn::Matrix3;
using Vorn::Matrix4;
using Vorn::Quaternion;
using Vorn::VecPosition;

namespace {

// Copying a matrix must stay a plain byte copy, so a user-written copy constructor or destructor
// would stop the build here.
static_assert(std::is_trivially_copyable<Matrix4>::value, "plain value type");
// Rules out padding, a virtual table pointer or a cached extra field.
static_assert(sizeof(Matrix4) == 16 * sizeof(double), "sixteen doubles and nothing else");

// Every element differs, so a swapped row and column or a misplaced element shows up. The matrix
// is also singular, which later tests rely on.
const Matrix4 Counting(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);

Matrix4 randomMatrix4(std::mt19937& rng) {
  Matrix4 m;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      m[r][c] = MathTest::uniform(rng, -2, 2);
  return m;
}

// The scales start at 0.1 rather than 0, which keeps the transform invertible.
Matrix4 randomTransform(std::mt19937& rng) {
  const Quaternion rot(MathTest::uniform(rng, -180, 180), MathTest::randomUnitVector(rng));
  return Matrix4::createTransform(
      VecPosition(MathTest::uniform(rng, -5, 5), MathTest::uniform(rng, -5, 5),
                  MathTest::uniform(rng, -5, 5)),
      VecPosition(MathTest::uniform(rng, 0.1, 3), MathTest::uniform(rng, 0.1, 3),
                  MathTest::uniform(rng, 0.1, 3)),
      rot);
}

TEST(Matrix4Test, ConstructsIdentityZeroAndFromParts) {
  EXPECT_EQ(Matrix4(), Matrix4::identity);
  EXPECT_EQ(Matrix4::identity, Matrix4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(Matrix4::zero[r][c], 0.0);
  // The nested array is read row by row, the same order as the sixteen-argument constructor.
  const double elements[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
  EXPECT_EQ(Matrix4(elements), Counting);
  const Matrix3 block(1, 2, 3, 4, 5, 6, 7, 8, 9);
  EXPECT_EQ(Matrix4(block), Matrix4(1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1));
  EXPECT_EQ(Matrix4(block).toMatrix3(), block);
  const Quaternion q(90, VecPosition(0, 0, 1));
  // A quarter turn about z sends x to y, so the first column is (0, 1, 0). The tolerance absorbs
  // the rounding of sine and cosine.
  expectNear(Matrix4(q), Matrix4(0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), 1e-15);
  MathTest::expectSameRotation(Matrix4(q).toQuaternion(), q);
  MathTest::expectSameRotation(Quaternion(Matrix4(q)), q);
}

TEST(Matrix4Test, AssigningABlockKeepsTheRest) {
  Matrix4 m = Counting;
  // Assignment from a 3x3 matrix replaces just the upper-left block: 4, 8, 12 and the row 13 to 16
  // survive. fromMatrix3 below differs, resetting the last row and column to those of the
  // identity.
  m = Matrix3::identity;
  EXPECT_EQ(m, Matrix4(1, 0, 0, 4, 0, 1, 0, 8, 0, 0, 1, 12, 13, 14, 15, 16));
  m.fromMatrix3(Matrix3(1, 2, 3, 4, 5, 6, 7, 8, 9));
  EXPECT_EQ(m, Matrix4(1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1));
}

TEST(Matrix4Test, DeterminantCoversTheUpperLeftBlockOnly) {
  // 2 * 3 * 4 = 24; the full 4x4 determinant would be 120.
  EXPECT_EQ(Matrix4(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5).getDeterminant(), 24);
  EXPECT_EQ(Counting.getDeterminant(), 0);
  EXPECT_EQ(Matrix4(2, 0, 0, 7, 0, 3, 0, 7, 0, 0, 4, 7, 7, 7, 7, 0).getDeterminant(), 24);
}

TEST(Matrix4Test, InverseTimesMatrixIsIdentity) {
  expectNear(Matrix4(2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0.5).getInverseMatrix(),
             Matrix4(0.5, 0, 0, 0, 0, 0.25, 0, 0, 0, 0, 0.125, 0, 0, 0, 0, 2));
  // The inverse of a translation moves back.
  expectNear(Matrix4::getTranslationMatrix(1, 2, 3).getInverseMatrix(),
             Matrix4::getTranslationMatrix(-1, -2, -3));
  std::mt19937 rng(1234);
  for (int i = 0; i < 200; ++i) {
    // Even rounds use arbitrary matrices, odd rounds scale-rotate-translate ones. The latter pass
    // the filter below: with scales of at least 0.1 and a translation no longer than about 8.7, no
    // inverse element exceeds about 87.
    const Matrix4 a = i % 2 == 0 ? randomMatrix4(rng) : randomTransform(rng);
    const Matrix4 inv = a.getInverseMatrix();
    // Skip nearly singular draws, whose products lose too many digits to compare.
    double largest = 0;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        largest = std::max(largest, std::fabs(inv[r][c]));
    if (largest > 100)
      continue;
    // Both orders are checked, since a matrix product depends on its order.
    expectNear(a * inv, Matrix4::identity, 1e-8);
    expectNear(inv * a, Matrix4::identity, 1e-8);
    expectNear(a / a, Matrix4::identity, 1e-8);
  }
}

TEST(Matrix4Test, SingularInverseReportsAndGivesZeroMatrix) {
  // The last matrix has an upper-left block with determinant 1, so getDeterminant could not detect
  // it. The inverse has to test the full 4x4 determinant.
  const Matrix4 singular[] = {Counting, Matrix4::zero,
                              Matrix4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0)};
  for (const Matrix4& m : singular) {
    // Starts as the identity, so finding zero afterwards proves that the result was assigned.
    Matrix4 inv;
    EXPECT_EQ(stderrOf([&] { inv = m.getInverseMatrix(); }),
              "(Matrix4::getInverseMatrix) Determinant is zero\n");
    EXPECT_EQ(inv, Matrix4::zero) << m.str();
  }
}

TEST(Matrix4Test, TransformsScaleThenRotateThenTranslate) {
  const Matrix4 t =
      Matrix4::createTransform(VecPosition(1, 2, 3), VecPosition(2, 2, 2), Quaternion::identity);
  EXPECT_EQ(t, Matrix4(2, 0, 0, 1, 0, 2, 0, 2, 0, 0, 2, 3, 0, 0, 0, 1));
  // Scaling first gives (2, 2, 2), then the translation gives (3, 4, 5). Translating first would
  // give (4, 6, 8).
  EXPECT_EQ(t * VecPosition(1, 1, 1), VecPosition(3, 4, 5));
  EXPECT_TRUE(t.isAffine());
  std::mt19937 rng(77);
  for (int i = 0; i < 100; ++i) {
    const VecPosition n = MathTest::randomUnitVector(rng);
    const double angle = MathTest::uniform(rng, -180, 180);
    // The three scales differ, so scaling after the rotation instead of before it would change the
    // result.
    const VecPosition tr(MathTest::uniform(rng, -5, 5), 1, -2), sc(0.5, 2, 3);
    const VecPosition p(MathTest::uniform(rng, -5, 5), MathTest::uniform(rng, -5, 5), 0.25);
    const Matrix4 m = Matrix4::createTransform(tr, sc, Quaternion(angle, n));
    const VecPosition expected = MathTest::rodrigues(n, angle, p * sc) + tr;
    expectNear(m * p, expected, 1e-12);
    expectNear(m.transformAffine(p), expected, 1e-12);
    // A point on the left gives the same result as one on the right; it is not treated as a row
    // vector times the matrix.
    expectNear(p * m, expected, 1e-12);
    // The same transform built from its parts.
    expectNear(m,
               Matrix4::getTranslationMatrix(tr) * Matrix4(Quaternion(angle, n)) *
                   Matrix4::getScaleMatrix(sc),
               1e-12);
    // Without a scale: the same as a unit one, to the last bit.
    const Matrix4 rigid = Matrix4::createTransform(tr, Quaternion(angle, n));
    EXPECT_EQ(rigid, Matrix4::createTransform(tr, VecPosition(1, 1, 1), Quaternion(angle, n)));
    expectNear(rigid * p, MathTest::rodrigues(n, angle, p) + tr, 1e-12);
  }
}

TEST(Matrix4Test, ProjectiveTransformDividesByW) {
  // The last row gives w = 2 for the point (1, 1, 1).
  const Matrix4 m(1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 0, 0, 1, 1);
  EXPECT_FALSE(m.isAffine());
  // The rows give (2, 2, 2) before the division by w = 2. transformAffine skips that division and
  // so returns (2, 2, 2) below.
  EXPECT_EQ(m * VecPosition(1, 1, 1), VecPosition(1, 1, 1));
  EXPECT_EQ(VecPosition(1, 1, 1) * m, VecPosition(1, 1, 1));
  EXPECT_EQ(m.transformAffine(VecPosition(1, 1, 1)), VecPosition(2, 2, 2));
  // Here w = 3 + 1 = 4, so (4, 1, 4) becomes (1, 0.25, 1).
  EXPECT_EQ(m * VecPosition(3, 0, 3), VecPosition(1, 0.25, 1));
}

TEST(Matrix4Test, PointSentToInfinityGivesUnknownPosition) {
  // The last row gives w = z + 1, which is 0 for z = -1.
  const Matrix4 m(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1);
  VecPosition p;
  EXPECT_EQ(stderrOf([&] { p = m * VecPosition(1, 2, -1); }),
            "(Matrix4::operator *) Point is mapped to infinity\n");
  EXPECT_EQ(p, Vorn::UnknownPosition);
}

TEST(Matrix4Test, TranslationAndScaleAccessors) {
  Matrix4 m;
  m.setScale(VecPosition(1, 2, 3));
  EXPECT_EQ(m, Matrix4(1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1));
  EXPECT_EQ(m.getTranslation(), VecPosition(0, 0, 0));
  // Setting the translation writes the last column and must leave the scale on the diagonal alone,
  // as getScale confirms.
  m.setTranslation(VecPosition(4, 5, 6));
  EXPECT_EQ(m.getTranslation(), VecPosition(4, 5, 6));
  EXPECT_EQ(m.getScale(), VecPosition(1, 2, 3));
  EXPECT_EQ(Matrix4::getScaleMatrix(VecPosition(1, 2, 3)), Matrix4::getScaleMatrix(1, 2, 3));
  EXPECT_EQ(Matrix4::getTranslationMatrix(VecPosition(4, 5, 6)),
            Matrix4(1, 0, 0, 4, 0, 1, 0, 5, 0, 0, 1, 6, 0, 0, 0, 1));
}

TEST(Matrix4Test, ArithmeticOperators) {
  const Matrix4 a = Counting, b = Counting.getTranspose();
  EXPECT_EQ(b, Matrix4(1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16));
  EXPECT_EQ(a + b, Matrix4(2, 7, 12, 17, 7, 12, 17, 22, 12, 17, 22, 27, 17, 22, 27, 32));
  EXPECT_EQ(a - a, Matrix4::zero);
  // Row i of a times column j of b = row i of a times row j of a.
  EXPECT_EQ(a * b,
            Matrix4(30, 70, 110, 150, 70, 174, 278, 382, 110, 278, 446, 614, 150, 382, 614, 846));
  EXPECT_EQ(a * 2.0, a + a);
  EXPECT_EQ((a + 1.0) - 1.0, a);
  EXPECT_EQ(a * 4.0 / 4.0, a);
  Matrix4 c = a;
  EXPECT_EQ(&(c *= b), &c);
  EXPECT_EQ(c, a * b);
  c = a;
  // Each step is undone by the one after it, and the values are small enough for doubles to hold
  // them exactly, so the chain must end at a.
  c += b;
  c -= b;
  c += 2.0;
  c -= 2.0;
  c *= 2.0;
  c /= 2.0;
  EXPECT_EQ(c, a);
  // A scalar fills all sixteen elements, not just the diagonal.
  c = 3.0;
  EXPECT_EQ(c, Matrix4(3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3));
  const Matrix4 t = Matrix4::getTranslationMatrix(1, 2, 3);
  c = t;
  c /= t;
  expectNear(c, Matrix4::identity);
  EXPECT_TRUE(a != b);
  Matrix4 q;
  EXPECT_EQ(stderrOf([&] { q = a / 0.0; }), "(Matrix4::operator /) Division by zero\n");
  EXPECT_EQ(q, Matrix4::zero);
}

TEST(Matrix4Test, BadRowReportsAndTouchesNothing) {
  Matrix4 m = Counting;
  double read = 0;
  EXPECT_EQ(stderrOf([&] {
              // The bad row must still accept a write without changing m. The cast selects the
              // const operator for the read, which yields -1000 as its error value.
              m[4][1] = 5;
              read = static_cast<const Matrix4&>(m)[-1][3];
            }),
            "(Matrix4::operator []) index out of range: 4\n"
            "(Matrix4::operator []) index out of range: -1\n");
  EXPECT_EQ(read, -1000.0);
  EXPECT_EQ(m, Counting);
}

TEST(Matrix4Test, Text) {
  EXPECT_EQ(Matrix4().str(), "(Matrix4 (1.00 0.00 0.00 0.00 0.00 1.00 0.00 0.00 0.00 0.00 1.00 "
                             "0.00 0.00 0.00 0.00 1.00))");
  std::ostringstream os;
  // The translation appears as the fourth, eighth and twelfth numbers because the text runs row by
  // row.
  os << Matrix4::getTranslationMatrix(-1.5, 2.25, 0);
  EXPECT_EQ(os.str(), "(Matrix4 (1.00 0.00 0.00 -1.50 0.00 1.00 0.00 2.25 0.00 0.00 1.00 0.00 "
                      "0.00 0.00 0.00 1.00))");
}

} // namespace
