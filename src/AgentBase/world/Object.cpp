/*
 * Stores each kind of position with its own time; confidence rests on the time of the last
 * sighting alone.
 */
#include "world/Object.h"

void Object::setGlobalPosition(Vorn::VecPosition newPos, Time time) {
  m_GlobalPosition = newPos;
  m_TimeGlobalPos = time;
}

void Object::setRelativePosition(Vorn::VecPosition newPos, Time time) {
  m_RelativePosition = newPos;
  m_TimeLastSeen = time;
}

double Object::getConfidence(Time time) const {
  if (m_TimeLastSeen == -1.0)
    return 0.0;
  return SoccerTypes::getConfidence(m_TimeLastSeen, time);
}
