#ifndef VORN_QUATERNION_H
#define VORN_QUATERNION_H

#include "Matrix3.h"
#include "Units.h"
#include "VecPosition.h"

#include <string>

namespace Vorn {

class Matrix4;

// An orientation (w, x, y, z) with scalar part w; a rotation by angle a about the unit axis n is
// (cos(a/2), n sin(a/2)). A plain value type without heap storage. Angles are degrees.
class Quaternion {
public:
  constexpr Quaternion() : m_W(1.0), m_X(0.0), m_Y(0.0), m_Z(0.0) {}
  constexpr Quaternion(double w, double x, double y, double z) : m_W(w), m_X(x), m_Y(y), m_Z(z) {}
  explicit Quaternion(const Matrix3& mat);
  explicit Quaternion(const Matrix4& mat);
  Quaternion(const AngDeg& ang, const VecPosition& ax);
  // The pure quaternion (0, x, y, z).
  explicit constexpr Quaternion(const VecPosition& pos)
      : m_W(0.0), m_X(pos.getX()), m_Y(pos.getY()), m_Z(pos.getZ()) {}

  static const Quaternion zero;
  static const Quaternion identity;

  Quaternion operator+(const Quaternion& q) const;
  Quaternion operator-(const Quaternion& q) const;
  Quaternion operator-() const;
  Quaternion operator*(const double& d) const;
  // Hamilton product.
  Quaternion operator*(const Quaternion& q) const;
  Quaternion operator/(const Quaternion& q) const;
  Quaternion& operator+=(const Quaternion& q);
  Quaternion& operator-=(const Quaternion& q);
  Quaternion& operator*=(const Quaternion& q);
  Quaternion& operator/=(const Quaternion& q);
  Quaternion& operator=(const VecPosition& pos);
  bool operator==(const Quaternion& q) const;
  bool operator!=(const Quaternion& q) const;

  // 0 to 3 select w, x, y, z; a bad index writes a message and yields 0.
  double operator[](const int& index) const;
  double& operator[](const int& index);

  // Rotates vec; a unit quaternion is expected and not normalised first.
  VecPosition operator*(const VecPosition& vec) const;

  void fromMatrix3(const Matrix3& mRot);
  Matrix3 toMatrix3() const;
  // A zero axis means no rotation and gives the identity.
  void fromAngleAxis(const AngDeg& dAng, const VecPosition& vecAxis);
  void toAngleAxis(AngDeg& dAng, VecPosition& vecAxis) const;
  void fromAxes(const VecPosition* axes);
  void toAxes(VecPosition* axes) const;
  // ang.x, ang.y and ang.z are the angles about the x, y and z axes; the rotation is
  // qy(ang.y) * qz(ang.z) * qx(ang.x).
  void fromEulerAngles(const VecPosition& ang);
  VecPosition toEulerAngles() const;

  VecPosition getXAxis() const;
  VecPosition getYAxis() const;
  VecPosition getZAxis() const;

  AngDeg getRoll(bool reprojectAxis = true) const;
  AngDeg getPitch(bool reprojectAxis = true) const;
  AngDeg getYaw(bool reprojectAxis = true) const;

  double dot(const Quaternion& q) const;
  // The squared length.
  double norm() const;
  // Scales to unit length and returns the squared length it had; the zero quaternion stays.
  double normalize();
  Quaternion getConjugate() const;
  // The zero quaternion, which has no inverse, gives zero.
  Quaternion getInverse() const;

  std::string str() const;

private:
  double m_W;
  double m_X;
  double m_Y;
  double m_Z;
};

} // namespace Vorn

#endif
