#ifndef PID_CONTROLLER_H
#define PID_CONTROLLER_H

// Turns the angle error of one cycle into a joint speed (both in degrees).
class PIDController {
public:
  PIDController(const double& p, const double& i, const double& d, const double& min,
                const double& max);
  ~PIDController() = default;

  void reset();
  // One control step from the measured value pv towards setpoint; the derivative term is
  // subtracted and there is no division by the cycle time (one call per cycle).
  double calculateNeededMV(const double& pv, const double& setpoint);

  double m_Kp;
  double m_Ki;
  double m_Kd;
  double m_IMax;
  double m_IMin;
  double m_LastError;
  double m_IntegralError;
};

#endif
