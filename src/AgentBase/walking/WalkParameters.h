#ifndef WALK_PARAMETERS_H
#define WALK_PARAMETERS_H

#include "soccer/SoccerTypes.h"

#include <string>

// The walk engine's tunable numbers, read from a file of (key value) pairs in the settings
// file's syntax. Lengths in metres, times in seconds, angles in degrees.
class WalkParameters {
public:
  // True when every pair was read; stops at the first it cannot use, with a message.
  bool loadFromFile(const std::string& strFileName);

  Time stepTime = 0.3;           // one step, from lifting a foot to lifting the other
  double doubleSupport = 0.2;    // share of a step with both feet on the ground
  double turnDoubleSupport = -1; // the same on a walk that only turns; below 0: as above
  double maxStepForward = 0.06;
  double maxStepBackward = 0.04;
  double maxStepSide = 0.04; // sideways, on a step that opens the feet
  AngDeg maxStepTurn = 20;   // turn of a foot on a step that opens the feet
  double footLift = 0.015;   // how high the swinging sole rises
  double hipHeight = 0.23;   // the hips' pivot above the ground
  double footSpread = 0.005; // each ankle this much further out than its hip
  double speedMargin = 0.7;  // share of a motor's top speed a step may ask for
  double sway = 0;           // torso's shift towards the standing foot at mid-step
  AngDeg torsoLean = 0;      // torso's forward lean
  double torsoGlide = 0;     // share of the torso's way per step made at an even pace
  double jointGain = 25;     // joint speed (deg/s) per degree the joint lags its target
  double walkSpeed = 0.2;    // forward speed of walkStraight (m/s)
  AngDeg turnSpeed = 60;     // turning speed of the turning steps (deg/s)
  double gyroPitchGain = 0;  // ankle pitch (deg) per deg/s of the torso's forward tip
  double gyroRollGain = 0;   // ankle roll (deg) per deg/s of the torso's sideways tip
  double headingGain = 0;    // turn (deg/s) back per degree a straight walk strays
  Time settleTime = 0.5;     // from the pose it was in to the walk's stand, before any step
  double startSteps = 0;     // steps of a walk from standing that grow to full length

private:
  bool applyOption(const std::string& strOption);
};

#endif
