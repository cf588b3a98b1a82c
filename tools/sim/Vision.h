#ifndef TARNVIK_SIM_VISION_H
#define TARNVIK_SIM_VISION_H

#include "NoiseModel.h"

#include "math/Quaternion.h"
#include "math/VecPosition.h"

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

class SimPlayer;
class World;

// What a camera sees: polar coordinates (distance, horizontal and vertical angle in degrees)
// of points in the camera's frame, limited to a horizontal cone and blurred by the noise model;
// and the parts of the field's lines inside the cone, by their two ends.
class Vision {
public:
  Vision(double dViewCone, const NoiseModel& noise, unsigned int uiSeed);

  // Polar coordinates of a field point seen from a camera pose, without noise or cone.
  static Vorn::VecPosition polar(const Vorn::VecPosition& camera, const Vorn::Quaternion& turn,
                                 const Vorn::VecPosition& point);
  bool inCone(const Vorn::VecPosition& pol) const;
  // The parts of the segment from a to b (camera frame) inside the cone, as pairs of ends.
  std::vector<std::pair<Vorn::VecPosition, Vorn::VecPosition>>
  visibleParts(const Vorn::VecPosition& a, const Vorn::VecPosition& b) const;
  // The See node for one player: landmarks, ball, the other players and the lines in view.
  std::string seeNode(const World& world, int iViewer);

private:
  // The viewer's camera and the calibration offset it adds to everything it sees.
  struct Eye {
    Vorn::VecPosition camera;
    Vorn::Quaternion turn;
    Vorn::VecPosition offset;
  };
  // Appends " (pol D H V)" with noise when the point is in view; false when it is not.
  bool appendPolar(std::string& strOut, const Eye& eye, const Vorn::VecPosition& point);
  // Appends " (pol D H V)" with noise for a point in the camera frame.
  void appendRelative(std::string& strOut, const Eye& eye, const Vorn::VecPosition& rel);
  void appendPlayers(std::string& strOut, const World& world, int iViewer, const Eye& eye);
  void appendLines(std::string& strOut, const World& world, const Eye& eye);
  // The calibration offset of a robot, drawn once from the seed, its side and its number.
  Vorn::VecPosition offsetOf(const SimPlayer& viewer);

  double m_HalfCone;
  NoiseModel m_Noise;
  unsigned int m_Seed;
  std::mt19937 m_Random;
  std::map<std::pair<bool, int>, Vorn::VecPosition> m_Offsets;
};

#endif
