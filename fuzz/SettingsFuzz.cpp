// Loads arbitrary text as the agent settings file, then checks that what it applied survives
// being saved and read back.
#include "AgentSettings.h"
#include "FuzzFiles.h"
#include "logger/Logger.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

// Saved reals carry six significant digits; what cannot be written as a number is not compared.
bool sameReal(double a, double b) {
  if (!std::isfinite(a))
    return true;
  return std::fabs(a - b) <= 1e-5 * std::fmax(std::fabs(a), std::fabs(b)) + 1e-300;
}

struct Snapshot {
  AgentModelT model;
  int iStepTest;
  int iPopulation;
  bool bTraining;
  std::array<double, 12> reals;

  bool matches(const Snapshot& other) const {
    if (model != other.model || iStepTest != other.iStepTest || iPopulation != other.iPopulation ||
        bTraining != other.bTraining)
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
  if (!settings->loadFromFile(strSaved) || !take(*settings).matches(loaded)) {
    std::cout << "SettingsFuzz: the saved settings do not read back to the loaded ones"
              << std::endl;
    std::abort();
  }
  return 0;
}
