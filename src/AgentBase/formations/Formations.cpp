/*
 * Keeps the shared set of formations and turns a player index and the ball's position into a place
 * on the field. initSingleton belongs before the queries: it loads the table, then sets the
 * current formation and the agent's own index, the fallbacks when a caller names neither. Lookups
 * by formation go through formation(), which picks the entry to read.
 */
#include "formations/Formations.h"

#include "formations/FormationFileReader.h"
#include "logger/SingletonOperation.h"
#include "math/MathHelpers.h"
#include "soccer/SoccerTypes.h"

#include <cmath>

Formations* Formations::getSingleton() { return singletonOperation(false); }

void Formations::freeSingleton() { singletonOperation(true); }

Formations* Formations::singletonOperation(bool bFree) {
  static Formations* instance = nullptr;
  return Vorn::SingletonOperation(
      instance, bFree, "Formations", [] { return new Formations(); },
      [](Formations* p) { delete p; });
}

Formations::Formations() : curFormation(FT_INITIAL_OFFENSIVE), iPlayerInFormation(0) {
  for (int i = 0; i < MAX_FORMATION_TYPES; ++i)
    formations[i].setFormationType(static_cast<FormationT>(i));
}

bool Formations::initSingleton(const std::string& strFile, FormationT initForm, int iNumber) {
  Formations* f = getSingleton();
  // On a failed load the current formation and the agent's index keep their earlier values.
  if (!f->loadFromFile(strFile))
    return false;
  f->setFormation(initForm);
  f->setPlayerInFormation(iNumber);
  return true;
}

bool Formations::loadFromFile(const std::string& strFile) {
  return FormationFileReader(formations).read(strFile);
}

bool Formations::setFormation(FormationT formation) {
  if (!isFormationIndex(formation))
    return false;
  curFormation = formation;
  return true;
}

bool Formations::setPlayerInFormation(int iNumber) {
  iPlayerInFormation = iNumber;
  return true;
}

int Formations::getPlayerInFormation(ObjectT obj) const {
  return obj == OBJECT_ILLEGAL ? iPlayerInFormation : SoccerTypes::getIndex(obj);
}

FormationTypeInfo& Formations::formation(FormationT ft) {
  // An illegal or out-of-range type means the current formation, so the index stays in bounds as
  // long as curFormation does, which setFormation checks.
  return formations[isFormationIndex(ft) && ft != FT_ILLEGAL ? ft : curFormation];
}

const FormationTypeInfo& Formations::formation(FormationT ft) const {
  return formations[isFormationIndex(ft) && ft != FT_ILLEGAL ? ft : curFormation];
}

PlayerT Formations::getPlayerType(ObjectT obj, FormationT ft) const {
  return formation(ft).getPlayerType(SoccerTypes::getIndex(obj));
}

PlayerT Formations::getPlayerType(int iIndex, FormationT ft) const {
  return formation(ft).getPlayerType(iIndex == -1 ? iPlayerInFormation : iIndex);
}

Vorn::VecPosition Formations::getStrategicPosition(int iPlayer, Vorn::VecPosition posBall,
                                                   double dMaxXInPlayMode, double dFieldLength,
                                                   double dFieldWidth, double dMaxYPercentage,
                                                   FormationT ft) {
  FormationTypeInfo& info = formation(ft);
  const PlayerTypeInfo* role = info.getPlayerTypeInfoOfPlayer(iPlayer);
  if (role == nullptr)
    return Vorn::UnknownPosition;
  const Vorn::VecPosition posHome = info.getPosHome(iPlayer);

  // A share of the ball's y shifts the home position: factor 0.5, ball y 30 and home y 15 give 30.
  // With width 60 and percentage 0.8 the limit is 24, so y becomes 24.
  double y = role->getAttrY() * posBall.getY() + posHome.getY();
  const double dMaxY = 0.5 * dMaxYPercentage * dFieldWidth;
  if (std::fabs(y) > dMaxY)
    y = Vorn::sign(y) * dMaxY;

  double x = role->getAttrX() * posBall.getX() + posHome.getX();
  // Later limits win over earlier ones. With the ball at -20 this holds x to -20, but a role
  // minimum of -0.1 on a length of 100 then lifts it to -10, ahead of the ball.
  if (role->getBehindBall() && x > posBall.getX())
    x = posBall.getX();
  if (x > role->getMaxX() * dFieldLength)
    x = role->getMaxX() * dFieldLength;
  else if (x < role->getMinX() * dFieldLength)
    x = role->getMinX() * dFieldLength;
  // Comes last, so the play mode's limit overrides even the role's minimum.
  if (x > dMaxXInPlayMode)
    x = dMaxXInPlayMode;
  return Vorn::VecPosition(x, y, 0);
}

void Formations::show(std::ostream& os) const {
  for (const FormationTypeInfo& info : formations)
    info.show(os);
  os << "Current formation: " << curFormation << std::endl;
  os << "Player nr in formation: " << iPlayerInFormation;
}
