#include "motions/MotionTables.h"
#include "skills/BasicAgent.h"
#include "skills/MotionPlayer.h"
#include "skills/MotionRun.h"
#include "world/WorldModel.h"

#include <iostream>

using Vorn::VecPosition;

namespace {
// The kick is worth doing only with the ball at the foot...
constexpr double KickReach = 0.3;
// ...and close to this point in front of the opponents' goal.
const VecPosition KickSpot(6, 0, 0);
constexpr double KickSpotRadius = 1.5;
} // namespace

bool BasicAgent::balance(bool& bStart) {
  static MotionRun run;
  std::cout << "***********0000000000000000000000***balance" << std::endl;
  return playPose(MotionTables::walkBalance(), run, bStart);
}

bool BasicAgent::kickHeuristickic(bool& bStart) {
  static MotionRun run;
  return playFromStart(MotionTables::rightKick(), run, bStart);
}

bool BasicAgent::kickOwn(bool& bStart) {
  static MotionRun run;
  return playFromStart(MotionTables::ownRightKick(), run, bStart);
}

bool BasicAgent::playFromStart(const MotionTableT& table, MotionRun& run, bool& bStart) {
  if (bStart) {
    bStart = false;
    run.begin(WM->getTime());
  }
  return !MotionPlayer::play(*this, table, run, WM->getTime() - run.start());
}

bool BasicAgent::ShallIKick() {
  const VecPosition ball = WM->getGlobalPosition(OBJECT_BALL);
  return ball.getDistanceTo(WM->getAgentPosition()) < KickReach &&
         ball.getDistanceTo(KickSpot) < KickSpotRadius;
}

// The balancing poses start without delay and say so on both streams in every call.
bool BasicAgent::playPose(const MotionTableT& table, MotionRun& run, bool& bStart) {
  std::cerr << "Walking ... " << std::endl;
  return playFromStart(table, run, bStart);
}
