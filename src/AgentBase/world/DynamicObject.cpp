/*
 * Derives motion from successive field positions: the displacement per update, its change, and the
 * time between the two positions.
 */
#include "world/DynamicObject.h"

void DynamicObject::updateAngularProps() {
  if (m_IsFirstPosition) {
    m_IsFirstPosition = false;
  } else {
    const Vorn::VecPosition d = m_GlobalPosition - m_RealPosition;
    // A first displacement has none before it to compare with, so acceleration is set from the
    // third position on.
    if (m_IsFirstVelocity)
      m_IsFirstVelocity = false;
    else
      m_LinearAccelaration = d - m_LinearVelocity;
    // Overwritten only after the acceleration has used the previous displacement.
    m_LinearVelocity = d;
    m_UpdateInterval = m_TimeGlobalPos - m_TimeLastUpdate;
  }
  m_RealPosition = m_GlobalPosition;
  m_TimeLastUpdate = m_TimeGlobalPos;
}

Vorn::VecPosition DynamicObject::getVelocityPerSecond() const {
  if (m_IsFirstVelocity || !(m_UpdateInterval > 0.0))
    return Vorn::VecPosition(0, 0, 0);
  return m_LinearVelocity / m_UpdateInterval;
}
