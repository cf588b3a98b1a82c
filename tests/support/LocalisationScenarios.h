#ifndef LOCALISATION_SCENARIOS_H
#define LOCALISATION_SCENARIOS_H

// The robots of the localisation accuracy tests, the same on the stand-in and on the real
// server: one standing and turning its head, one facing their goal (one half of the field in
// view), one moved across the field again and again.

#include "PerceptionReplay.h"
#include "PoseAccuracy.h"
#include "ScriptedRobot.h"
#include "TarnvikConfig.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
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

// Both methods on the same perceptions of one robot, measured against its truth: the fit that
// the shipped settings choose, and three landmarks (`strOldConf` over those settings).
struct MethodAccuracy {
  PoseAccuracy fit, old;
};

template <class Key>
MethodAccuracy measureBothMethods(const ScriptedRobot& robot, int iNumber,
                                  const std::string& strOldConf,
                                  const std::map<long, TruePose>& truth, Key key) {
  const std::string strShipped = DATA_PATH "/agent.conf";
  return {
      measure(replayPerceptions(robot.perceptions(), {strShipped}, "Solvane", iNumber), truth, key),
      measure(replayPerceptions(robot.perceptions(), {strShipped, strOldConf}, "Solvane", iNumber),
              truth, key)};
}

// The fit's goals: a pose in 98 % of the telling cycles (of which there are more than
// `uiTelling`), the camera within 0.03 m (median) and 0.08 m (95th percentile), its height
// within 0.05 m (95th percentile), its heading within 1 degree (median).
inline void expectFitGoals(const PoseAccuracy& fit, std::size_t uiTelling) {
  EXPECT_GT(fit.telling(), uiTelling);
  EXPECT_GE(fit.poseRate(), 0.98);
  EXPECT_LE(fit.position(0.5), 0.03);
  EXPECT_LE(fit.position(0.95), 0.08);
  EXPECT_LE(fit.height(0.95), 0.05);
  EXPECT_LE(fit.heading(0.5), 1.0);
}

#endif
