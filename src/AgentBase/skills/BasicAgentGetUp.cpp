#include "motions/MotionTables.h"
#include "skills/BasicAgent.h"
#include "skills/MotionRun.h"
#include "soccer/AgentSettings.h"
#include "world/WorldModel.h"

namespace {

// Our own get-up for a fall state, or null when the robot stands.
const MotionTableT* ownGetUp(AgentFallStateT state) {
  switch (state) {
  case AS_FALLEN_BACK:
    return &MotionTables::ownBackGetUp();
  case AS_FALLEN_FRONT:
    return &MotionTables::ownFrontGetUp();
  case AS_FALLEN_LEFT:
    return &MotionTables::ownLeftSideGetUp();
  case AS_FALLEN_RIGHT:
    return &MotionTables::ownRightSideGetUp();
  default:
    return nullptr;
  }
}

} // namespace

void BasicAgent::Stand() {
  if (AS->hasOwnMotions()) {
    standOwn();
    return;
  }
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

// Should a get-up end with the robot still down, the fall state is looked at afresh and the
// get-up of the side it then lies on starts.
void BasicAgent::standOwn() {
  static bool start = true;
  static MotionRun run;
  const MotionTableT* table = ownGetUp(WM->getAgentFallState());
  if (table != nullptr && playGetUp(*table, run, start)) {
    WM->setAgentStoodUp();
    start = true;
  }
}

bool BasicAgent::StandUpw(bool& bStart) {
  static MotionRun run;
  return playGetUp(MotionTables::backGetUp(), run, bStart);
}

bool BasicAgent::StandUps(bool& bStart) {
  static MotionRun run;
  return playGetUp(MotionTables::frontGetUp(), run, bStart);
}

bool BasicAgent::StandUpsideL(bool& bStart) {
  static MotionRun run;
  return playGetUp(MotionTables::leftSideGetUp(), run, bStart);
}

bool BasicAgent::StandUpsideR(bool& bStart) {
  static MotionRun run;
  return playGetUp(MotionTables::rightSideGetUp(), run, bStart);
}

// Progress follows simulation time, not calls: skipped cycles skip ahead, and the caller
// raises bStart again when it wants the sequence anew.
bool BasicAgent::playGetUp(const MotionTableT& table, MotionRun& run, bool& bStart) {
  who = MotionKind::GettingUp;
  return playFromStart(table, run, bStart);
}
