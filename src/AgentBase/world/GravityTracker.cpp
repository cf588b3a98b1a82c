#include "world/GravityTracker.h"

#include <cmath>

using Vorn::VecPosition;

namespace {

constexpr double Gravity = 9.81;
// A reading this far from gravity's weight, or turned this far from the others, shows the torso
// moving: a step, a fall, a push.
constexpr double WeightTolerance = 0.05 * Gravity;
constexpr double AgreementDeg = 1.5;

} // namespace

void GravityTracker::add(const VecPosition& acceleration) {
  m_Readings[m_Next] = acceleration;
  m_Next = (m_Next + 1) % Window;
  if (m_Count < Window)
    ++m_Count;
}

bool GravityTracker::isStill() const {
  if (m_Count < Window)
    return false;
  const VecPosition mean = up();
  const double dCosLimit = std::cos(AgreementDeg * M_PI / 180.0);
  for (const VecPosition& a : m_Readings) {
    const double dWeight = a.getMagnitude();
    if (!(std::fabs(dWeight - Gravity) <= WeightTolerance) || a.dot(mean) < dCosLimit * dWeight)
      return false;
  }
  return true;
}

VecPosition GravityTracker::up() const {
  VecPosition sum(0, 0, 0);
  for (int i = 0; i < m_Count; ++i)
    sum += m_Readings[i];
  const double d = sum.getMagnitude();
  return d > 0 ? sum * (1.0 / d) : VecPosition(0, 0, 1);
}
