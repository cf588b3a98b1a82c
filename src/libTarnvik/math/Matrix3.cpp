/*
 * Implements a 3x3 matrix used mainly for rotations, with vectors as columns on the right and
 * coordinate axes stored as columns. Euler conversions pass through two shared helpers: three
 * elementary rotations are multiplied to build a matrix, and decomposeEuler takes the angles back
 * out of selected elements. Most arithmetic is built on the compound operators or on the matrix
 * product. Failures are reported by value, such as a zero matrix or UnknownPosition, often with a
 * message on std::cerr, and not by exceptions.
 */
#include "Matrix3.h"

#include "MathHelpers.h"
#include "Matrix4.h"
#include "MatrixHelpers.h"
#include "Quaternion.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace Vorn {

const Matrix3 Matrix3::zero(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
const Matrix3 Matrix3::identity(1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0);

namespace {

constexpr double HalfPi = Pi / 2.0;

// A positive angle turns y towards z.
Matrix3 rotationX(AngRad a) {
  const double c = std::cos(a), s = std::sin(a);
  return Matrix3(1.0, 0.0, 0.0, 0.0, c, -s, 0.0, s, c);
}

// The minus sign sits in the lower left, unlike in the other two, because a positive angle turns z
// towards x.
Matrix3 rotationY(AngRad a) {
  const double c = std::cos(a), s = std::sin(a);
  return Matrix3(c, 0.0, s, 0.0, 1.0, 0.0, -s, 0.0, c);
}

Matrix3 rotationZ(AngRad a) {
  const double c = std::cos(a), s = std::sin(a);
  return Matrix3(c, -s, 0.0, s, c, 0.0, 0.0, 0.0, 1.0);
}

// The sine of the pitch, the (y, x) arguments of atan2 for yaw and roll, and for the poles
// the (y, x) arguments of the combined angle that yaw takes over there.
struct EulerTerms {
  double pitchSine;
  double yawY, yawX;
  double rollY, rollX;
  double poleY, poleX;
};

// Returns false at the poles, where the pitch is a quarter turn up or down. There the cosine of
// the pitch is 0, the usual arguments for yaw and roll vanish, and only a combination of the two
// angles can be recovered, so roll is set to 0 and yaw carries it all.
bool decomposeEuler(const EulerTerms& t, AngRad& yaw, AngRad& pitch, AngRad& roll) {
  // Rounding can push the sine a hair past 1, where asin would give NaN.
  pitch = std::asin(std::clamp(t.pitchSine, -1.0, 1.0));
  if (pitch > -HalfPi && pitch < HalfPi) {
    yaw = std::atan2(t.yawY, t.yawX);
    roll = std::atan2(t.rollY, t.rollX);
    return true;
  }
  roll = 0.0;
  const double dPole = std::atan2(t.poleY, t.poleX);
  // In the XYZ order the pole terms are the sine and cosine of yaw + roll at the upper pole, but
  // of roll - yaw at the lower one, which is why the sign flips there.
  yaw = pitch >= HalfPi ? dPole : -dPole;
  return false;
}

VecPosition scaledToUnit(const VecPosition& v) { return v / v.getMagnitude(); }

// Any unit vector perpendicular to the unit vector u.
VecPosition perpendicularTo(const VecPosition& u) {
  // Crossing u with the axis of its smallest component keeps the product well away from zero: that
  // component is at most about 0.577, so the product is at least about 0.816 long.
  const double ax = std::fabs(u.getX()), ay = std::fabs(u.getY()), az = std::fabs(u.getZ());
  VecPosition helper(0.0, 0.0, 1.0);
  if (ax <= ay && ax <= az)
    helper = VecPosition(1.0, 0.0, 0.0);
  else if (ay <= az)
    helper = VecPosition(0.0, 1.0, 0.0);
  return scaledToUnit(u.cross(helper));
}

// Takes the part of v along the already unit columns away; false when nothing of v is left.
bool orthogonalPart(VecPosition& v, const VecPosition* units, int count) {
  // The remainder is compared with the original length and not with a fixed limit, so a short but
  // independent column survives. Example: (1, 1, 0) against the unit (1, 0, 0) leaves (0, 1, 0).
  // Zero, NaN and infinite lengths fail, and v may already be changed then, so the caller has to
  // replace it.
  const double dBefore = v.getMagnitude();
  for (int i = 0; i < count; ++i)
    v -= units[i] * units[i].dot(v);
  const double dAfter = v.getMagnitude();
  if (!(dAfter > Epsilon * dBefore) || !std::isfinite(dAfter))
    return false;
  v /= dAfter;
  return true;
}

// Axis of a rotation by more than 90 degrees from its symmetric part, which stays well
// conditioned up to half a turn; the antisymmetric part only chooses the sign.
VecPosition axisFromSymmetricPart(const double m[3][3], double dCos, const VecPosition& anti) {
  // Starting from the largest diagonal element gives the largest axis component, so the division
  // by axis[i] below stays well away from zero. Example: half a turn about z has the diagonal -1,
  // -1, 1, so i is 2 and the component is sqrt(4 / 4) = 1.
  int i = 0;
  if (m[0][0] >= m[1][1] && m[0][0] >= m[2][2])
    i = 0;
  else if (m[1][1] >= m[2][2])
    i = 1;
  else
    i = 2;
  const int j = i == 0 ? 1 : 0;
  const int k = i == 2 ? 1 : 2;
  const double dOneMinusCos = 1.0 - dCos;
  double axis[3];
  axis[i] = std::sqrt(std::max(0.0, (m[i][i] - m[j][j] - m[k][k] + 1.0) / (2.0 * dOneMinusCos)));
  const double h = 1.0 / (2.0 * dOneMinusCos * axis[i]);
  axis[j] = h * (m[i][j] + m[j][i]);
  axis[k] = h * (m[i][k] + m[k][i]);
  VecPosition result = scaledToUnit(VecPosition(axis[0], axis[1], axis[2]));
  // An axis and its opposite share the same symmetric part. At exactly half a turn anti is zero
  // and either sign describes the same rotation.
  return result.dot(anti) < 0.0 ? -result : result;
}

} // namespace

Matrix3::Matrix3(const double elements[3][3]) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      m_Elements[r][c] = elements[r][c];
}

// Keeps the upper left 3x3 block and drops the fourth row and column.
Matrix3::Matrix3(const Matrix4& mat) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      m_Elements[r][c] = mat[r][c];
}

Matrix3::Matrix3(const Quaternion& q) : Matrix3(q.toMatrix3()) {}

// Clearing gives the identity, not zeros.
void Matrix3::clearMatrix() { *this = identity; }

// Expands along the first column.
double Matrix3::getDeterminant() const {
  const auto& m = m_Elements;
  return m[0][0] * (m[1][1] * m[2][2] - m[2][1] * m[1][2]) -
         m[1][0] * (m[0][1] * m[2][2] - m[2][1] * m[0][2]) +
         m[2][0] * (m[0][1] * m[1][2] - m[1][1] * m[0][2]);
}

Matrix3 Matrix3::getInverseMatrix() const {
  const auto& m = m_Elements;
  const double det = getDeterminant();
  // A small determinant only causes the message, and the inverse is still computed: 0.01 on the
  // diagonal gives 0.000001 and an inverse with 100 on the diagonal. The negated test also reports
  // NaN.
  if (!(std::fabs(det) >= Epsilon))
    std::cerr << "(Matrix3::inverseMatrix) Determinant is zero\n";
  if (det == 0.0)
    return zero;
  const double f = 1.0 / det;
  // The transposed cofactors divided by the determinant.
  Matrix3 inv(
      f * (m[1][1] * m[2][2] - m[1][2] * m[2][1]), f * (m[0][2] * m[2][1] - m[0][1] * m[2][2]),
      f * (m[0][1] * m[1][2] - m[0][2] * m[1][1]), f * (m[1][2] * m[2][0] - m[1][0] * m[2][2]),
      f * (m[0][0] * m[2][2] - m[0][2] * m[2][0]), f * (m[0][2] * m[1][0] - m[0][0] * m[1][2]),
      f * (m[1][0] * m[2][1] - m[1][1] * m[2][0]), f * (m[0][1] * m[2][0] - m[0][0] * m[2][1]),
      f * (m[0][0] * m[1][1] - m[0][1] * m[1][0]));
  // The reciprocal of a tiny determinant can overflow, and NaN elements get this far too; either
  // way the result is the zero matrix.
  for (const auto& row : inv.m_Elements)
    for (double d : row)
      if (!std::isfinite(d))
        return zero;
  return inv;
}

Matrix3 Matrix3::getTranspose() const {
  const auto& m = m_Elements;
  return Matrix3(m[0][0], m[1][0], m[2][0], m[0][1], m[1][1], m[2][1], m[0][2], m[1][2], m[2][2]);
}

// Gram-Schmidt on the columns in order: the first keeps its direction and the later ones give up
// what they share with earlier ones. A column with nothing left is replaced by a perpendicular
// one. An independent third column keeps its side, so a mirrored matrix stays mirrored.
void Matrix3::orthoNormalize() {
  VecPosition cols[3] = {getColoumn(0), getColoumn(1), getColoumn(2)};
  // Each call reads only the columns before its own, which must already be unit vectors, so this
  // order matters.
  if (!orthogonalPart(cols[0], cols, 0))
    cols[0] = VecPosition(1.0, 0.0, 0.0);
  if (!orthogonalPart(cols[1], cols, 1))
    cols[1] = perpendicularTo(cols[0]);
  if (!orthogonalPart(cols[2], cols, 2))
    cols[2] = cols[0].cross(cols[1]);
  fromAxes(cols[0], cols[1], cols[2]);
}

VecPosition Matrix3::getColoumn(const int& iIndex) const {
  if (iIndex < 0 || iIndex > 2) {
    std::cerr << "(Matrix3::getColoumn) Index out of bounds: " << iIndex << "\n";
    return UnknownPosition;
  }
  return VecPosition(m_Elements[0][iIndex], m_Elements[1][iIndex], m_Elements[2][iIndex]);
}

void Matrix3::setColoumn(const int& iIndex, const VecPosition& col) {
  if (iIndex < 0 || iIndex > 2) {
    std::cerr << "(Matrix3::setColoumn) Index out of bounds: " << iIndex << "\n";
    return;
  }
  for (int r = 0; r < 3; ++r)
    m_Elements[r][iIndex] = col[r];
}

// With the axes as columns, multiplying the matrix by (1, 0, 0) gives xAxis.
void Matrix3::fromAxes(const VecPosition& xAxis, const VecPosition& yAxis,
                       const VecPosition& zAxis) {
  setColoumn(0, xAxis);
  setColoumn(1, yAxis);
  setColoumn(2, zAxis);
}

// Yaw, pitch and roll name the first, second and third rotation of the order and not fixed axes:
// here they turn about x, y and z. The elements picked must match the product built by
// fromEulerAnglesXYZ, and the same pairing holds for the other five orders.
bool Matrix3::toEulerAnglesXYZ(AngRad& yaw, AngRad& pitch, AngRad& roll) const {
  const auto& m = m_Elements;
  return decomposeEuler({m[0][2], -m[1][2], m[2][2], -m[0][1], m[0][0], m[1][0], m[1][1]}, yaw,
                        pitch, roll);
}

// The pitch sine appears negated in the orders XZY, YXZ and ZYX, and with its own sign in the
// cyclic orders XYZ, YZX and ZXY.
bool Matrix3::toEulerAnglesXZY(AngRad& yaw, AngRad& pitch, AngRad& roll) const {
  const auto& m = m_Elements;
  return decomposeEuler({-m[0][1], m[2][1], m[1][1], m[0][2], m[0][0], m[2][0], m[2][2]}, yaw,
                        pitch, roll);
}

bool Matrix3::toEulerAnglesYXZ(AngRad& yaw, AngRad& pitch, AngRad& roll) const {
  const auto& m = m_Elements;
  return decomposeEuler({-m[1][2], m[0][2], m[2][2], m[1][0], m[1][1], m[0][1], m[0][0]}, yaw,
                        pitch, roll);
}

bool Matrix3::toEulerAnglesYZX(AngRad& yaw, AngRad& pitch, AngRad& roll) const {
  const auto& m = m_Elements;
  return decomposeEuler({m[1][0], -m[2][0], m[0][0], -m[1][2], m[1][1], m[2][1], m[2][2]}, yaw,
                        pitch, roll);
}

bool Matrix3::toEulerAnglesZXY(AngRad& yaw, AngRad& pitch, AngRad& roll) const {
  const auto& m = m_Elements;
  return decomposeEuler({m[2][1], -m[0][1], m[1][1], -m[2][0], m[2][2], m[0][2], m[0][0]}, yaw,
                        pitch, roll);
}

bool Matrix3::toEulerAnglesZYX(AngRad& yaw, AngRad& pitch, AngRad& roll) const {
  const auto& m = m_Elements;
  return decomposeEuler({-m[2][0], m[1][0], m[0][0], m[2][1], m[2][2], m[1][2], m[1][1]}, yaw,
                        pitch, roll);
}

// The rightmost factor acts on a column vector first, so third is applied before second and first.
void Matrix3::fromThreeRotations(const Matrix3& first, const Matrix3& second,
                                 const Matrix3& third) {
  *this = first * second * third;
}

void Matrix3::fromEulerAnglesXYZ(const AngRad& yaw, const AngRad& pitch, const AngRad& roll) {
  fromThreeRotations(rotationX(yaw), rotationY(pitch), rotationZ(roll));
}

void Matrix3::fromEulerAnglesXZY(const AngRad& yaw, const AngRad& pitch, const AngRad& roll) {
  fromThreeRotations(rotationX(yaw), rotationZ(pitch), rotationY(roll));
}

void Matrix3::fromEulerAnglesYXZ(const AngRad& yaw, const AngRad& pitch, const AngRad& roll) {
  fromThreeRotations(rotationY(yaw), rotationX(pitch), rotationZ(roll));
}

void Matrix3::fromEulerAnglesYZX(const AngRad& yaw, const AngRad& pitch, const AngRad& roll) {
  fromThreeRotations(rotationY(yaw), rotationZ(pitch), rotationX(roll));
}

void Matrix3::fromEulerAnglesZXY(const AngRad& yaw, const AngRad& pitch, const AngRad& roll) {
  fromThreeRotations(rotationZ(yaw), rotationX(pitch), rotationY(roll));
}

// Yaw turns about z, pitch about y and roll about x, and a vector is rolled first.
void Matrix3::fromEulerAnglesZYX(const AngRad& yaw, const AngRad& pitch, const AngRad& roll) {
  fromThreeRotations(rotationZ(yaw), rotationY(pitch), rotationX(roll));
}

void Matrix3::toAxisAngle(VecPosition& axis, AngDeg& angle) const {
  const auto& m = m_Elements;
  // The antisymmetric part has length 2 sin(angle) and the trace gives 2 cos(angle) + 1;
  // atan2 of the two keeps full precision near 0 and 180 degrees, where acos of the trace
  // alone loses half the digits.
  const VecPosition anti(m[2][1] - m[1][2], m[0][2] - m[2][0], m[1][0] - m[0][1]);
  const double dSin = anti.getMagnitude() / 2.0;
  const double dCos = (m[0][0] + m[1][1] + m[2][2] - 1.0) / 2.0;
  // The sine is a length and so not negative, which puts the angle between 0 and 180 degrees; the
  // direction of turning is carried by the axis. Example: a quarter turn about z gives anti (0, 0,
  // 2), sine 1, cosine 0, angle 90 and axis (0, 0, 1).
  angle = Rad2Deg(std::atan2(dSin, dCos));
  // Above 90 degrees anti shrinks again towards half a turn, so the axis comes from the symmetric
  // part. With no rotation at all the x axis is an arbitrary choice.
  if (dCos < 0.0)
    axis = axisFromSymmetricPart(m, std::max(dCos, -1.0), anti);
  else if (dSin > 0.0)
    axis = scaledToUnit(anti);
  else
    axis = VecPosition(1.0, 0.0, 0.0);
}

// The formula expects an axis of unit length and does not normalise it; other lengths give a
// matrix that is not a pure rotation. An axis of nearly zero length gives the identity.
void Matrix3::fromAxisAngle(const VecPosition& axis, const AngDeg& angle) {
  if (axis.getMagnitude() <= Epsilon) {
    clearMatrix();
    return;
  }
  const double c = cosDeg(angle), s = sinDeg(angle), t = 1.0 - c;
  const double x = axis.getX(), y = axis.getY(), z = axis.getZ();
  *this =
      Matrix3(c + t * x * x, t * x * y - s * z, t * x * z + s * y, t * x * y + s * z, c + t * y * y,
              t * y * z - s * x, t * x * z - s * y, t * y * z + s * x, c + t * z * z);
}

// Sets all nine elements to d, not just the diagonal.
Matrix3& Matrix3::operator=(const double& d) {
  for (auto& row : m_Elements)
    for (double& e : row)
      e = d;
  return *this;
}

Matrix3 Matrix3::operator+(const Matrix3& mat) const {
  Matrix3 result(*this);
  return result += mat;
}

Matrix3 Matrix3::operator-(const Matrix3& mat) const {
  Matrix3 result(*this);
  return result -= mat;
}

// The product is built in a separate matrix, so operator*= also works when a matrix is multiplied
// by itself.
Matrix3 Matrix3::operator*(const Matrix3& mat) const {
  const auto& a = m_Elements;
  const auto& b = mat.m_Elements;
  Matrix3 result;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      result.m_Elements[r][c] =
          calculateRowCrossColumn(a[r][0], a[r][1], a[r][2], b[0][c], b[1][c], b[2][c]);
  return result;
}

// Divides from the right, as this times the inverse of mat. A singular mat has the zero matrix as
// its inverse here, so finite elements give zero.
Matrix3 Matrix3::operator/(const Matrix3& mat) const { return *this * mat.getInverseMatrix(); }

Matrix3 Matrix3::operator+(const double& d) const {
  Matrix3 result(*this);
  return result += d;
}

Matrix3 Matrix3::operator-(const double& d) const {
  Matrix3 result(*this);
  return result -= d;
}

Matrix3 Matrix3::operator*(const double& d) const {
  Matrix3 result(*this);
  return result *= d;
}

Matrix3 Matrix3::operator/(const double& d) const {
  if (d == 0.0) {
    std::cerr << "(Matrix3::operator /) Division by zero\n";
    return zero;
  }
  return *this * (1.0 / d);
}

Matrix3& Matrix3::operator+=(const Matrix3& mat) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      m_Elements[r][c] += mat.m_Elements[r][c];
  return *this;
}

Matrix3& Matrix3::operator-=(const Matrix3& mat) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      m_Elements[r][c] -= mat.m_Elements[r][c];
  return *this;
}

Matrix3& Matrix3::operator*=(const Matrix3& mat) { return *this = *this * mat; }

Matrix3& Matrix3::operator/=(const Matrix3& mat) { return *this = *this / mat; }

// Adds d to every element and not d times the identity.
Matrix3& Matrix3::operator+=(const double& d) {
  for (auto& row : m_Elements)
    for (double& e : row)
      e += d;
  return *this;
}

Matrix3& Matrix3::operator-=(const double& d) {
  for (auto& row : m_Elements)
    for (double& e : row)
      e -= d;
  return *this;
}

Matrix3& Matrix3::operator*=(const double& d) {
  for (auto& row : m_Elements)
    for (double& e : row)
      e *= d;
  return *this;
}

Matrix3& Matrix3::operator/=(const double& d) { return *this = *this / d; }

// Exact comparison without tolerance, so matrices that differ only by rounding are unequal, and
// one holding NaN is unequal even to itself.
bool Matrix3::operator==(const Matrix3& mat) const {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (m_Elements[r][c] != mat.m_Elements[r][c])
        return false;
  return true;
}

bool Matrix3::operator!=(const Matrix3& mat) const { return !(*this == mat); }

// Only the row is checked here; the caller must keep the column index within 0 to 2.
double* Matrix3::operator[](const int& iIndex) {
  // Reads and writes through a bad row land here and so touch no matrix.
  static double dSpareRow[3];
  if (iIndex >= 0 && iIndex < 3)
    return m_Elements[iIndex];
  std::cerr << "(Matrix3::operator []) index out of range: " << iIndex << "\n";
  dSpareRow[0] = dSpareRow[1] = dSpareRow[2] = UnknownDoubleValue;
  return dSpareRow;
}

const double* Matrix3::operator[](const int& iIndex) const {
  return const_cast<Matrix3&>(*this)[iIndex];
}

VecPosition Matrix3::operator*(const VecPosition& point) const {
  const auto& m = m_Elements;
  const double x = point.getX(), y = point.getY(), z = point.getZ();
  return VecPosition(calculateRowCrossColumn(m[0][0], m[0][1], m[0][2], x, y, z),
                     calculateRowCrossColumn(m[1][0], m[1][1], m[1][2], x, y, z),
                     calculateRowCrossColumn(m[2][0], m[2][1], m[2][2], x, y, z));
}

std::string Matrix3::str() const {
  std::ostringstream os;
  os << std::fixed << std::setprecision(2) << "(Matrix3 (";
  // Prints row by row: i = 5 is row 1, column 2.
  for (int i = 0; i < 9; ++i)
    os << (i == 0 ? "" : " ") << m_Elements[i / 3][i % 3];
  os << "))";
  return os.str();
}

// The points become the columns as they are, without being made unit length or perpendicular.
Matrix3 Matrix3::createFrom3Points(VecPosition pos1, VecPosition pos2, VecPosition pos3) {
  Matrix3 result;
  result.fromAxes(pos1, pos2, pos3);
  return result;
}

// A row vector times a matrix equals the transpose times the column vector. For a rotation the
// transpose is the inverse, so this undoes what mat * point does.
VecPosition operator*(const VecPosition& point, const Matrix3& mat) {
  return mat.getTranspose() * point;
}

std::ostream& operator<<(std::ostream& os, const Matrix3& mat) { return os << mat.str(); }

} // namespace Vorn
