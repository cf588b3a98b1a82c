/*
 * Stores one formation as three arrays: home positions and roles by player, and role settings by
 * role. A player's settings are found in two steps, from player index to role and from role to its
 * entry, so players with the same role share one entry. The index checks guard the arrays in every
 * accessor that takes an index.
 */
#include "formations/FormationTypeInfo.h"

#include <cstdio>

FormationTypeInfo::FormationTypeInfo() : formationType(FT_ILLEGAL) { playerType.fill(PT_ILLEGAL); }

bool FormationTypeInfo::setFormationType(FormationT type) {
  formationType = type;
  return true;
}

bool FormationTypeInfo::setPosHome(Vorn::VecPosition pos, int atIndex) {
  if (!isPlayerIndex(atIndex))
    return false;
  posHome[atIndex] = pos;
  return true;
}

bool FormationTypeInfo::setXPosHome(double x, int atIndex) {
  // The index test must come first: && then skips the array access for a bad index.
  return isPlayerIndex(atIndex) && posHome[atIndex].setX(x);
}

bool FormationTypeInfo::setYPosHome(double y, int atIndex) {
  return isPlayerIndex(atIndex) && posHome[atIndex].setY(y);
}

Vorn::VecPosition FormationTypeInfo::getPosHome(int atIndex) const {
  return isPlayerIndex(atIndex) ? posHome[atIndex] : Vorn::UnknownPosition;
}

bool FormationTypeInfo::setPlayerType(PlayerT type, int atIndex) {
  if (!isPlayerIndex(atIndex))
    return false;
  playerType[atIndex] = type;
  return true;
}

PlayerT FormationTypeInfo::getPlayerType(int atIndex) const {
  return isPlayerIndex(atIndex) ? playerType[atIndex] : PT_ILLEGAL;
}

bool FormationTypeInfo::setPlayerTypeInfo(PlayerTypeInfo info, int atIndex) {
  if (!isRoleIndex(atIndex))
    return false;
  playerTypeInfo[atIndex] = info;
  return true;
}

PlayerTypeInfo* FormationTypeInfo::getPlayerTypeInfo(int atIndex) {
  // Points into this formation's own table, so changes made through it change the formation for
  // every player with that role.
  return isRoleIndex(atIndex) ? &playerTypeInfo[atIndex] : nullptr;
}

PlayerTypeInfo* FormationTypeInfo::getPlayerTypeInfoOfPlayer(int iPlayerInFormation) {
  // Player 3 with role 2 gets &playerTypeInfo[2]. A role outside the table gives null, through the
  // check in getPlayerTypeInfo.
  return isPlayerIndex(iPlayerInFormation) ? getPlayerTypeInfo(playerType[iPlayerInFormation])
                                           : nullptr;
}

namespace {
// strFormat must fit the type get returns, %d for int and %f for double; snprintf does not convert
// a mismatch.
template <class Values, class Get>
void showLine(std::ostream& os, const Values& values, const char* strFormat, Get get) {
  char buf[512];
  for (const auto& value : values) {
    std::snprintf(buf, sizeof(buf), strFormat, get(value));
    os << buf;
  }
  os << std::endl;
}
} // namespace

void FormationTypeInfo::show(std::ostream& os) const {
  using Info = PlayerTypeInfo;
  showLine(os, posHome, "%3.2f ", [](const Vorn::VecPosition& p) { return p.getX(); });
  showLine(os, posHome, "%3.2f ", [](const Vorn::VecPosition& p) { return p.getY(); });
  showLine(os, playerType, "%5d ", [](PlayerT t) { return static_cast<int>(t); });
  showLine(os, playerTypeInfo, "%3.2f ", [](const Info& i) { return i.getAttrX(); });
  showLine(os, playerTypeInfo, "%3.2f ", [](const Info& i) { return i.getAttrY(); });
  showLine(os, playerTypeInfo, "%5d ", [](const Info& i) { return i.getBehindBall() ? 1 : 0; });
  showLine(os, playerTypeInfo, "%3.2f ", [](const Info& i) { return i.getMinX(); });
  showLine(os, playerTypeInfo, "%3.2f ", [](const Info& i) { return i.getMaxX(); });
}
