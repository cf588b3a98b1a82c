#ifndef VORN_MATRIX3_H
#define VORN_MATRIX3_H

#include "Units.h"
#include "VecPosition.h"

#include <ostream>
#include <string>

namespace Vorn {

class Matrix4;
class Quaternion;

// A 3x3 matrix of doubles stored row by row; vectors are columns, so M * v rotates v when M is
// a rotation. A plain value type without heap storage. The Euler-angle operations use radians,
// the axis-angle ones degrees.
class Matrix3 {
public:
  constexpr Matrix3() : m_Elements{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}} {}
  constexpr Matrix3(double d11, double d12, double d13, double d21, double d22, double d23,
                    double d31, double d32, double d33)
      : m_Elements{{d11, d12, d13}, {d21, d22, d23}, {d31, d32, d33}} {}
  explicit Matrix3(const double elements[3][3]);
  explicit Matrix3(const Matrix4& mat);
  explicit Matrix3(const Quaternion& q);

  static const Matrix3 zero;
  static const Matrix3 identity;

  double getDeterminant() const;
  // Writes a message when the determinant is (nearly) zero; an exactly singular matrix, whose
  // inverse does not exist, gives the zero matrix instead of infinities.
  Matrix3 getInverseMatrix() const;
  Matrix3 getTranspose() const;
  // Gram-Schmidt on the columns; a column that collapses is replaced so the result stays
  // orthonormal.
  void orthoNormalize();

  VecPosition getColoumn(const int& iIndex) const;
  void setColoumn(const int& iIndex, const VecPosition& col);
  void fromAxes(const VecPosition& xAxis, const VecPosition& yAxis, const VecPosition& zAxis);

  // R = R_A(yaw) * R_B(pitch) * R_C(roll) for the order ABC of the name; radians. The to-forms
  // return false at the poles, where roll is set to 0 and yaw alone reproduces the matrix.
  bool toEulerAnglesXYZ(AngRad& yaw, AngRad& pitch, AngRad& roll) const;
  bool toEulerAnglesXZY(AngRad& yaw, AngRad& pitch, AngRad& roll) const;
  bool toEulerAnglesYXZ(AngRad& yaw, AngRad& pitch, AngRad& roll) const;
  bool toEulerAnglesYZX(AngRad& yaw, AngRad& pitch, AngRad& roll) const;
  bool toEulerAnglesZXY(AngRad& yaw, AngRad& pitch, AngRad& roll) const;
  bool toEulerAnglesZYX(AngRad& yaw, AngRad& pitch, AngRad& roll) const;
  void fromEulerAnglesXYZ(const AngRad& yaw, const AngRad& pitch, const AngRad& roll);
  void fromEulerAnglesXZY(const AngRad& yaw, const AngRad& pitch, const AngRad& roll);
  void fromEulerAnglesYXZ(const AngRad& yaw, const AngRad& pitch, const AngRad& roll);
  void fromEulerAnglesYZX(const AngRad& yaw, const AngRad& pitch, const AngRad& roll);
  void fromEulerAnglesZXY(const AngRad& yaw, const AngRad& pitch, const AngRad& roll);
  void fromEulerAnglesZYX(const AngRad& yaw, const AngRad& pitch, const AngRad& roll);

  // Degrees. The axis is used as given (unit length expected); a zero axis gives the identity.
  void toAxisAngle(VecPosition& axis, AngDeg& angle) const;
  void fromAxisAngle(const VecPosition& axis, const AngDeg& angle);

  Matrix3& operator=(const double& d);
  Matrix3 operator+(const Matrix3& mat) const;
  Matrix3 operator-(const Matrix3& mat) const;
  Matrix3 operator*(const Matrix3& mat) const;
  Matrix3 operator/(const Matrix3& mat) const;
  Matrix3 operator+(const double& d) const;
  Matrix3 operator-(const double& d) const;
  Matrix3 operator*(const double& d) const;
  // Division by the number 0 writes a message and gives the zero matrix.
  Matrix3 operator/(const double& d) const;
  Matrix3& operator+=(const Matrix3& mat);
  Matrix3& operator-=(const Matrix3& mat);
  Matrix3& operator*=(const Matrix3& mat);
  Matrix3& operator/=(const Matrix3& mat);
  Matrix3& operator+=(const double& d);
  Matrix3& operator-=(const double& d);
  Matrix3& operator*=(const double& d);
  Matrix3& operator/=(const double& d);
  bool operator==(const Matrix3& mat) const;
  bool operator!=(const Matrix3& mat) const;

  // Row access, m[r][c]. A bad row index writes a message and yields a spare row of -1000s.
  double* operator[](const int& iIndex);
  const double* operator[](const int& iIndex) const;

  VecPosition operator*(const VecPosition& point) const;

  std::string str() const;

  static Matrix3 createFrom3Points(VecPosition pos1, VecPosition pos2, VecPosition pos3);

private:
  void clearMatrix();
  void fromThreeRotations(const Matrix3& first, const Matrix3& second, const Matrix3& third);

  double m_Elements[3][3];
};

// The row vector point^T times mat.
VecPosition operator*(const VecPosition& point, const Matrix3& mat);
std::ostream& operator<<(std::ostream& os, const Matrix3& mat);

} // namespace Vorn

#endif
