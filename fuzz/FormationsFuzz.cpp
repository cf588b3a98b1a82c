// Loads arbitrary text as the formation file and asks every formation for every player's
// strategic position at a few ball positions, checking that it stays within the field's
// limits.
#include "FuzzFiles.h"
#include "formations/Formations.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

using Vorn::VecPosition;

namespace {

const double FIELD_LENGTH = 18.0;
const double FIELD_WIDTH = 12.0;
const double MAX_Y_SHARE = 0.8;

void checkPosition(Formations* f, int iPlayer, const VecPosition& posBall, FormationT ft) {
  const VecPosition pos = f->getStrategicPosition(iPlayer, posBall, FIELD_LENGTH, FIELD_LENGTH,
                                                  FIELD_WIDTH, MAX_Y_SHARE, ft);
  // A position that is not a number says nothing; one that is must keep within the limits.
  const double dMaxY = 0.5 * MAX_Y_SHARE * FIELD_WIDTH;
  if (pos.getX() > FIELD_LENGTH || std::fabs(pos.getY()) > dMaxY || pos.getZ() != 0) {
    std::cout << "FormationsFuzz: player " << iPlayer << " of formation " << f->getFormation()
              << " placed outside the field's limits" << std::endl;
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool bQuiet = FuzzFiles::quiet();
  (void)bQuiet;
  static const FuzzFiles::TempFile file("formations-fuzz");
  const std::string& strFile = file.strPath;
  FuzzFiles::writeFile(strFile, data, size);
  Formations::freeSingleton();
  if (!Formations::initSingleton(strFile, FT_INITIAL_OFFENSIVE, 0))
    std::abort();
  Formations* f = Formations::getSingleton();
  const VecPosition balls[] = {VecPosition(0, 0, 0), VecPosition(4, -8, 0), VecPosition(-20, 20, 0),
                               VecPosition(1e300, -1e300, 0)};
  // Formation 0 shares its number with FT_ILLEGAL, so every formation is reached as the
  // current one.
  for (int ft = 0; ft < MAX_FORMATION_TYPES; ++ft) {
    f->setFormation(static_cast<FormationT>(ft));
    for (int iPlayer = 0; iPlayer < 11; ++iPlayer)
      for (const VecPosition& posBall : balls)
        checkPosition(f, iPlayer, posBall, FT_ILLEGAL);
  }
  std::ostringstream shown;
  f->show(shown);
  return 0;
}
