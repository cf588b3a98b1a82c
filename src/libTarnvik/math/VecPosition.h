#ifndef VORN_VEC_POSITION_H
#define VORN_VEC_POSITION_H

#include "Units.h"

#include <ostream>
#include <string>

namespace Vorn {

// How the three numbers given to a VecPosition are meant: (x, y, z), or (r, theta, phi)
// with theta the horizontal direction from +x towards +y and phi the elevation, in degrees.
enum CoordSystemT { CARTESIAN = 0, POLAR = 1 };

// A 3D vector of doubles (z up): positions, directions, velocities and axes alike.
// A plain value type that never allocates; angles are degrees.
class VecPosition {
public:
  constexpr VecPosition() : m_x(0.0), m_y(0.0), m_z(0.0) {}
  // Constant-initialisable in the Cartesian case, so global constants need no start-up code.
  constexpr VecPosition(double x, double y, double z = 0.0, CoordSystemT cs = CARTESIAN)
      : m_x(x), m_y(y), m_z(z) {
    if (cs != CARTESIAN)
      setVecPosition(x, y, z, cs);
  }

  void setVecPosition(double dX, double dY, double dZ, CoordSystemT cs = CARTESIAN);
  static VecPosition getVecPositionFromPolar(double dMag, AngDeg theta, AngDeg phi);

  bool setX(double dX) {
    m_x = dX;
    return true;
  }
  bool setY(double dY) {
    m_y = dY;
    return true;
  }
  bool setZ(double dZ) {
    m_z = dZ;
    return true;
  }
  constexpr double getX() const { return m_x; }
  constexpr double getY() const { return m_y; }
  constexpr double getZ() const { return m_z; }

  // 0, 1, 2 select x, y, z; any other index complains on standard error and yields -1000.
  double& operator[](const int& iIndex);
  double operator[](const int& iIndex) const;

  VecPosition operator-() const;
  VecPosition operator+(const VecPosition& p) const;
  VecPosition operator-(const VecPosition& p) const;
  VecPosition operator*(const VecPosition& p) const;
  VecPosition operator/(const VecPosition& p) const;
  VecPosition operator+(const double& d) const;
  VecPosition operator-(const double& d) const;
  VecPosition operator*(const double& d) const;
  VecPosition operator/(const double& d) const;
  void operator+=(const VecPosition& p);
  void operator-=(const VecPosition& p);
  void operator*=(const VecPosition& p);
  void operator/=(const VecPosition& p);
  void operator+=(const double& d);
  void operator-=(const double& d);
  void operator*=(const double& d);
  void operator/=(const double& d);
  void operator=(const double& d);

  bool operator==(const VecPosition& p) const;
  bool operator!=(const VecPosition& p) const;
  bool operator==(const double& d) const;
  bool operator!=(const double& d) const;

  double getMagnitude() const;
  double getDistanceTo(const VecPosition& p) const;
  double getDistanceOnPlane(const VecPosition& p) const;
  VecPosition setMagnitude(double d);
  VecPosition normalize();

  AngDeg getDirection() const;
  AngDeg getTheta() const;
  AngDeg getDirectionFrom(const VecPosition& p) const;
  AngDeg getPhi() const;

  double dot(const VecPosition& vec) const;
  VecPosition cross(const VecPosition& vec) const;
  bool isParallelTo(const VecPosition& vec) const;

  VecPosition rotate(AngDeg angle);
  VecPosition globalToRelative(VecPosition origin, AngDeg ang);
  VecPosition relativeToGlobal(VecPosition origin, AngDeg ang);
  VecPosition getVecPositionOnLineFraction(const VecPosition& p, double dFrac) const;

  bool isInFrontOf(const VecPosition& p) const;
  bool isInFrontOf(const double& d) const;
  bool isBehindOf(const VecPosition& p) const;
  bool isBehindOf(const double& d) const;
  bool isLeftOf(const VecPosition& p) const;
  bool isLeftOf(const double& d) const;
  bool isRightOf(const VecPosition& p) const;
  bool isRightOf(const double& d) const;
  bool isUpOf(const VecPosition& p) const;
  bool isUpOf(const double& d) const;
  bool isDownOf(const VecPosition& p) const;
  bool isDownOf(const double& d) const;
  bool isBetweenX(const VecPosition& p1, const VecPosition& p2) const;
  bool isBetweenX(const double& d1, const double& d2) const;
  bool isBetweenY(const VecPosition& p1, const VecPosition& p2) const;
  bool isBetweenY(const double& d1, const double& d2) const;
  bool isBetweenZ(const VecPosition& p1, const VecPosition& p2) const;
  bool isBetweenZ(const double& d1, const double& d2) const;

  // Into [-180, 180] by whole turns; 180 and -180 stay. NaN and infinities give NaN.
  static AngDeg normalizeAngle(AngDeg angle);
  // Into [0, 360).
  static AngDeg normalizeAngleTo360(AngDeg ang);

  std::string str(CoordSystemT cs = CARTESIAN) const;
  void show(CoordSystemT cs = CARTESIAN) const;

private:
  double m_x;
  double m_y;
  double m_z;
};

std::ostream& operator<<(std::ostream& os, VecPosition v);

// Stands for a position that is not known.
inline constexpr VecPosition UnknownPosition(UnknownDoubleValue, UnknownDoubleValue,
                                             UnknownDoubleValue);

} // namespace Vorn

#endif
