/*
 * Stores number, orientation and side as given; the quaternion is not normalised here.
 */
#include "world/PlayerObject.h"

bool PlayerObject::setNumber(int newNum) {
  m_Number = newNum;
  return true;
}

bool PlayerObject::setOrientation(const Vorn::Quaternion& q) {
  m_Orientation = q;
  return true;
}

bool PlayerObject::setTeamSide(SideT newSide) {
  m_TeamSide = newSide;
  return true;
}
