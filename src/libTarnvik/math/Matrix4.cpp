/*
 * Implements the arithmetic of 4x4 homogeneous transforms: products, the inverse, point mapping
 * and building from translation, scale and rotation. Conversions to and from a quaternion pass
 * through the 3x3 form, which fills or reads the upper-left block. The element-wise binary
 * operators copy the left operand and call the compound form, while the compound matrix product
 * and quotient call the binary form and assign its result. Failures are reported on std::cerr and
 * answered with a fallback value, so callers must test the result if they need to know.
 */
#include "Matrix4.h"

#include "MatrixHelpers.h"

#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace Vorn {

// The constexpr constructor gives both constants their values before dynamic initialization
// starts, so clearMatrix and the failure returns also work from the initializers of other static
// objects.
const Matrix4 Matrix4::zero(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                            0.0, 0.0);
const Matrix4 Matrix4::identity(1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0,
                                0.0, 0.0, 1.0);

namespace {

// Taking the array by reference keeps both dimensions in its type, which the range loops need. NaN
// fails the test just as the infinities do.
bool allFinite(const double (&m)[4][4]) {
  for (const auto& row : m)
    for (double d : row)
      if (!std::isfinite(d))
        return false;
  return true;
}

} // namespace

Matrix4::Matrix4(const double elements[4][4]) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      m_Elements[r][c] = elements[r][c];
}

Matrix4::Matrix4(const Matrix3& mat) : Matrix4() { fromMatrix3(mat); }

Matrix4::Matrix4(const Quaternion& q) : Matrix4() { fromQuaternion(q); }

void Matrix4::clearMatrix() { *this = identity; }

// This equals the full determinant when the last row is 0 0 0 1. With a diagonal of 1, 1, 1, 2 it
// gives 1 although the full value is 2, so it cannot tell whether getInverseMatrix will succeed.
double Matrix4::getDeterminant() const { return toMatrix3().getDeterminant(); }

Matrix4 Matrix4::getInverseMatrix() const {
  const auto& a = m_Elements;
  // 2x2 minors of the upper and of the lower two rows; every cofactor is built from them.
  const double s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
  const double s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
  const double s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
  const double s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
  const double s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
  const double s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
  const double c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
  const double c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
  const double c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
  const double c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
  const double c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
  const double c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
  // Laplace expansion over row pairs: each upper minor meets the lower minor of the two other
  // columns. For a diagonal of 2, 3, 4, 5 only s0 = 6 and c5 = 20 are nonzero, so det is 120.
  const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  const double f = 1.0 / det;
  // The transposed cofactors, scaled by 1/det. In the example above the first element is 3 * 20 /
  // 120 = 0.5, the inverse of 2.
  Matrix4 inv(f * (a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3),
              f * (-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3),
              f * (a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3),
              f * (-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3),
              f * (-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1),
              f * (a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1),
              f * (-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1),
              f * (a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1),
              f * (a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0),
              f * (-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0),
              f * (a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0),
              f * (-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0),
              f * (-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0),
              f * (a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0),
              f * (-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0),
              f * (a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0));
  // The finite test catches what the comparison with 0 misses: NaN elements, and a determinant so
  // small that 1/det overflows. A diagonal of 1e-155, 1e-155, 1, 1 has a determinant near 1e-310
  // and is therefore reported as singular too.
  if (det == 0.0 || !allFinite(inv.m_Elements)) {
    std::cerr << "(Matrix4::getInverseMatrix) Determinant is zero\n";
    return zero;
  }
  return inv;
}

Matrix4 Matrix4::getTranspose() const {
  Matrix4 result;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      result.m_Elements[r][c] = m_Elements[c][r];
  return result;
}

// The comparison is exact. Products of finite affine matrices keep the last row exactly, but in an
// inverse the final 1 is computed and may be rounded.
bool Matrix4::isAffine() const {
  const double* last = m_Elements[3];
  return last[0] == 0.0 && last[1] == 0.0 && last[2] == 0.0 && last[3] == 1.0;
}

VecPosition Matrix4::transformAffine(const VecPosition& pos) const {
  const auto& m = m_Elements;
  const double x = pos.getX(), y = pos.getY(), z = pos.getZ();
  return VecPosition(calculateRowCrossColumn(m[0][0], m[0][1], m[0][2], m[0][3], x, y, z, 1.0),
                     calculateRowCrossColumn(m[1][0], m[1][1], m[1][2], m[1][3], x, y, z, 1.0),
                     calculateRowCrossColumn(m[2][0], m[2][1], m[2][2], m[2][3], x, y, z, 1.0));
}

void Matrix4::fromMatrix3(const Matrix3& mat) {
  // The assignment below writes just the 3x3 block, so without this reset an old translation and
  // last row would survive.
  clearMatrix();
  *this = mat;
}

Matrix3 Matrix4::toMatrix3() const { return Matrix3(*this); }

void Matrix4::fromQuaternion(const Quaternion& q) { fromMatrix3(q.toMatrix3()); }

// The block should hold a pure rotation. Scale is not removed first, and the normalization at the
// end of the quaternion conversion corrects only the length of the quaternion.
Quaternion Matrix4::toQuaternion() const { return Quaternion(toMatrix3()); }

Matrix4& Matrix4::operator=(const Matrix3& mat) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      m_Elements[r][c] = mat[r][c];
  return *this;
}

// Fills all sixteen elements, so assigning 1.0 does not give the identity.
Matrix4& Matrix4::operator=(const double& d) {
  for (auto& row : m_Elements)
    for (double& e : row)
      e = d;
  return *this;
}

Matrix4 Matrix4::operator+(const Matrix4& mat) const {
  Matrix4 result(*this);
  return result += mat;
}

Matrix4 Matrix4::operator-(const Matrix4& mat) const {
  Matrix4 result(*this);
  return result -= mat;
}

// With column vectors the right operand acts first. The product is built in a separate matrix, so
// m *= m never reads an element already overwritten. For x translations of 1 and 2, element [0][3]
// becomes 1 * 2 + 1 * 1 = 3.
Matrix4 Matrix4::operator*(const Matrix4& mat) const {
  const auto& a = m_Elements;
  const auto& b = mat.m_Elements;
  Matrix4 result;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      result.m_Elements[r][c] = calculateRowCrossColumn(a[r][0], a[r][1], a[r][2], a[r][3], b[0][c],
                                                        b[1][c], b[2][c], b[3][c]);
  return result;
}

// Multiplies by the inverse from the right. If mat is singular the inverse is the zero matrix, and
// a finite left operand then gives zero as well.
Matrix4 Matrix4::operator/(const Matrix4& mat) const { return *this * mat.getInverseMatrix(); }

Matrix4 Matrix4::operator+(const double& d) const {
  Matrix4 result(*this);
  return result += d;
}

Matrix4 Matrix4::operator-(const double& d) const {
  Matrix4 result(*this);
  return result -= d;
}

Matrix4 Matrix4::operator*(const double& d) const {
  Matrix4 result(*this);
  return result *= d;
}

Matrix4 Matrix4::operator/(const double& d) const {
  if (d == 0.0) {
    std::cerr << "(Matrix4::operator /) Division by zero\n";
    return zero;
  }
  return *this * (1.0 / d);
}

Matrix4& Matrix4::operator+=(const Matrix4& mat) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      m_Elements[r][c] += mat.m_Elements[r][c];
  return *this;
}

Matrix4& Matrix4::operator-=(const Matrix4& mat) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      m_Elements[r][c] -= mat.m_Elements[r][c];
  return *this;
}

Matrix4& Matrix4::operator*=(const Matrix4& mat) { return *this = *this * mat; }

Matrix4& Matrix4::operator/=(const Matrix4& mat) { return *this = *this / mat; }

// The last row changes too, so adding a nonzero number to an affine matrix makes it non-affine.
Matrix4& Matrix4::operator+=(const double& d) {
  for (auto& row : m_Elements)
    for (double& e : row)
      e += d;
  return *this;
}

Matrix4& Matrix4::operator-=(const double& d) {
  for (auto& row : m_Elements)
    for (double& e : row)
      e -= d;
  return *this;
}

// Scaling the last row along with the rest leaves the projective product with a point the same for
// nonzero d, apart from rounding, because w grows by the same factor. transformAffine does not
// divide by w, so its result is scaled.
Matrix4& Matrix4::operator*=(const double& d) {
  for (auto& row : m_Elements)
    for (double& e : row)
      e *= d;
  return *this;
}

// Dividing by 0 overwrites this matrix with zeros instead of leaving it as it was.
Matrix4& Matrix4::operator/=(const double& d) { return *this = *this / d; }

// Exact comparison without a tolerance; a matrix holding NaN is unequal even to itself.
bool Matrix4::operator==(const Matrix4& mat) const {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (m_Elements[r][c] != mat.m_Elements[r][c])
        return false;
  return true;
}

bool Matrix4::operator!=(const Matrix4& mat) const { return !(*this == mat); }

double* Matrix4::operator[](const int& iIndex) {
  // Reads and writes through a bad row land here and so touch no matrix.
  static double dSpareRow[4];
  // Only the row is checked here. The column is applied to the returned pointer, so the caller
  // must keep it within 0 to 3.
  if (iIndex >= 0 && iIndex < 4)
    return m_Elements[iIndex];
  std::cerr << "(Matrix4::operator []) index out of range: " << iIndex << "\n";
  // The row is static and shared, so it is refilled on each bad access to wipe what an earlier
  // write left there.
  for (double& d : dSpareRow)
    d = UnknownDoubleValue;
  return dSpareRow;
}

const double* Matrix4::operator[](const int& iIndex) const {
  // Casting const away is valid even for the constants, since the other overload writes to nothing
  // but the spare row.
  return const_cast<Matrix4&>(*this)[iIndex];
}

VecPosition Matrix4::operator*(const VecPosition& point) const {
  const auto& m = m_Elements;
  const double x = point.getX(), y = point.getY(), z = point.getZ();
  // This is w, which is 1 for an affine matrix. With identity upper rows and a last row of 0 0 1
  // 0, the point (2, 4, 2) has w = 2 and maps to (1, 2, 1).
  const double dDenominator =
      calculateRowCrossColumn(m[3][0], m[3][1], m[3][2], m[3][3], x, y, z, 1.0);
  if (dDenominator == 0.0) {
    std::cerr << "(Matrix4::operator *) Point is mapped to infinity\n";
    return UnknownPosition;
  }
  return transformAffine(point) * (1.0 / dDenominator);
}

std::string Matrix4::str() const {
  std::ostringstream os;
  os << std::fixed << std::setprecision(2) << "(Matrix4 (";
  for (int i = 0; i < 16; ++i)
    os << (i == 0 ? "" : " ") << m_Elements[i / 4][i % 4];
  os << "))";
  return os.str();
}

Matrix4 Matrix4::createTransform(const VecPosition& tr, const VecPosition& sc,
                                 const Quaternion& rot) {
  const Matrix3 scale(sc.getX(), 0.0, 0.0, 0.0, sc.getY(), 0.0, 0.0, 0.0, sc.getZ());
  // Having the scale on the right multiplies the columns of the rotation, so points are stretched
  // along their own axes before being turned.
  Matrix4 result(Matrix3(rot) * scale);
  // Set last and directly, the translation is neither scaled nor rotated: with scale 2, no
  // rotation and tr (5, 0, 0), the point (1, 0, 0) goes to (7, 0, 0).
  result.setTranslation(tr);
  return result;
}

Matrix4 Matrix4::createTransform(const VecPosition& tr, const Quaternion& rot) {
  Matrix4 result;
  // Uses the 3x3 assignment, which relies on the fresh identity for the last row.
  result = rot.toMatrix3();
  result.setTranslation(tr);
  return result;
}

Matrix4 Matrix4::getTranslationMatrix(const VecPosition& tr) {
  Matrix4 result;
  result.setTranslation(tr);
  return result;
}

Matrix4 Matrix4::getTranslationMatrix(const double& dx, const double& dy, const double& dz) {
  return getTranslationMatrix(VecPosition(dx, dy, dz));
}

Matrix4 Matrix4::getScaleMatrix(const VecPosition& sc) {
  Matrix4 result;
  result.setScale(sc);
  return result;
}

Matrix4 Matrix4::getScaleMatrix(const double& dx, const double& dy, const double& dz) {
  return getScaleMatrix(VecPosition(dx, dy, dz));
}

void Matrix4::setTranslation(const VecPosition& tr) {
  for (int r = 0; r < 3; ++r)
    m_Elements[r][3] = tr[r];
}

VecPosition Matrix4::getTranslation() const {
  return VecPosition(m_Elements[0][3], m_Elements[1][3], m_Elements[2][3]);
}

// Off-diagonal elements stay, so this replaces the scale only while the block holds no rotation.
void Matrix4::setScale(const VecPosition& sc) {
  for (int r = 0; r < 3; ++r)
    m_Elements[r][r] = sc[r];
}

// Reads the bare diagonal, which is the scale only without rotation; a quarter turn about z reads
// as (0, 0, 1).
VecPosition Matrix4::getScale() const {
  return VecPosition(m_Elements[0][0], m_Elements[1][1], m_Elements[2][2]);
}

VecPosition operator*(const VecPosition& point, const Matrix4& mat) { return mat * point; }

std::ostream& operator<<(std::ostream& os, const Matrix4& mat) { return os << mat.str(); }

} // namespace Vorn
