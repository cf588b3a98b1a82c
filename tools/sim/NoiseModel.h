#ifndef TARNVIK_SIM_NOISEMODEL_H
#define TARNVIK_SIM_NOISEMODEL_H

// How the stand-in blurs what a camera sees: one standard deviation of the distance (percent)
// and of each angle (degrees), and the half width of a calibration offset drawn once per robot
// and added to every position it sees (metres, per axis of the camera frame).
struct NoiseModel {
  double distancePercent = 0.0;
  double horizontalDeg = 0.0;
  double verticalDeg = 0.0;
  double calibration = 0.0;

  // The same sigma for the distance (percent) and both angles (degrees), no offset.
  static NoiseModel uniform(double dSigma) { return {dSigma, dSigma, dSigma, 0.0}; }
  // Today's server: 0.0965 % of the distance, 0.1225 and 0.148 degrees, offsets within 5 mm.
  static NoiseModel server() { return {0.0965, 0.1225, 0.148, 0.005}; }
  bool blurs() const { return distancePercent > 0 || horizontalDeg > 0 || verticalDeg > 0; }
};

#endif
