#ifndef GRAVITY_TRACKER_H
#define GRAVITY_TRACKER_H

#include "math/VecPosition.h"

#include <array>

// Gravity as the torso's accelerometer feels it: while the robot stands or lies still, the
// reading is gravity's reaction alone and points to the sky, which gives the torso's tilt.
class GravityTracker {
public:
  // One cycle's reading in m/s², in the torso's frame.
  void add(const Vorn::VecPosition& acceleration);
  void reset() { m_Count = 0; }
  // True when the last few readings agree with each other and weigh what gravity weighs: then
  // nothing else accelerates the torso.
  bool isStill() const;
  // The torso's up direction in its own frame, from the last readings.
  Vorn::VecPosition up() const;
  // True when the last readings roughly agree about gravity, though something still shakes the
  // torso (joints moving, a robot rocking on the ground): enough to tell standing from lying.
  // Gives the sky's direction in the torso's frame then.
  bool roughUp(Vorn::VecPosition& sky) const;

private:
  // The reading `iAgo` cycles before the last one.
  const Vorn::VecPosition& reading(int iAgo) const;
  Vorn::VecPosition sumOf(int iFirstAgo, int iCount) const;
  bool agree(double dWeightTolerance, double dAgreementDeg) const;
  // True, with the direction of the pairs' mean, when each pair of the last four readings
  // weighs about gravity on the mean of the two.
  bool pairsAgree(Vorn::VecPosition& mean) const;

  // The last three readings tell stillness; a lying robot's readings may swing from one cycle
  // to the next about gravity, so pairs of them are weighed too.
  static constexpr int StillWindow = 3;
  static constexpr int Window = 4;
  std::array<Vorn::VecPosition, Window> m_Readings;
  int m_Count = 0;
  int m_Next = 0;
};

#endif
