// Formations: the team's formation file and each role's strategic position.
#ifndef FORMATIONS_H
#define FORMATIONS_H

#include "formations/FormationTypeInfo.h"
#include "math/VecPosition.h"
#include "soccer/SoccerEnums.h"

#include <array>
#include <ostream>
#include <string>

// The team's four formations, read from the formation file at start-up, and the agent's
// place in them.
class Formations {
public:
  static Formations* getSingleton();
  static void freeSingleton();
  static bool initSingleton(const std::string& strFile, FormationT initForm, int iNumber);

  bool loadFromFile(const std::string& strFile);

  // Refuses (false) a value that names no formation.
  bool setFormation(FormationT formation);
  FormationT getFormation() const { return curFormation; }
  bool setPlayerInFormation(int iNumber);
  int getPlayerInFormation(ObjectT obj = OBJECT_ILLEGAL) const;

  PlayerT getPlayerType(ObjectT obj, FormationT ft = FT_ILLEGAL) const;
  PlayerT getPlayerType(int iIndex = -1, FormationT ft = FT_ILLEGAL) const;

  // UnknownPosition for a player index outside 0 ... 10.
  Vorn::VecPosition getStrategicPosition(int iPlayer, Vorn::VecPosition posBall,
                                         double dMaxXInPlayMode, double dFieldLength,
                                         double dFieldWidth, double dMaxYPercentage,
                                         FormationT ft = FT_ILLEGAL);

  void show(std::ostream& os) const;

  static bool isFormationIndex(int iIndex) { return iIndex >= 0 && iIndex < MAX_FORMATION_TYPES; }

private:
  Formations();
  ~Formations() = default;
  Formations(const Formations&) = delete;
  Formations& operator=(const Formations&) = delete;
  static Formations* singletonOperation(bool bFree);

  FormationTypeInfo& formation(FormationT ft);
  const FormationTypeInfo& formation(FormationT ft) const;

  std::array<FormationTypeInfo, MAX_FORMATION_TYPES> formations;
  FormationT curFormation;
  int iPlayerInFormation;
};

#endif
