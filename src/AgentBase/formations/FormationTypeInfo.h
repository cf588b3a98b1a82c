#ifndef FORMATION_TYPE_INFO_H
#define FORMATION_TYPE_INFO_H

#include "formations/PlayerTypeInfo.h"
#include "math/VecPosition.h"
#include "soccer/SoccerEnums.h"

#include <array>
#include <ostream>

// One formation: every player's home position and role, and the formation's role table.
// Player indices run 0 ... 10 (shirt number - 1), role indices 0 ... 8; an index outside
// those ranges changes nothing and reads as unknown.
class FormationTypeInfo {
public:
  static constexpr int PLAYERS = 11;

  FormationTypeInfo();

  bool setFormationType(FormationT type);
  FormationT getFormationType() const { return formationType; }

  bool setPosHome(Vorn::VecPosition pos, int atIndex);
  bool setXPosHome(double x, int atIndex);
  bool setYPosHome(double y, int atIndex);
  Vorn::VecPosition getPosHome(int atIndex) const;

  bool setPlayerType(PlayerT type, int atIndex);
  PlayerT getPlayerType(int atIndex) const;

  bool setPlayerTypeInfo(PlayerTypeInfo info, int atIndex);
  PlayerTypeInfo* getPlayerTypeInfo(int atIndex);
  PlayerTypeInfo* getPlayerTypeInfoOfPlayer(int iPlayerInFormation);

  void show(std::ostream& os) const;

  static bool isPlayerIndex(int iIndex) { return iIndex >= 0 && iIndex < PLAYERS; }
  static bool isRoleIndex(int iIndex) { return iIndex >= 0 && iIndex < MAX_PLAYER_TYPES; }

private:
  FormationT formationType;
  std::array<Vorn::VecPosition, PLAYERS> posHome;
  std::array<PlayerT, PLAYERS> playerType;
  std::array<PlayerTypeInfo, MAX_PLAYER_TYPES> playerTypeInfo;
};

#endif
