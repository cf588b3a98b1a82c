/*
 * Stores the ball's mass and radius as given; both setters return true.
 */
#include "world/BallObject.h"

bool BallObject::setMass(double value) {
  m_Mass = value;
  return true;
}

bool BallObject::setRadius(double value) {
  m_Radius = value;
  return true;
}
