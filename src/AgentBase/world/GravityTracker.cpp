#include "world/GravityTracker.h"

#include <algorithm>
#include <cmath>

using Vorn::VecPosition;

namespace {

constexpr double Gravity = 9.81;
// A reading this far from gravity's weight, or turned this far from the others, shows the torso
// moving: a step, a fall, a push.
constexpr double WeightTolerance = 0.05 * Gravity;
constexpr double AgreementDeg = 1.5;
// A robot shakes while its joints move or it rocks on the ground, but no push holds the reading
// far from gravity for several readings running: roughly agreeing readings still tell the tilt
// within a few degrees.
constexpr double RoughWeightTolerance = 0.3 * Gravity;
constexpr double RoughAgreementDeg = 10;
// Lying still in some poses, the server's contacts make the reading swing between two values
// from one cycle to the next; the mean of each two is gravity then.
constexpr double PairWeightTolerance = 0.15 * Gravity;

bool nearGravity(const VecPosition& a, const VecPosition& direction, double dWeightTolerance,
                 double dCosLimit) {
  const double dWeight = a.getMagnitude();
  return std::fabs(dWeight - Gravity) <= dWeightTolerance &&
         a.dot(direction) >= dCosLimit * dWeight;
}

double cosOf(double dDeg) { return std::cos(dDeg * M_PI / 180.0); }

} // namespace

void GravityTracker::add(const VecPosition& acceleration) {
  m_Readings[m_Next] = acceleration;
  m_Next = (m_Next + 1) % Window;
  if (m_Count < Window)
    ++m_Count;
}

const VecPosition& GravityTracker::reading(int iAgo) const {
  return m_Readings[(m_Next - 1 - iAgo + Window) % Window];
}

VecPosition GravityTracker::sumOf(int iFirstAgo, int iCount) const {
  VecPosition sum(0, 0, 0);
  for (int i = iFirstAgo; i < iFirstAgo + iCount; ++i)
    sum += reading(i);
  return sum;
}

bool GravityTracker::isStill() const { return agree(WeightTolerance, AgreementDeg); }

VecPosition GravityTracker::up() const {
  const VecPosition sum = sumOf(0, std::min(m_Count, StillWindow));
  const double d = sum.getMagnitude();
  return d > 0 ? sum * (1.0 / d) : VecPosition(0, 0, 1);
}

bool GravityTracker::roughUp(VecPosition& sky) const {
  if (!agree(RoughWeightTolerance, RoughAgreementDeg))
    return pairsAgree(sky);
  sky = up();
  return true;
}

bool GravityTracker::agree(double dWeightTolerance, double dAgreementDeg) const {
  if (m_Count < StillWindow)
    return false;
  const VecPosition mean = up();
  const double dCosLimit = cosOf(dAgreementDeg);
  for (int i = 0; i < StillWindow; ++i)
    if (!nearGravity(reading(i), mean, dWeightTolerance, dCosLimit))
      return false;
  return true;
}

bool GravityTracker::pairsAgree(VecPosition& mean) const {
  if (m_Count < Window)
    return false;
  const VecPosition direction = sumOf(0, Window).normalize();
  const double dCosLimit = cosOf(RoughAgreementDeg);
  for (int i = 0; i < Window; i += 2)
    if (!nearGravity(sumOf(i, 2) * 0.5, direction, PairWeightTolerance, dCosLimit))
      return false;
  mean = direction;
  return true;
}
