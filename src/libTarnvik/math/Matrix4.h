#ifndef VORN_MATRIX4_H
#define VORN_MATRIX4_H

#include "Matrix3.h"
#include "Quaternion.h"
#include "VecPosition.h"

#include <ostream>
#include <string>

namespace Vorn {

// A 4x4 matrix of doubles stored row by row, used for homogeneous transforms: rotation and
// scale in the upper-left 3x3 block, translation in the last column. A plain value type.
class Matrix4 {
public:
  constexpr Matrix4()
      : m_Elements{{1.0, 0.0, 0.0, 0.0},
                   {0.0, 1.0, 0.0, 0.0},
                   {0.0, 0.0, 1.0, 0.0},
                   {0.0, 0.0, 0.0, 1.0}} {}
  constexpr Matrix4(double d11, double d12, double d13, double d14, double d21, double d22,
                    double d23, double d24, double d31, double d32, double d33, double d34,
                    double d41, double d42, double d43, double d44)
      : m_Elements{{d11, d12, d13, d14},
                   {d21, d22, d23, d24},
                   {d31, d32, d33, d34},
                   {d41, d42, d43, d44}} {}
  explicit Matrix4(const double elements[4][4]);
  explicit Matrix4(const Matrix3& mat);
  explicit Matrix4(const Quaternion& q);

  static const Matrix4 zero;
  static const Matrix4 identity;

  // The determinant of the upper-left 3x3 block only.
  double getDeterminant() const;
  // The full inverse; a singular matrix writes a message and gives the zero matrix.
  Matrix4 getInverseMatrix() const;
  Matrix4 getTranspose() const;

  bool isAffine() const;
  // The first three rows applied to (x, y, z, 1), without the projective division.
  VecPosition transformAffine(const VecPosition& pos) const;

  void fromMatrix3(const Matrix3& mat);
  Matrix3 toMatrix3() const;
  void fromQuaternion(const Quaternion& q);
  Quaternion toQuaternion() const;

  // Overwrites the upper-left block and keeps the other seven elements.
  Matrix4& operator=(const Matrix3& mat);
  Matrix4& operator=(const double& d);
  Matrix4 operator+(const Matrix4& mat) const;
  Matrix4 operator-(const Matrix4& mat) const;
  Matrix4 operator*(const Matrix4& mat) const;
  Matrix4 operator/(const Matrix4& mat) const;
  Matrix4 operator+(const double& d) const;
  Matrix4 operator-(const double& d) const;
  Matrix4 operator*(const double& d) const;
  // Division by the number 0 writes a message and gives the zero matrix.
  Matrix4 operator/(const double& d) const;
  Matrix4& operator+=(const Matrix4& mat);
  Matrix4& operator-=(const Matrix4& mat);
  Matrix4& operator*=(const Matrix4& mat);
  Matrix4& operator/=(const Matrix4& mat);
  Matrix4& operator+=(const double& d);
  Matrix4& operator-=(const double& d);
  Matrix4& operator*=(const double& d);
  Matrix4& operator/=(const double& d);
  bool operator==(const Matrix4& mat) const;
  bool operator!=(const Matrix4& mat) const;

  // Row access, m[r][c]. A bad row index writes a message and yields a spare row of -1000s.
  double* operator[](const int& iIndex);
  const double* operator[](const int& iIndex) const;

  // Projective transform of a point. A point sent to infinity (its w is 0) writes a message
  // and gives UnknownPosition.
  VecPosition operator*(const VecPosition& point) const;

  std::string str() const;

  // Scale first, then rotation, then translation.
  static Matrix4 createTransform(const VecPosition& tr, const VecPosition& sc,
                                 const Quaternion& rot);
  // Rotation, then translation: a body's pose, built without the product with a unit scale.
  static Matrix4 createTransform(const VecPosition& tr, const Quaternion& rot);
  static Matrix4 getTranslationMatrix(const VecPosition& tr);
  static Matrix4 getTranslationMatrix(const double& dx, const double& dy, const double& dz);
  static Matrix4 getScaleMatrix(const VecPosition& sc);
  static Matrix4 getScaleMatrix(const double& dx, const double& dy, const double& dz);

  void setTranslation(const VecPosition& tr);
  VecPosition getTranslation() const;
  void setScale(const VecPosition& sc);
  VecPosition getScale() const;

private:
  void clearMatrix();

  double m_Elements[4][4];
};

// The same projective transform as mat * point (no transposition, unlike the 3x3 case).
VecPosition operator*(const VecPosition& point, const Matrix4& mat);
std::ostream& operator<<(std::ostream& os, const Matrix4& mat);

} // namespace Vorn

#endif
