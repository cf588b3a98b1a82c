#ifndef POSE_ACCURACY_H
#define POSE_ACCURACY_H

#include "math/Quaternion.h"
#include "math/VecPosition.h"

#include <map>
#include <string>
#include <vector>

// The camera's pose a player believed in one vision cycle.
struct CameraCycle {
  double dTime = 0, dGameTime = 0;
  std::string strPlayMode;
  bool bPose = false; // this cycle's vision gave a pose
  Vorn::VecPosition position;
  Vorn::Quaternion orientation;
  int iLandmarks = 0, iLines = 0;
};

// The true camera pose of one robot in one frame.
struct TruePose {
  Vorn::VecPosition position;
  Vorn::Quaternion orientation;
};

// How near a player's camera poses came to the truth: in each vision cycle that gave a pose, the
// distance to the true camera, the error of its height and of its heading (the direction of its
// forward axis on the ground); and how often a pose came where the cycle showed three
// landmarks, or two with a line.
class PoseAccuracy {
public:
  void add(const CameraCycle& cycle, const TruePose& truth);

  std::size_t samples() const { return m_Position.size(); }
  std::size_t telling() const { return m_Telling; }
  // The share of the telling cycles that gave a pose; 0 without any.
  double poseRate() const;
  // Percentiles (0.5 the median) of the errors in metres and degrees; 0 without samples.
  double position(double dFraction) const { return percentile(m_Position, dFraction); }
  double height(double dFraction) const { return percentile(m_Height, dFraction); }
  double heading(double dFraction) const { return percentile(m_Heading, dFraction); }

  static std::string header();
  // One line of the table: the scenario (cut to 29 characters), the method and the figures.
  std::string row(const std::string& strScenario, const std::string& strMethod) const;

private:
  static double percentile(std::vector<double> values, double dFraction);

  std::vector<double> m_Position, m_Height, m_Heading;
  std::size_t m_Telling = 0, m_TellingPosed = 0;
};

// The true camera poses of one robot from a truth file (the stand-in's or the recorder's), by
// the time in hundredths of a second: the simulation time, or the game time while the game
// runs (the recorder's stream has no simulation time).
std::map<long, TruePose> readCameraTruth(const std::string& strFile, bool bRightSide, int iNumber,
                                         bool bByGameTime);

#endif
