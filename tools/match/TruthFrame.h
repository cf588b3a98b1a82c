#ifndef TARNVIK_MATCH_TRUTHFRAME_H
#define TARNVIK_MATCH_TRUTHFRAME_H

#include "math/Quaternion.h"
#include "math/VecPosition.h"

#include <string>
#include <utility>
#include <vector>

// Ground truth of one robot in one frame, in the field frame of the left team (x towards the
// right goal, y to the left, z up) and with the robot's own axes x ahead, y left, z up.
struct TruthPlayer {
  std::string team;
  bool rightSide = false;
  int unum = 0;
  Vorn::VecPosition torso;
  Vorn::Quaternion torsoQuat;
  Vorn::VecPosition camera;
  Vorn::Quaternion cameraQuat;
  // x, y and facing in degrees, in the robot's own team's view.
  Vorn::VecPosition own;
  // Angles in degrees by perceptor name; two for a universal joint.
  std::vector<std::pair<std::string, std::vector<double>>> joints;
  // The robot type, where the source knows it (-1: not known).
  int type = -1;
};

// One line of ground truth: what the stand-in writes each cycle and the match recorder each
// monitor frame, so that one reader serves both.
struct TruthFrame {
  double time = 0;
  double gameTime = 0;
  std::string playMode;
  Vorn::VecPosition ball;
  std::vector<TruthPlayer> players;
  // Only a stream that carries the scores has them.
  bool hasScore = false;
  int scoreLeft = 0;
  int scoreRight = 0;

  // The JSON object, one line without its end of line.
  std::string json() const;
  // Fixed-point with four decimals; nothing prints as "-0.0000".
  static std::string number(double d);
};

#endif
