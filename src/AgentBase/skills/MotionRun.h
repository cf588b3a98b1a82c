#ifndef MOTION_RUN_H
#define MOTION_RUN_H

#include "soccer/SoccerTypes.h"

// The progress of one timed motion: when its run started, and whether it has driven joints
// since it last brought them to rest. The server keeps a joint at the last speed it was
// given, so a motion that ends must stop the joints it moved.
class MotionRun {
public:
  // A fresh run from time t; whatever an earlier run left moving has been driven by other
  // motions since.
  void begin(Time t);
  Time start() const { return m_Start; }

  void markDriven() { m_Driven = true; }
  // True once after the run has driven joints: the caller then sends them to rest.
  bool takeRest();

private:
  Time m_Start = 0;
  bool m_Driven = false;
};

#endif
