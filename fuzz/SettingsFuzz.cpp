// Loads arbitrary text as the agent settings file, then checks that what it applied survives
// being saved and read back.
#include "FuzzFiles.h"
#include "soccer/AgentSettings.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// Saved reals carry six significant digits; a loaded value that cannot be written as a number
// (`loaded`) is not compared with what was read back.
bool sameReal(double loaded, double reread) {
  if (!std::isfinite(loaded))
    return true;
  return std::fabs(loaded - reread) <=
         1e-5 * std::fmax(std::fabs(loaded), std::fabs(reread)) + 1e-300;
}

struct Snapshot {
  AgentModelT model;
  int iStepTest;
  int iPopulation;
  bool bTraining;
  bool bSync;
  int iRobotType; // NO_ROBOT_TYPE for any negative type: none is saved
  std::array<double, 12> reals;

  // Whether the settings read back (`other`) match these, the loaded ones.
  bool matches(const Snapshot& other) const {
    if (model != other.model || iStepTest != other.iStepTest || iPopulation != other.iPopulation ||
        bTraining != other.bTraining || bSync != other.bSync || iRobotType != other.iRobotType)
      return false;
    for (std::size_t i = 0; i < reals.size(); ++i)
      if (!sameReal(reals[i], other.reals[i]))
        return false;
    return true;
  }
};

Snapshot take(const AgentSettings& s) {
  return {s.getAgentModel(),
          s.getWalkingStepTest(),
          s.getWalkingPopulation(),
          s.isTraining(),
          s.isSyncMode(),
          s.hasRobotType() ? s.getRobotType() : NO_ROBOT_TYPE,
          {s.getWalkingMutationRateGenes(), s.getWalkingMutationRate(),
           s.getWalkingXOverRateGenes(), s.getWalkingXOverRate(), s.getWalkingWhenToTurn(),
           s.getPlayerConfThr(), s.getPlayerHighConfThr(), s.getFieldLength(), s.getFieldWidth(),
           s.getGoalWidth(), s.getGoalHeight(), s.getFlagHeight()}};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool bQuiet = FuzzFiles::quiet();
  (void)bQuiet;
  static const FuzzFiles::TempFile file("settings-fuzz"), saved("settings-fuzz");
  const std::string& strFile = file.strPath;
  const std::string& strSaved = saved.strPath;
  FuzzFiles::writeFile(strFile, data, size);

  AgentSettings::freeSingleton();
  AgentSettings* settings = AgentSettings::getSingleton();
  settings->loadFromFile(strFile);
  const Snapshot loaded = take(*settings);
  settings->saveToFile(strSaved);

  AgentSettings::freeSingleton();
  settings = AgentSettings::getSingleton();
  // The loaded settings decide what is compared: a value read as NaN is saved as "-nan" or
  // "nan", which reads back as a number.
  if (!settings->loadFromFile(strSaved) || !loaded.matches(take(*settings))) {
    std::cout << "SettingsFuzz: the saved settings do not read back to the loaded ones"
              << std::endl;
    std::abort();
  }
  return 0;
}
