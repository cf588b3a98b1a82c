#ifndef LOCALISATION_SCENARIOS_H
#define LOCALISATION_SCENARIOS_H

// The robots of the localisation accuracy tests, the same on the stand-in and on the real
// server: one standing and turning its head, one facing their goal (one half of the field in
// view), one moved across the field again and again.

#include "PoseAccuracy.h"
#include "ScriptedRobot.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

struct LocalisationScenario {
  const char* strName;
  int iNumber;
  ScriptedRobot::Plan plan;
};

const LocalisationScenario LocalisationScenarios[] = {
    {"standing, turning its head", 2, {0, -8, 90, 1.2, 120, 0.4, 80}},
    {"facing their goal", 3, {4, -2, 0, 0.5, 100, 0, 0}},
    {"moved across the field", 4, {-2, -5, 90, 1.0, 140, 0.3, 60}},
};
// The number of the robot that is moved.
const int MovedRobot = 4;

// Events "TIME move left 4 X Y ROT" of a script, every `dEvery` seconds from `dFirst` on, to
// places spread over the field.
inline std::string movesOfTheMovedRobot(double dFirst, double dEvery, int iCount) {
  std::string strScript;
  for (int k = 0; k < iCount; ++k) {
    char strLine[128];
    std::snprintf(strLine, sizeof(strLine), "%.2f move left %d %.2f %.2f %.0f\n",
                  dFirst + dEvery * k, MovedRobot, -13 + std::fmod(7.3 * k, 26.0),
                  -8 + std::fmod(5.7 * k, 16.0), std::fmod(97.0 * k, 360.0) - 180);
    strScript += strLine;
  }
  return strScript;
}

// Compares the vision cycles of one robot with the truth, by the key of each cycle (its time
// in hundredths of a second); cycles without truth are left out.
template <class Key>
PoseAccuracy measure(const std::vector<CameraCycle>& cycles, const std::map<long, TruePose>& truth,
                     Key key) {
  PoseAccuracy accuracy;
  for (const CameraCycle& c : cycles) {
    long lKey = 0;
    if (!key(c, lKey))
      continue;
    const auto it = truth.find(lKey);
    if (it != truth.end())
      accuracy.add(c, it->second);
  }
  return accuracy;
}

#endif
