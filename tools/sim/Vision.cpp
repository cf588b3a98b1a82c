/*
 * Builds the See node a player receives: landmarks, ball, other players and field lines as
 * distance and two angles from its camera. Points are tested against the view cone by their true
 * position, and lines are first cut to their visible parts. Both then go through appendRelative(),
 * which adds the robot's calibration offset and the noise before printing. Noise comes from the
 * shared m_Random, so the order of the nodes and draws decides which numbers a seed produces.
 */
#include "Vision.h"

#include "SimText.h"
#include "World.h"

#include <algorithm>
#include <cmath>

namespace {

const double RadToDeg = 180.0 / M_PI;

// The stretch [lo, hi] of t in [0, 1] where g0 + t (g1 - g0) >= 0; empty when lo > hi.
std::pair<double, double> nonNegative(double g0, double g1) {
  if (g0 >= 0 && g1 >= 0)
    return {0.0, 1.0};
  if (g0 < 0 && g1 < 0)
    return {1.0, 0.0};
  // The linear function's zero: g0 = -1 and g1 = 3 give t = 0.25, so the stretch is [0.25, 1]. The
  // signs differ here, so the divisor is not zero.
  const double t = g0 / (g0 - g1);
  return g0 >= 0 ? std::make_pair(0.0, t) : std::make_pair(t, 1.0);
}

} // namespace

// A cone of 120 is kept as 60 to either side; 0, or 360 and more, becomes 180, which hides
// nothing.
Vision::Vision(double dViewCone, const NoiseModel& noise, unsigned int uiSeed)
    : m_HalfCone(dViewCone > 0.0 && dViewCone < 360.0 ? dViewCone / 2.0 : 180.0), m_Noise(noise),
      m_Seed(uiSeed), m_Random(uiSeed) {}

Vorn::VecPosition Vision::polar(const Vorn::VecPosition& camera, const Vorn::Quaternion& turn,
                                const Vorn::VecPosition& point) {
  const Vorn::VecPosition rel = turn.getConjugate() * (point - camera);
  const double dDist = rel.getMagnitude();
  // A point exactly at the camera has no direction; returning here avoids a division by zero.
  if (dDist <= 0.0)
    return Vorn::VecPosition(0, 0, 0);
  const double dHorizontal = std::atan2(rel.getY(), rel.getX()) * RadToDeg;
  // Rounding can push the ratio slightly past 1, where asin would give NaN.
  const double dVertical = std::asin(std::clamp(rel.getZ() / dDist, -1.0, 1.0)) * RadToDeg;
  return Vorn::VecPosition(dDist, dHorizontal, dVertical);
}

bool Vision::inCone(const Vorn::VecPosition& pol) const {
  // Only the horizontal angle counts; the cone has no vertical limit.
  return std::fabs(pol.getY()) <= m_HalfCone;
}

// The cone's two edges are half-planes through the camera's vertical axis: g1 >= 0 on the inner
// side of the left edge, g2 >= 0 on that of the right one. A cone up to 180 degrees is where
// both hold; a wider one is everywhere except where neither does.
std::vector<std::pair<Vorn::VecPosition, Vorn::VecPosition>>
Vision::visibleParts(const Vorn::VecPosition& a, const Vorn::VecPosition& b) const {
  std::vector<std::pair<Vorn::VecPosition, Vorn::VecPosition>> parts;
  if (m_HalfCone >= 180.0) {
    parts.emplace_back(a, b);
    return parts;
  }
  // Expects points in the camera's frame, x ahead and y to the left. With a half cone of 60, a
  // point straight left, (0, 1), gives g1 = -0.5 and is hidden, while (1, 0) gives 0.87 for both.
  const double s = std::sin(m_HalfCone / RadToDeg), c = std::cos(m_HalfCone / RadToDeg);
  const auto g1 = [&](const Vorn::VecPosition& p) { return s * p.getX() - c * p.getY(); };
  const auto g2 = [&](const Vorn::VecPosition& p) { return s * p.getX() + c * p.getY(); };
  const auto i1 = nonNegative(g1(a), g1(b)), i2 = nonNegative(g2(a), g2(b));
  const auto at = [&](double t) { return a + (b - a) * t; };
  const auto add = [&](double lo, double hi) {
    // Drops empty stretches, whose end lies before their start, and lines that merely touch an
    // edge.
    if (hi - lo > 1e-9)
      parts.emplace_back(at(lo), at(hi));
  };
  if (m_HalfCone <= 90.0) {
    add(std::max(i1.first, i2.first), std::min(i1.second, i2.second));
    return parts;
  }
  // Hidden where both are negative: between the ends of the two stretches.
  const auto h1 = nonNegative(-g1(a), -g1(b)), h2 = nonNegative(-g2(a), -g2(b));
  // A wide cone can split a line in two. With a half cone of 120, the line from (-1, -4) to (-1,
  // 4) is hidden between t = 0.28 and 0.72, which leaves a part at either end.
  const double lo = std::max(h1.first, h2.first), hi = std::min(h1.second, h2.second);
  if (lo > hi) {
    add(0.0, 1.0);
  } else {
    add(0.0, lo);
    add(hi, 1.0);
  }
  return parts;
}

// The viewer is used without a check, so iViewer must belong to a player in the world.
std::string Vision::seeNode(const World& world, int iViewer) {
  const SimPlayer* viewer = world.player(iViewer);
  const Eye eye = {viewer->cameraPosition(), viewer->cameraOrientation(), offsetOf(*viewer)};
  std::string strOut = "(See";
  for (int i = 0; i < Field::LandmarkCount; ++i) {
    std::string strNode = " (" + world.field().landmarkName(i);
    // The node is built in a separate string and dropped when the point is out of view, so no
    // half-written node gets into the message.
    if (appendPolar(strNode, eye, world.field().landmark(i)))
      strOut += strNode + ")";
  }
  std::string strBall = " (B";
  if (appendPolar(strBall, eye, world.ball()))
    strOut += strBall + ")";
  appendPlayers(strOut, world, iViewer, eye);
  appendLines(strOut, world, eye);
  return strOut + ")";
}

void Vision::appendPlayers(std::string& strOut, const World& world, int iViewer, const Eye& eye) {
  for (const auto& entry : world.fieldPlayers()) {
    if (entry.first == iViewer)
      continue;
    std::string strNode = " (P (team " + entry.second->teamName() + ") (id " +
                          std::to_string(entry.second->unum()) + ")";
    if (appendPolar(strNode, eye, entry.second->torsoPosition()))
      strOut += strNode + ")";
  }
}

void Vision::appendLines(std::string& strOut, const World& world, const Eye& eye) {
  // The ends are turned into the camera's frame before cutting, because visibleParts() takes the
  // camera as the origin.
  const Vorn::Quaternion back = eye.turn.getConjugate();
  for (const auto& line : world.field().lines())
    for (const auto& part :
         visibleParts(back * (line.first - eye.camera), back * (line.second - eye.camera))) {
      strOut += " (L";
      // No cone test here: a cut end lies right on the edge, where rounding could make the test
      // fail.
      appendRelative(strOut, eye, part.first);
      appendRelative(strOut, eye, part.second);
      strOut += ")";
    }
}

bool Vision::appendPolar(std::string& strOut, const Eye& eye, const Vorn::VecPosition& point) {
  // Decided without offset or noise, so a point near the edge may be reported slightly outside the
  // cone.
  if (!inCone(polar(eye.camera, eye.turn, point)))
    return false;
  appendRelative(strOut, eye, eye.turn.getConjugate() * (point - eye.camera));
  return true;
}

void Vision::appendRelative(std::string& strOut, const Eye& eye, const Vorn::VecPosition& rel) {
  // The point is already relative to the camera, hence the zero position and the identity turn.
  Vorn::VecPosition pol = polar(Vorn::VecPosition(0, 0, 0), Vorn::Quaternion(), rel + eye.offset);
  if (m_Noise.blurs()) {
    std::normal_distribution<double> unit(0.0, 1.0);
    // Distance noise grows with distance: 1 percent means a sigma of 0.1 at 10 m. The angles get
    // theirs in degrees, whatever the distance.
    const double dScale = 1.0 + m_Noise.distancePercent * unit(m_Random) / 100.0;
    const double dHorizontal = pol.getY() + m_Noise.horizontalDeg * unit(m_Random);
    const double dVertical = pol.getZ() + m_Noise.verticalDeg * unit(m_Random);
    pol = Vorn::VecPosition(pol.getX() * dScale, dHorizontal, dVertical);
  }
  strOut += " (pol " + SimText::fixed(pol.getX()) + " " + SimText::fixed(pol.getY()) + " " +
            SimText::fixed(pol.getZ()) + ")";
}

Vorn::VecPosition Vision::offsetOf(const SimPlayer& viewer) {
  if (m_Noise.calibration <= 0.0)
    return Vorn::VecPosition(0, 0, 0);
  const auto key = std::make_pair(viewer.rightSide(), viewer.unum());
  // Side and number identify the robot, so its offset stays the same from one message to the next.
  const auto it = m_Offsets.find(key);
  if (it != m_Offsets.end())
    return it->second;
  // A generator of its own, seeded from the seed, side and number, makes the offset independent of
  // when the robot is first served and takes no draws from m_Random.
  std::seed_seq seeds = {m_Seed, viewer.rightSide() ? 2u : 1u,
                         static_cast<unsigned int>(viewer.unum())};
  std::mt19937 random(seeds);
  std::uniform_real_distribution<double> within(-m_Noise.calibration, m_Noise.calibration);
  // Separate declarations fix the order of the draws; as constructor arguments their order would
  // be unspecified.
  const double x = within(random), y = within(random), z = within(random);
  return m_Offsets[key] = Vorn::VecPosition(x, y, z);
}
