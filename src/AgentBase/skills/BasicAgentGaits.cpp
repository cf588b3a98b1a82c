#include "data/InstallLayout.h"
#include "motions/MotionTables.h"
#include "skills/BasicAgent.h"
#include "skills/MotionPlayer.h"
#include "skills/MotionRun.h"
#include "skills/OwnWalk.h"
#include "soccer/AgentSettings.h"
#include "world/WorldModel.h"

#include <iostream>

namespace {
// A gait holds its preparation pose this long after a start before its first step.
constexpr Time PreparationTime = 1;
// howToTurn turns only when the ball is further off to one side than this measure.
constexpr double TurnThreshold = 20;
} // namespace

bool BasicAgent::walkStraight(bool& bStart) {
  if (usesOwnMotions()) {
    bStart = false;
    if (!walkOwn({ownWalk().parameters().walkSpeed, 0, 0}))
      return false;
    who = MotionKind::Walking;
    return true;
  }
  static MotionRun run;
  // After turning or getting up, every cycle of the first stride balances first; the
  // stride's own commands then replace the pose's for the legs.
  if (who == MotionKind::Turning || who == MotionKind::GettingUp)
    balance(bStart);
  const Time dt = gaitElapsed(run, bStart);
  if (dt < 0)
    std::cout << "delta time<0" << std::endl;
  if (!playGaitStep(MotionTables::walkStride(), run, dt))
    return false;
  who = MotionKind::Walking;
  return true;
}

bool BasicAgent::turnToLeftHeuristic(const AngDeg& /*ang*/, bool& bStart) {
  if (usesOwnMotions()) {
    bStart = false;
    who = MotionKind::Turning;
    return walkOwn({0, 0, ownWalk().parameters().turnSpeed});
  }
  static MotionRun run;
  if (who > MotionKind::Turning)
    balanceTurn(bStart);
  who = MotionKind::Turning;
  return playGaitStep(MotionTables::leftTurnStep(), run, gaitElapsed(run, bStart));
}

bool BasicAgent::turnToRightHeuristic(AngDeg /*ang*/, bool& bStart) {
  if (usesOwnMotions()) {
    bStart = false;
    who = MotionKind::Turning;
    return walkOwn({0, 0, -ownWalk().parameters().turnSpeed});
  }
  static MotionRun run;
  if (who > MotionKind::Turning)
    balanceTurn(bStart);
  who = MotionKind::Turning;
  return playGaitStep(MotionTables::rightTurnStep(), run, gaitElapsed(run, bStart));
}

bool BasicAgent::balanceTurn(bool& bStart) {
  static MotionRun run;
  std::cout << "***********0000000000000000000000***balance Turn " << std::endl;
  return playPose(MotionTables::turnBalance(), run, bStart);
}

double BasicAgent::whenToTurn() { return 2 * WM->getRelativeAngle(OBJECT_BALL); }

void BasicAgent::howToTurn() {
  // Raised after each completed step, so every step begins with its preparation pose.
  static bool start = true;
  const double a = whenToTurn();
  std::cout << "Ang Less Than **************** " << a << std::endl;
  bool bDone = false;
  if (a < -TurnThreshold) {
    bDone = turnToRightHeuristic(a, start);
  } else if (a > TurnThreshold) {
    std::cerr << "Ang Greater Than 0 ***********" << std::endl;
    bDone = turnToLeftHeuristic(a, start);
  }
  if (bDone)
    start = true;
}

// A start puts the start time one preparation period ahead, so dt is negative while the
// preparation pose is held.
Time BasicAgent::gaitElapsed(MotionRun& run, bool& bStart) {
  if (bStart) {
    bStart = false;
    run.begin(WM->getTime() + PreparationTime);
  }
  return WM->getTime() - run.start();
}

// One cycle of a gait's table. A completed step restarts the step at once, without
// preparation; in that cycle it only brings its joints to rest.
bool BasicAgent::playGaitStep(const MotionTableT& table, MotionRun& run, Time dt) {
  if (MotionPlayer::play(*this, table, run, dt))
    return false;
  run.begin(WM->getTime());
  return true;
}

bool BasicAgent::usesOwnMotions() const { return AS->hasOwnMotions(); }

OwnWalk& BasicAgent::ownWalk() {
  if (!m_OwnWalk) {
    m_OwnWalk = std::make_unique<OwnWalk>();
    const std::string& strFile = AS->getWalkFile();
    m_OwnWalk->load(strFile.empty() ? Vorn::InstallLayout::dataPath() + "/walk.conf" : strFile);
  }
  return *m_OwnWalk;
}

bool BasicAgent::walkOwn(const WalkCommandT& cmd) { return ownWalk().drive(*this, *WM, cmd); }

void BasicAgent::restartOwnWalk() { ownWalk().restart(); }
