/*
 * Does the arithmetic, measuring, rotating and comparing of 3D vectors. The arithmetic operators
 * build new vectors, and the compound forms are written in terms of them. In contrast,
 * setMagnitude, normalize, rotate, globalToRelative and relativeToGlobal change the object itself
 * and return a copy of the result, so use a copy where the original is still needed. Rotation goes
 * through polar coordinates: the vector is taken apart into length, direction and elevation and
 * then rebuilt.
 */
#include "VecPosition.h"

#include "MathHelpers.h"

#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace Vorn {

void VecPosition::setVecPosition(double dX, double dY, double dZ, CoordSystemT cs) {
  if (cs == POLAR) {
    *this = getVecPositionFromPolar(dX, dY, dZ);
    return;
  }
  m_x = dX;
  m_y = dY;
  m_z = dZ;
}

VecPosition VecPosition::getVecPositionFromPolar(double dMag, AngDeg theta, AngDeg phi) {
  // Sine and cosine of one angle side by side: the compiler makes one call of the pair.
  const AngRad dTheta = Deg2Rad(theta), dPhi = Deg2Rad(phi);
  // The elevation shortens the horizontal part: length 2, theta 90 and phi 30 give about 1.73 on
  // the plane, hence (0, 1.73, 1) up to rounding.
  const double dHorizontal = dMag * std::cos(dPhi);
  return VecPosition(dHorizontal * std::cos(dTheta), dHorizontal * std::sin(dTheta),
                     dMag * std::sin(dPhi));
}

double& VecPosition::operator[](const int& iIndex) {
  // A write through a bad index lands here and so changes no vector.
  static double dSpare;
  switch (iIndex) {
  case 0:
    return m_x;
  case 1:
    return m_y;
  case 2:
    return m_z;
  default:
    std::cerr << "(VecPosition::operator []) Index out of range: " << iIndex << "\n";
    // Set anew on each bad access, so that a value written through an earlier bad index is not
    // read back.
    dSpare = UnknownDoubleValue;
    return dSpare;
  }
}

double VecPosition::operator[](const int& iIndex) const {
  // Casting const away is harmless here because the element is only read; sharing the other form
  // keeps the message and the fallback value the same.
  return const_cast<VecPosition&>(*this)[iIndex];
}

VecPosition VecPosition::operator-() const { return VecPosition(-m_x, -m_y, -m_z); }

VecPosition VecPosition::operator+(const VecPosition& p) const {
  return VecPosition(m_x + p.m_x, m_y + p.m_y, m_z + p.m_z);
}

VecPosition VecPosition::operator-(const VecPosition& p) const {
  return VecPosition(m_x - p.m_x, m_y - p.m_y, m_z - p.m_z);
}

// Component by component, neither the dot nor the cross product: (1, 2, 3) * (4, 5, 6) is (4, 10,
// 18).
VecPosition VecPosition::operator*(const VecPosition& p) const {
  return VecPosition(m_x * p.m_x, m_y * p.m_y, m_z * p.m_z);
}

VecPosition VecPosition::operator/(const VecPosition& p) const {
  return VecPosition(m_x / p.m_x, m_y / p.m_y, m_z / p.m_z);
}

VecPosition VecPosition::operator+(const double& d) const {
  return VecPosition(m_x + d, m_y + d, m_z + d);
}

VecPosition VecPosition::operator-(const double& d) const {
  return VecPosition(m_x - d, m_y - d, m_z - d);
}

VecPosition VecPosition::operator*(const double& d) const {
  return VecPosition(m_x * d, m_y * d, m_z * d);
}

// Multiplies by the reciprocal, so the last bit can differ from dividing each component.
VecPosition VecPosition::operator/(const double& d) const { return *this * (1.0 / d); }

void VecPosition::operator+=(const VecPosition& p) { *this = *this + p; }

void VecPosition::operator-=(const VecPosition& p) { *this = *this - p; }

void VecPosition::operator*=(const VecPosition& p) { *this = *this * p; }

void VecPosition::operator/=(const VecPosition& p) { *this = *this / p; }

void VecPosition::operator+=(const double& d) { *this = *this + d; }

void VecPosition::operator-=(const double& d) { *this = *this - d; }

void VecPosition::operator*=(const double& d) { *this = *this * d; }

void VecPosition::operator/=(const double& d) { *this = *this / d; }

void VecPosition::operator=(const double& d) { m_x = m_y = m_z = d; }

// Exact comparison without a tolerance; a vector holding a NaN is not even equal to itself.
bool VecPosition::operator==(const VecPosition& p) const {
  return m_x == p.m_x && m_y == p.m_y && m_z == p.m_z;
}

bool VecPosition::operator!=(const VecPosition& p) const { return !(*this == p); }

// True only if all three components equal d, so comparing with 0.0 tests for the zero vector.
bool VecPosition::operator==(const double& d) const { return m_x == d && m_y == d && m_z == d; }

bool VecPosition::operator!=(const double& d) const { return !(*this == d); }

double VecPosition::getMagnitude() const { return std::sqrt(m_x * m_x + m_y * m_y + m_z * m_z); }

double VecPosition::getDistanceTo(const VecPosition& p) const { return (*this - p).getMagnitude(); }

double VecPosition::getDistanceOnPlane(const VecPosition& p) const {
  return VecPosition(m_x - p.m_x, m_y - p.m_y, 0.0).getMagnitude();
}

// A vector no longer than Epsilon has no usable direction and stays as it is, which also avoids
// dividing by zero. A negative d turns the vector round.
VecPosition VecPosition::setMagnitude(double d) {
  double dMag = getMagnitude();
  if (dMag > Epsilon)
    *this *= d / dMag;
  return *this;
}

VecPosition VecPosition::normalize() { return setMagnitude(1.0); }

AngDeg VecPosition::getDirection() const { return atan2Deg(m_y, m_x); }

AngDeg VecPosition::getTheta() const { return atan2Deg(m_y, m_x); }

AngDeg VecPosition::getDirectionFrom(const VecPosition& p) const {
  return atan2Deg(m_y - p.m_y, m_x - p.m_x);
}

// The elevation is measured against the length of the horizontal part, which is never negative, so
// the result stays within -90 to 90 degrees.
AngDeg VecPosition::getPhi() const { return atan2Deg(m_z, std::sqrt(m_x * m_x + m_y * m_y)); }

double VecPosition::dot(const VecPosition& vec) const {
  return m_x * vec.m_x + m_y * vec.m_y + m_z * vec.m_z;
}

VecPosition VecPosition::cross(const VecPosition& vec) const {
  return VecPosition(m_y * vec.m_z - m_z * vec.m_y, m_z * vec.m_x - m_x * vec.m_z,
                     m_x * vec.m_y - m_y * vec.m_x);
}

// Opposite directions do not count as parallel: (1, 0, 0) and (-2, 0, 0) give false. The zero
// vector is parallel to nothing. Copies are normalised because normalize changes its object.
bool VecPosition::isParallelTo(const VecPosition& vec) const {
  if (*this == 0.0 || vec == 0.0)
    return false;
  VecPosition mine(*this);
  VecPosition other(vec);
  return mine.normalize() == other.normalize();
}

// Turns about the z axis; length and elevation are kept, and so is the height up to rounding. The
// summed angle needs no normalising, as it only goes into sine and cosine.
VecPosition VecPosition::rotate(AngDeg angle) {
  setVecPosition(getMagnitude(), getDirection() + angle, getPhi(), POLAR);
  return *this;
}

// The shift must come before the turn, since the rotation is about (0, 0). With origin (3, 2) and
// ang 90, the point (3, 4) becomes (0, 2) and then (2, 0).
VecPosition VecPosition::globalToRelative(VecPosition origin, AngDeg ang) {
  *this -= origin;
  return rotate(-ang);
}

// Undoes globalToRelative by taking the inverse steps in reverse order: (2, 0) turns to (0, 2) and
// shifts back to (3, 4).
VecPosition VecPosition::relativeToGlobal(VecPosition origin, AngDeg ang) {
  rotate(ang);
  *this += origin;
  return *this;
}

// Fraction 0 gives this point and 1 gives p; values outside that range extrapolate beyond the
// ends. From (0, 0) to (10, 4), 0.25 gives (2.5, 1).
VecPosition VecPosition::getVecPositionOnLineFraction(const VecPosition& p, double dFrac) const {
  return *this * (1.0 - dFrac) + p * dFrac;
}

// Front means larger x, and equal values are neither in front nor behind.
bool VecPosition::isInFrontOf(const VecPosition& p) const { return m_x > p.m_x; }

bool VecPosition::isInFrontOf(const double& d) const { return m_x > d; }

bool VecPosition::isBehindOf(const VecPosition& p) const { return m_x < p.m_x; }

bool VecPosition::isBehindOf(const double& d) const { return m_x < d; }

// Left means smaller y, the convention that Rect follows for its left-top corner.
bool VecPosition::isLeftOf(const VecPosition& p) const { return m_y < p.m_y; }

bool VecPosition::isLeftOf(const double& d) const { return m_y < d; }

bool VecPosition::isRightOf(const VecPosition& p) const { return m_y > p.m_y; }

bool VecPosition::isRightOf(const double& d) const { return m_y > d; }

bool VecPosition::isUpOf(const VecPosition& p) const { return m_z > p.m_z; }

bool VecPosition::isUpOf(const double& d) const { return m_z > d; }

bool VecPosition::isDownOf(const VecPosition& p) const { return m_z < p.m_z; }

bool VecPosition::isDownOf(const double& d) const { return m_z < d; }

// Both bounds are exclusive and the lower one must come first; swapped bounds match nothing. The y
// and z variants work the same way.
bool VecPosition::isBetweenX(const VecPosition& p1, const VecPosition& p2) const {
  return isInFrontOf(p1) && isBehindOf(p2);
}

bool VecPosition::isBetweenX(const double& d1, const double& d2) const {
  return isInFrontOf(d1) && isBehindOf(d2);
}

bool VecPosition::isBetweenY(const VecPosition& p1, const VecPosition& p2) const {
  return isRightOf(p1) && isLeftOf(p2);
}

bool VecPosition::isBetweenY(const double& d1, const double& d2) const {
  return isRightOf(d1) && isLeftOf(d2);
}

bool VecPosition::isBetweenZ(const VecPosition& p1, const VecPosition& p2) const {
  return isUpOf(p1) && isDownOf(p2);
}

bool VecPosition::isBetweenZ(const double& d1, const double& d2) const {
  return isUpOf(d1) && isDownOf(d2);
}

AngDeg VecPosition::normalizeAngle(AngDeg angle) {
  if (angle >= -180.0 && angle <= 180.0)
    return angle;
  // Whole turns come off at once (fmod is exact), so huge angles cost no loop; infinities
  // give NaN, and NaN fails both tests above and comes back as NaN.
  AngDeg dRest = std::fmod(angle, 360.0);
  // The remainder lies strictly between -360 and 360, so one turn is enough: 270 becomes -90,
  // while 540 leaves 180 and stays.
  if (dRest > 180.0)
    dRest -= 360.0;
  else if (dRest < -180.0)
    dRest += 360.0;
  // A whole number of turns leaves -0 for negative angles; stepping by turns gives +0.
  return dRest == 0.0 ? 0.0 : dRest;
}

AngDeg VecPosition::normalizeAngleTo360(AngDeg ang) {
  // Once the angle is within [-180, 180], a single added turn makes it non-negative: -90 becomes
  // 270.
  ang = normalizeAngle(ang);
  if (ang < 0.0)
    ang += 360.0;
  // A tiny negative angle plus a turn rounds to 360 itself, which lies outside the range.
  return ang >= 360.0 ? 0.0 : ang;
}

std::string VecPosition::str(CoordSystemT cs) const {
  std::ostringstream os;
  os << std::fixed << std::setprecision(2);
  if (cs == POLAR)
    os << "spheric(" << getMagnitude() << " " << getTheta() << " " << getPhi() << ")";
  else
    os << "(" << m_x << " " << m_y << " " << m_z << ")";
  return os.str();
}

void VecPosition::show(CoordSystemT cs) const {
  if (cs == POLAR)
    std::cout << "(R:" << getMagnitude() << ", theta:" << getTheta() << ", phi:" << getPhi() << ")";
  else
    std::cout << *this << "\n";
}

// Takes number formatting from the stream, whereas str fixes two decimals.
std::ostream& operator<<(std::ostream& os, VecPosition v) {
  return os << "(" << v.getX() << ", " << v.getY() << ", " << v.getZ() << ")";
}

} // namespace Vorn
