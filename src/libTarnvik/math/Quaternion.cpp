/*
 * Implements quaternion algebra and the conversions between quaternions, rotation matrices, axis
 * and angle, axes and Euler angles, with angles in degrees. Rotating a vector and converting to a
 * matrix assume unit length and do not enforce it, whereas construction from a matrix normalizes
 * its result. Sums, products and scaling by a number can leave unit length, so callers normalize
 * before using such a result as a rotation.
 */
#include "Quaternion.h"

#include "MathHelpers.h"
#include "Matrix4.h"

#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace Vorn {

const Quaternion Quaternion::zero(0.0, 0.0, 0.0, 0.0);
const Quaternion Quaternion::identity(1.0, 0.0, 0.0, 0.0);

Quaternion::Quaternion(const Matrix3& mat) : Quaternion() { fromMatrix3(mat); }

// Matrix4::toQuaternion goes through the Matrix3 constructor; if it used this one instead, the two
// would call each other without end.
Quaternion::Quaternion(const Matrix4& mat) : Quaternion(mat.toQuaternion()) {}

Quaternion::Quaternion(const AngDeg& ang, const VecPosition& ax) : Quaternion() {
  fromAngleAxis(ang, ax);
}

Quaternion Quaternion::operator+(const Quaternion& q) const {
  return Quaternion(m_W + q.m_W, m_X + q.m_X, m_Y + q.m_Y, m_Z + q.m_Z);
}

Quaternion Quaternion::operator-(const Quaternion& q) const {
  return Quaternion(m_W - q.m_W, m_X - q.m_X, m_Y - q.m_Y, m_Z - q.m_Z);
}

Quaternion Quaternion::operator-() const { return Quaternion(-m_W, -m_X, -m_Y, -m_Z); }

Quaternion Quaternion::operator*(const double& d) const {
  return Quaternion(m_W * d, m_X * d, m_Y * d, m_Z * d);
}

// The Hamilton product, whose order matters: as rotations, q acts first. With only m_X = 1 on the
// left and only m_Y = 1 on the right the result has m_Z = 1; swapped, it has -1.
Quaternion Quaternion::operator*(const Quaternion& q) const {
  return Quaternion(m_W * q.m_W - m_X * q.m_X - m_Y * q.m_Y - m_Z * q.m_Z,
                    m_W * q.m_X + m_X * q.m_W + m_Y * q.m_Z - m_Z * q.m_Y,
                    m_W * q.m_Y + m_Y * q.m_W + m_Z * q.m_X - m_X * q.m_Z,
                    m_W * q.m_Z + m_Z * q.m_W + m_X * q.m_Y - m_Y * q.m_X);
}

// Dividing by the zero quaternion gives zero for finite values, because getInverse returns zero
// for it.
Quaternion Quaternion::operator/(const Quaternion& q) const { return *this * q.getInverse(); }

Quaternion& Quaternion::operator+=(const Quaternion& q) { return *this = *this + q; }

Quaternion& Quaternion::operator-=(const Quaternion& q) { return *this = *this - q; }

Quaternion& Quaternion::operator*=(const Quaternion& q) { return *this = *this * q; }

Quaternion& Quaternion::operator/=(const Quaternion& q) { return *this = *this / q; }

Quaternion& Quaternion::operator=(const VecPosition& pos) { return *this = Quaternion(pos); }

bool Quaternion::operator==(const Quaternion& q) const {
  return m_W == q.m_W && m_X == q.m_X && m_Y == q.m_Y && m_Z == q.m_Z;
}

bool Quaternion::operator!=(const Quaternion& q) const { return !(*this == q); }

double Quaternion::operator[](const int& index) const {
  return const_cast<Quaternion&>(*this)[index];
}

double& Quaternion::operator[](const int& index) {
  // A write through a bad index lands here and so changes no quaternion.
  static double dSpare;
  switch (index) {
  case 0:
    return m_W;
  case 1:
    return m_X;
  case 2:
    return m_Y;
  case 3:
    return m_Z;
  default:
    std::cerr << "(Quaternion::operator []) index out of range: " << index << "\n";
    // Reset on each bad access, so a value written earlier through a bad index is not read back.
    dSpare = 0.0;
    return dSpare;
  }
}

// Rotates without building a matrix; valid for unit length. A quarter turn about z has m_W = m_Z =
// 0.7071, so (1, 0, 0) gains (0, 1, 0) from the first term and (-1, 0, 0) from the second, giving
// (0, 1, 0).
VecPosition Quaternion::operator*(const VecPosition& vec) const {
  const VecPosition u(m_X, m_Y, m_Z);
  const VecPosition uv = u.cross(vec);
  const VecPosition uuv = u.cross(uv);
  return vec + uv * (2.0 * m_W) + uuv * 2.0;
}

void Quaternion::fromMatrix3(const Matrix3& mRot) {
  const double trace = mRot[0][0] + mRot[1][1] + mRot[2][2];
  // For a rotation matrix trace + 1 is 4 * w * w, so a positive trace means |w| is above 0.5 and
  // the division below is well conditioned. The identity has trace 3, giving r = 2 and m_W = 1.
  if (trace > 0.0) {
    double r = std::sqrt(trace + 1.0);
    m_W = r / 2.0;
    r = 0.5 / r;
    m_X = (mRot[2][1] - mRot[1][2]) * r;
    m_Y = (mRot[0][2] - mRot[2][0]) * r;
    m_Z = (mRot[1][0] - mRot[0][1]) * r;
  } else {
    // The cyclic successor keeps i, j, k in right-handed order, on which the sign of m_W below
    // depends.
    static const int next[3] = {1, 2, 0};
    int i = 0;
    // Picking the largest diagonal element avoids dividing by a small root. A half turn about x
    // has the diagonal 1, -1, -1, so i = 0, r = 2, m_X = 1 and m_W = 0.
    if (mRot[1][1] > mRot[0][0])
      i = 1;
    if (mRot[2][2] > mRot[i][i])
      i = 2;
    const int j = next[i];
    const int k = next[j];
    // With the largest diagonal element chosen the root's argument is at least 1.
    double r = std::sqrt(mRot[i][i] - mRot[j][j] - mRot[k][k] + 1.0);
    double* vector[3] = {&m_X, &m_Y, &m_Z};
    *vector[i] = r / 2.0;
    r = 0.5 / r;
    m_W = (mRot[k][j] - mRot[j][k]) * r;
    *vector[j] = (mRot[j][i] + mRot[i][j]) * r;
    *vector[k] = (mRot[k][i] + mRot[i][k]) * r;
  }
  // Removes the length error caused by a matrix that is not quite orthonormal.
  normalize();
}

// Every term is a product of two components, so q and -q give the same matrix. The zero quaternion
// gives the identity.
Matrix3 Quaternion::toMatrix3() const {
  const double xx = m_X * m_X, yy = m_Y * m_Y, zz = m_Z * m_Z;
  const double xy = m_X * m_Y, xz = m_X * m_Z, yz = m_Y * m_Z;
  const double wx = m_W * m_X, wy = m_W * m_Y, wz = m_W * m_Z;
  return Matrix3(1.0 - 2.0 * (yy + zz), 2.0 * (xy - wz), 2.0 * (xz + wy), 2.0 * (xy + wz),
                 1.0 - 2.0 * (xx + zz), 2.0 * (yz - wx), 2.0 * (xz - wy), 2.0 * (yz + wx),
                 1.0 - 2.0 * (xx + yy));
}

void Quaternion::fromAngleAxis(const AngDeg& dAng, const VecPosition& vecAxis) {
  VecPosition axis(vecAxis);
  // An axis this short has no dependable direction, so the angle is ignored.
  if (axis.getMagnitude() <= Epsilon) {
    *this = identity;
    return;
  }
  axis.normalize();
  // The quaternion acts on a vector from both sides, hence half the angle: 90 degrees about z
  // gives 0.7071 for both m_W and m_Z.
  const AngDeg half = dAng / 2.0;
  const double s = sinDeg(half);
  *this = Quaternion(cosDeg(half), axis.getX() * s, axis.getY() * s, axis.getZ() * s);
}

void Quaternion::toAngleAxis(AngDeg& dAng, VecPosition& vecAxis) const {
  const double s = m_X * m_X + m_Y * m_Y + m_Z * m_Z;
  if (s > 0.0) {
    // Expects unit length. A negative m_W gives an angle above 180 degrees, and the axis is not
    // flipped to shorten it.
    dAng = 2.0 * acosDeg(m_W);
    vecAxis = VecPosition(m_X, m_Y, m_Z) / std::sqrt(s);
  } else {
    dAng = 0.0;
    vecAxis = VecPosition(1.0, 0.0, 0.0);
  }
}

// Reads three elements, which should be perpendicular unit vectors forming a right-handed set.
void Quaternion::fromAxes(const VecPosition* axes) {
  Matrix3 mat;
  mat.fromAxes(axes[0], axes[1], axes[2]);
  fromMatrix3(mat);
}

void Quaternion::toAxes(VecPosition* axes) const {
  const Matrix3 mat = toMatrix3();
  for (int i = 0; i < 3; ++i)
    axes[i] = mat.getColoumn(i).normalize();
}

// The closed form of the product of the y, z and x half-angle quaternions, in that order, so a
// vector is turned about x first, then z, then y. toEulerAngles undoes this same order.
void Quaternion::fromEulerAngles(const VecPosition& ang) {
  const double c1 = cosDeg(ang.getY() / 2.0), s1 = sinDeg(ang.getY() / 2.0);
  const double c2 = cosDeg(ang.getZ() / 2.0), s2 = sinDeg(ang.getZ() / 2.0);
  const double c3 = cosDeg(ang.getX() / 2.0), s3 = sinDeg(ang.getX() / 2.0);
  m_W = c1 * c2 * c3 - s1 * s2 * s3;
  m_X = c1 * c2 * s3 + s1 * s2 * c3;
  m_Y = s1 * c2 * c3 + c1 * s2 * s3;
  m_Z = c1 * s2 * c3 - s1 * c2 * s3;
}

VecPosition Quaternion::toEulerAngles() const {
  const double sw = m_W * m_W, sx = m_X * m_X, sy = m_Y * m_Y, sz = m_Z * m_Z;
  // The squared length; dividing by it below lets quaternions of other lengths work too.
  const double unit = sx + sy + sz + sw;
  // The zero quaternion has no orientation; without this the ratio below would be 0/0.
  if (unit == 0.0)
    return VecPosition(0.0, 0.0, 0.0);
  const double test = m_X * m_Y + m_Z * m_W;
  // Near z = 90, from about 86.4 degrees, x and y turn about almost the same axis and just their
  // sum can be recovered. It is all given to y, with x set to 0; near -90 the same is done with
  // their difference.
  if (test > 0.499 * unit)
    return VecPosition(0.0, 2.0 * atan2Deg(m_X, m_W), 90.0);
  if (test < -0.499 * unit)
    return VecPosition(0.0, -2.0 * atan2Deg(m_X, m_W), -90.0);
  return VecPosition(atan2Deg(2.0 * m_X * m_W - 2.0 * m_Y * m_Z, -sx + sy - sz + sw),
                     atan2Deg(2.0 * m_Y * m_W - 2.0 * m_X * m_Z, sx - sy - sz + sw),
                     asinDeg(2.0 * test / unit));
}

// The three axis getters return the columns of toMatrix3 without building the matrix, and so need
// unit length as well.
VecPosition Quaternion::getXAxis() const {
  return VecPosition(1.0 - 2.0 * (m_Y * m_Y + m_Z * m_Z), 2.0 * (m_X * m_Y + m_W * m_Z),
                     2.0 * (m_X * m_Z - m_W * m_Y));
}

VecPosition Quaternion::getYAxis() const {
  return VecPosition(2.0 * (m_X * m_Y - m_W * m_Z), 1.0 - 2.0 * (m_X * m_X + m_Z * m_Z),
                     2.0 * (m_Y * m_Z + m_W * m_X));
}

VecPosition Quaternion::getZAxis() const {
  return VecPosition(2.0 * (m_X * m_Z + m_W * m_Y), 2.0 * (m_Y * m_Z - m_W * m_X),
                     1.0 - 2.0 * (m_X * m_X + m_Y * m_Y));
}

// Both forms agree for unit length; the second has no constant 1 and is therefore independent of
// the length.
AngDeg Quaternion::getRoll(bool reprojectAxis) const {
  if (reprojectAxis)
    return atan2Deg(2.0 * m_X * m_Y + 2.0 * m_W * m_Z, 1.0 - 2.0 * (m_Y * m_Y + m_Z * m_Z));
  return atan2Deg(2.0 * (m_X * m_Y + m_W * m_Z), m_W * m_W + m_X * m_X - m_Y * m_Y - m_Z * m_Z);
}

AngDeg Quaternion::getPitch(bool reprojectAxis) const {
  if (reprojectAxis)
    return atan2Deg(2.0 * m_Y * m_Z + 2.0 * m_W * m_X, 1.0 - 2.0 * (m_X * m_X + m_Z * m_Z));
  // Unlike the reprojected form, this uses the z component of the z axis. Together with the other
  // two plain forms it splits the rotation into pitch about x, then yaw about y, then roll about
  // z.
  return atan2Deg(2.0 * (m_Y * m_Z + m_W * m_X), m_W * m_W - m_X * m_X - m_Y * m_Y + m_Z * m_Z);
}

AngDeg Quaternion::getYaw(bool reprojectAxis) const {
  if (reprojectAxis)
    return atan2Deg(2.0 * m_X * m_Z + 2.0 * m_W * m_Y, 1.0 - 2.0 * (m_X * m_X + m_Y * m_Y));
  // The arcsine limits this form to -90 to 90 degrees, while the reprojected one covers the full
  // circle.
  return asinDeg(-2.0 * (m_X * m_Z - m_W * m_Y));
}

double Quaternion::dot(const Quaternion& q) const {
  return m_W * q.m_W + m_X * q.m_X + m_Y * q.m_Y + m_Z * q.m_Z;
}

// This is the squared length: components 2, 0, 0, 0 give 4.
double Quaternion::norm() const { return dot(*this); }

// Returns the squared length from before the scaling. Zero is left alone, since it has no
// direction to keep.
double Quaternion::normalize() {
  const double n = norm();
  if (n == 1.0 || n == 0.0)
    return n;
  *this = *this * (1.0 / std::sqrt(n));
  return n;
}

// Normalizes a copy first, so for other lengths the result differs from a plain sign change of the
// vector part.
Quaternion Quaternion::getConjugate() const {
  Quaternion unit(*this);
  unit.normalize();
  return Quaternion(unit.m_W, -unit.m_X, -unit.m_Y, -unit.m_Z);
}

Quaternion Quaternion::getInverse() const {
  const double n = norm();
  // The negated test also sends a NaN norm to zero. Dividing by the squared length makes the
  // product with the original 1: for 2, 0, 0, 0 the inverse is 0.5, 0, 0, 0.
  if (!(n > 0.0))
    return zero;
  return Quaternion(m_W / n, -m_X / n, -m_Y / n, -m_Z / n);
}

std::string Quaternion::str() const {
  std::ostringstream os;
  os << std::fixed << std::setprecision(2) << "(" << m_W << " " << m_X << " " << m_Y << " " << m_Z
     << ")";
  return os.str();
}

} // namespace Vorn
