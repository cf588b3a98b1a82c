#ifndef TARNVIK_SIM_VISION_H
#define TARNVIK_SIM_VISION_H

#include "math/Quaternion.h"
#include "math/VecPosition.h"

#include <random>
#include <string>

class SimPlayer;
class World;

// What a camera sees: polar coordinates (distance, horizontal and vertical angle in degrees)
// of points in the camera's frame, limited to a horizontal cone and blurred by optional
// Gaussian noise.
class Vision {
public:
  Vision(double dViewCone, double dNoise, unsigned int uiSeed);

  // Polar coordinates of a field point seen from a camera pose, without noise or cone.
  static Vorn::VecPosition polar(const Vorn::VecPosition& camera, const Vorn::Quaternion& turn,
                                 const Vorn::VecPosition& point);
  bool inCone(const Vorn::VecPosition& pol) const;
  // The See node for one player: landmarks, ball and the other players in view.
  std::string seeNode(const World& world, int iViewer);

private:
  // Appends " (pol D H V)" with noise when the point is in view; false when it is not.
  bool appendPolar(std::string& strOut, const Vorn::VecPosition& camera,
                   const Vorn::Quaternion& turn, const Vorn::VecPosition& point);
  void appendPlayers(std::string& strOut, const World& world, int iViewer,
                     const Vorn::VecPosition& camera, const Vorn::Quaternion& turn);

  double m_HalfCone;
  double m_Noise;
  std::mt19937 m_Random;
};

#endif
