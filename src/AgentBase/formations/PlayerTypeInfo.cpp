/*
 * Stores one role's parameters as given, with no check of range or order, so a minimum above the
 * maximum is accepted and every setter returns true. Both constructors end up in setValues, which
 * writes all the fields.
 */
#include "formations/PlayerTypeInfo.h"

#include "math/Units.h"

// A new role is PT_ILLEGAL with unknown numbers, so it is of no use for positioning until real
// values are set.
PlayerTypeInfo::PlayerTypeInfo()
    : PlayerTypeInfo(PT_ILLEGAL, Vorn::UnknownDoubleValue, Vorn::UnknownDoubleValue,
                     Vorn::UnknownDoubleValue, Vorn::UnknownDoubleValue, false) {}

PlayerTypeInfo::PlayerTypeInfo(PlayerT type, double attrX, double attrY, double minX, double maxX,
                               bool behindBall) {
  setValues(type, attrX, attrY, minX, maxX, behindBall);
}

bool PlayerTypeInfo::setValues(PlayerT type, double attrX, double attrY, double minX, double maxX,
                               bool behindBall) {
  playerType = type;
  dAttrX = attrX;
  dAttrY = attrY;
  dMinX = minX;
  dMaxX = maxX;
  bBehindBall = behindBall;
  return true;
}

bool PlayerTypeInfo::setPlayerType(PlayerT type) {
  playerType = type;
  return true;
}

bool PlayerTypeInfo::setAttrX(double d) {
  dAttrX = d;
  return true;
}

bool PlayerTypeInfo::setAttrY(double d) {
  dAttrY = d;
  return true;
}

bool PlayerTypeInfo::setMinX(double d) {
  dMinX = d;
  return true;
}

bool PlayerTypeInfo::setMaxX(double d) {
  dMaxX = d;
  return true;
}

bool PlayerTypeInfo::setBehindBall(bool b) {
  bBehindBall = b;
  return true;
}

void PlayerTypeInfo::show(std::ostream& os) const {
  // Prints the flag as 1 or 0 and ends the line itself.
  os << "(" << playerType << ", " << dAttrX << ", " << dAttrY << ", " << dMinX << ", " << dMaxX
     << ", " << (bBehindBall ? 1 : 0) << ")" << std::endl;
}
