#include "Vision.h"

#include "SimText.h"
#include "World.h"

#include <algorithm>
#include <cmath>

namespace {

const double RadToDeg = 180.0 / M_PI;

} // namespace

Vision::Vision(double dViewCone, double dNoise, unsigned int uiSeed)
    : m_HalfCone(dViewCone > 0.0 && dViewCone < 360.0 ? dViewCone / 2.0 : 180.0), m_Noise(dNoise),
      m_Random(uiSeed) {}

Vorn::VecPosition Vision::polar(const Vorn::VecPosition& camera, const Vorn::Quaternion& turn,
                                const Vorn::VecPosition& point) {
  const Vorn::VecPosition rel = turn.getConjugate() * (point - camera);
  const double dDist = rel.getMagnitude();
  if (dDist <= 0.0)
    return Vorn::VecPosition(0, 0, 0);
  const double dHorizontal = std::atan2(rel.getY(), rel.getX()) * RadToDeg;
  const double dVertical = std::asin(std::clamp(rel.getZ() / dDist, -1.0, 1.0)) * RadToDeg;
  return Vorn::VecPosition(dDist, dHorizontal, dVertical);
}

bool Vision::inCone(const Vorn::VecPosition& pol) const {
  return std::fabs(pol.getY()) <= m_HalfCone;
}

std::string Vision::seeNode(const World& world, int iViewer) {
  const SimPlayer* viewer = world.player(iViewer);
  const Vorn::VecPosition camera = viewer->cameraPosition();
  const Vorn::Quaternion turn = viewer->cameraOrientation();
  std::string strOut = "(See";
  for (int i = 0; i < Field::LandmarkCount; ++i) {
    std::string strNode = " (" + world.field().landmarkName(i, viewer->rightSide());
    if (appendPolar(strNode, camera, turn, world.field().landmark(i)))
      strOut += strNode + ")";
  }
  std::string strBall = " (B";
  if (appendPolar(strBall, camera, turn, world.ball()))
    strOut += strBall + ")";
  appendPlayers(strOut, world, iViewer, camera, turn);
  return strOut + ")";
}

void Vision::appendPlayers(std::string& strOut, const World& world, int iViewer,
                           const Vorn::VecPosition& camera, const Vorn::Quaternion& turn) {
  for (const auto& entry : world.fieldPlayers()) {
    if (entry.first == iViewer)
      continue;
    std::string strNode = " (P (team " + entry.second->teamName() + ") (id " +
                          std::to_string(entry.second->unum()) + ")";
    if (appendPolar(strNode, camera, turn, entry.second->torsoPosition()))
      strOut += strNode + ")";
  }
}

bool Vision::appendPolar(std::string& strOut, const Vorn::VecPosition& camera,
                         const Vorn::Quaternion& turn, const Vorn::VecPosition& point) {
  Vorn::VecPosition pol = polar(camera, turn, point);
  if (!inCone(pol))
    return false;
  if (m_Noise > 0.0) {
    std::normal_distribution<double> gauss(0.0, m_Noise);
    const double dScale = 1.0 + gauss(m_Random) / 100.0;
    const double dHorizontal = pol.getY() + gauss(m_Random);
    const double dVertical = pol.getZ() + gauss(m_Random);
    pol = Vorn::VecPosition(pol.getX() * dScale, dHorizontal, dVertical);
  }
  strOut += " (pol " + SimText::fixed(pol.getX()) + " " + SimText::fixed(pol.getY()) + " " +
            SimText::fixed(pol.getZ()) + ")";
  return true;
}
