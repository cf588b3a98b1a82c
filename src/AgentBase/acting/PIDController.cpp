/*
 * Computes a joint speed from the current error, its clamped running sum and its change since the
 * last call.
 */
#include "acting/PIDController.h"

PIDController::PIDController(const double& p, const double& i, const double& d, const double& min,
                             const double& max)
    : m_Kp(p), m_Ki(i), m_Kd(d), m_IMax(max), m_IMin(min), m_LastError(0), m_IntegralError(0) {}

void PIDController::reset() {
  m_LastError = 0;
  m_IntegralError = 0;
}

double PIDController::calculateNeededMV(const double& pv, const double& setpoint) {
  const double e = setpoint - pv;
  const double P = m_Kp * e;
  m_IntegralError += e;
  if (m_IMin > m_IntegralError)
    m_IntegralError = m_IMin;
  else if (m_IntegralError > m_IMax)
    m_IntegralError = m_IMax;
  const double I = m_Ki * m_IntegralError;
  const double D = m_Kd * (e - m_LastError);
  m_LastError = e;
  return P + I - D;
}
