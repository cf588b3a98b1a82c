#ifndef DYNAMIC_OBJECT_H
#define DYNAMIC_OBJECT_H

#include "world/Object.h"

// An object that moves: its velocity and acceleration follow from successive field positions.
// Both are measured per update (per sighting), not per second.
class DynamicObject : public Object {
public:
  DynamicObject* asDynamic() override { return this; }
  const DynamicObject* asDynamic() const override { return this; }

  Vorn::VecPosition getLinearVelocity() const { return m_LinearVelocity; }
  Vorn::VecPosition getLinearAcceleration() const { return m_LinearAccelaration; }

  // Called once after each new field position.
  virtual void updateAngularProps();

  // The measured velocity in metres per second: the last displacement over the time between
  // the two positions it joins; (0, 0, 0) until two positions with distinct times are known.
  Vorn::VecPosition getVelocityPerSecond() const;
  // Field position and time of the last measured (not extrapolated) position.
  Vorn::VecPosition getLastMeasuredPosition() const { return m_RealPosition; }
  Time getTimeLastMeasured() const { return m_TimeLastUpdate; }

protected:
  bool m_IsFirstPosition = true;
  bool m_IsFirstVelocity = true;
  Vorn::VecPosition m_RealPosition;
  Vorn::VecPosition m_LinearVelocity;
  Vorn::VecPosition m_LinearAccelaration;

private:
  // Times of the last two measured positions; they turn the per-update velocity into a
  // per-second one for extrapolation.
  Time m_TimeLastUpdate = UnknownTime;
  Time m_UpdateInterval = 0.0;
};

#endif
