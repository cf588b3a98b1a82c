/*
 * Adds a mass and a radius to a moving object; both read 0 until set.
 */
#ifndef BALL_OBJECT_H
#define BALL_OBJECT_H

#include "world/DynamicObject.h"

class BallObject : public DynamicObject {
public:
  double getMass() const { return m_Mass; }
  double getRadius() const { return m_Radius; }
  bool setMass(double value);
  bool setRadius(double value);

private:
  double m_Mass = 0.0;
  double m_Radius = 0.0;
};

#endif
