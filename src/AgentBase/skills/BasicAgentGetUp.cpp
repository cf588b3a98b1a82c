#include "motions/MotionTables.h"
#include "skills/BasicAgent.h"
#include "skills/MotionPlayer.h"
#include "world/WorldModel.h"

void BasicAgent::Stand() {
  // Shared by the four sequences: a fall that changes sides mid-sequence finishes at once.
  static bool start = true;
  bool bDone = false;
  switch (WM->getAgentFallState()) {
  case AS_FALLEN_BACK:
    bDone = StandUpw(start);
    break;
  case AS_FALLEN_FRONT:
    bDone = StandUps(start);
    break;
  case AS_FALLEN_LEFT:
    bDone = StandUpsideL(start);
    break;
  case AS_FALLEN_RIGHT:
    bDone = StandUpsideR(start);
    break;
  default:
    return;
  }
  if (bDone) {
    WM->setAgentStoodUp();
    start = true;
  }
}

bool BasicAgent::StandUpw(bool& bStart) {
  static Time time = 0;
  return playGetUp(MotionTables::backGetUp(), time, bStart);
}

bool BasicAgent::StandUps(bool& bStart) {
  static Time time = 0;
  return playGetUp(MotionTables::frontGetUp(), time, bStart);
}

bool BasicAgent::StandUpsideL(bool& bStart) {
  static Time time = 0;
  return playGetUp(MotionTables::leftSideGetUp(), time, bStart);
}

bool BasicAgent::StandUpsideR(bool& bStart) {
  static Time time = 0;
  return playGetUp(MotionTables::rightSideGetUp(), time, bStart);
}

// Progress follows simulation time, not calls: skipped cycles skip ahead, and the caller
// raises bStart again when it wants the sequence anew.
bool BasicAgent::playGetUp(const MotionTableT& table, Time& time, bool& bStart) {
  who = MotionKind::GettingUp;
  if (bStart) {
    bStart = false;
    time = WM->getTime();
  }
  return !MotionPlayer::play(*this, table, WM->getTime() - time);
}
