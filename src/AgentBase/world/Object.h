#ifndef OBJECT_H
#define OBJECT_H

#include "math/VecPosition.h"
#include "soccer/SoccerTypes.h"

class DynamicObject;

// Something the agent perceives: where it was last seen relative to the agent's vision frame,
// where it stands on the field, and when each of the two was learnt.
class Object {
public:
  Object() = default;
  virtual ~Object() = default;

  Vorn::VecPosition getGlobalPosition() const { return m_GlobalPosition; }
  Vorn::VecPosition getRelativePosition() const { return m_RelativePosition; }
  Time getTimeLastGlobalPosition() const { return m_TimeGlobalPos; }
  Time getTimeLastSeen() const { return m_TimeLastSeen; }

  virtual void setGlobalPosition(Vorn::VecPosition newPos, Time time);
  // Marks the object as seen at `time`.
  virtual void setRelativePosition(Vorn::VecPosition newPos, Time time);

  // The object as one that moves, or null: asked for every object every cycle, where a
  // dynamic_cast costs more than the rest of the object's update.
  virtual DynamicObject* asDynamic() { return nullptr; }
  virtual const DynamicObject* asDynamic() const { return nullptr; }

  // 1 when seen at `time`, falling to 0 a second later; 0 for an object never seen.
  double getConfidence(Time time) const;

protected:
  Vorn::VecPosition m_RelativePosition;
  Vorn::VecPosition m_GlobalPosition;
  Time m_TimeLastSeen = -1.0;
  // No simulation time can equal this, so an object placed by nobody is never "placed now".
  Time m_TimeGlobalPos = UnknownTime;
};

#endif
