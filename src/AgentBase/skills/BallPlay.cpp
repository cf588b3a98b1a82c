#include "skills/BallPlay.h"

#include "math/MathHelpers.h"
#include "walking/WalkEngine.h"

#include <algorithm>
#include <cmath>

using Vorn::VecPosition;

namespace {
// Our kick (the right leg's) sends the ball 2 m or more when the ball lies close before the
// right foot, which stands KickRight to the right of the torso; nearer, the foot only pushes
// it, and further off it glances off the ball. The player sees the ball about 1.2 cm nearer
// than it lies: in 68 kicks on the real server, of those begun with the ball seen less than
// 0.150 m ahead of the camera, 20 of 20 went 2 m or more; at 0.150 to 0.155, 15 of 19; further
// off, 13 of 29. So the player aims at 0.145, and kicks a ball seen up to 8 mm further. Nearer
// it may be by 2 cm: of 40 kicks, the 16 begun with the ball seen 0.125 to 0.137 ahead went
// 2 m or more as often (13 of them) as the 24 begun nearer 0.145 (19). With 8 mm either way,
// robots that stopped to measure the ball often found it too near, and stepped back first.
constexpr double KickAhead = 0.145;
constexpr double KickRight = 0.06;
constexpr double KickAheadTolerance = 0.008;
constexpr double KickNearTolerance = 0.02;
constexpr double KickSideTolerance = 0.025;
// A ball struck squarely leaves about 10 degrees to the left of the way the torso faced when
// the kick began, and about 5 degrees further left for every centimetre it lay further left
// before the foot (17 kicks on the real server, 7.6 degrees either way from that line).
// Lining up takes the turn off the goal's direction.
constexpr AngDeg KickTurn = 10;
constexpr double KickTurnPerMetre = 490;
// The goal is 2.1 m wide and the kick's own spread is some degrees: this much error of the way
// the kick is expected to send the ball is taken as lined up. At 8 the robot stood measuring
// the ball for up to 11 rounds, the ball's mean place 2 to 5 cm right of the foot's middle.
constexpr AngDeg KickAimTolerance = 12;
// The player stops to measure the ball only once it sees it well inside the kick place, within
// this share of its tolerances; the mean place then needs to be within the whole of them. With
// the same bounds for both, a robot that saw the ball just inside the place stopped, measured it
// just outside, and stopped again at once, for seconds, never taking the step between.
constexpr double SettleFromShare = 0.6;

// Further than this from the next place the player turns to it and walks straight; nearer it
// steps on every axis, already facing the kick's heading.
constexpr double NearDistance = 0.35;
// Walking speed asked for (the engine's step bounds give about 0.26 m/s). On the real server
// the walk curving at 15 deg/s fell within 4 to 6 s in 8 of 10 runs to the left and 3 of 10 to
// the right, and at 7 deg/s in none of 8: so while walking the player turns at most gently, and
// beyond this facing error it turns on the spot first. Once turning on the spot it goes on
// until nearly facing the place: switching to and fro between walking and turning, as the pose
// jumped by 20 to 30 degrees with a new view, tipped the robot over again and again.
constexpr double WalkSpeed = 0.5;
constexpr AngDeg TurnOnSpotFrom = 25;
constexpr AngDeg TurnOnSpotUntil = 8;
constexpr double WalkTurnGain = 0.5;
constexpr double WalkTurnSpeed = 8;
// Walking, a facing this close to the place's direction is left alone: the pose wavers by some
// degrees from view to view, and a turn that swung from left to right with it every step or
// two came before most falls while walking.
constexpr AngDeg WalkTurnDeadband = 4;
// Turning on the spot: deg/s asked for each degree off, up to the engine's usual request
// (it turns about 72 deg/s when asked for 90).
constexpr double TurnGain = 2.5;
constexpr double TurnSpeed = 90;
// Near the place: m/s asked for each metre off on each axis, within small steps, so that the
// last centimetres are not overstepped.
constexpr double StepGain = 1.5;
constexpr double StepForward = 0.25;
constexpr double StepBackward = 0.06;
constexpr double StepSide = 0.08;
// Errors this small are left alone: the torso rocks about a centimetre with each step, and
// chasing that keeps the robot shuffling from side to side. Kept below the part of the kick
// place's tolerance ahead that starts the measuring (SettleFromShare): with more, the robot
// stopped short, just out of the place, and stood there without kicking.
constexpr double StepDeadband = 0.004;
constexpr AngDeg TurnDeadband = 3;
// From afar the player heads for a place this far behind the kick spot on the line to the goal,
// so that it arrives nearly lined up and has mostly to step forward: sideways steps are the
// walk's slowest (under 0.08 m/s). Once about there it heads for the kick spot.
constexpr double ApproachBack = 0.5;
// Stepping sideways with the ball close before the feet, a foot pushed the ball along, and the
// robot followed it step after step (in 19 of 100 tries on the real server, for up to a metre).
// While the place lies further to the side than this, the player keeps the ball this much
// further ahead than the kick place. Beyond the torso's swing over the feet (up to 3 cm either
// way): with 3 cm the player stepped to and fro with each swing and stayed where it was.
constexpr double SideFirst = 0.08;
constexpr double SideClear = 0.05;
constexpr double SpotFrom = ApproachBack + 0.1;

// When the player is not this far behind the ball on the line to the goal, it walks to a place
// beside the ball first (this far to the side and behind it), instead of through the ball.
constexpr double BehindMargin = 0.1;
constexpr double DetourSide = 0.45;
constexpr double DetourBack = 0.3;

// Once stopped the torso still rocks from side to side over the feet, by up to 5 cm and about
// twice a second after sideways steps, while the ball lies still before the feet: the ball is
// measured over this long and its mean place decides the kick.
constexpr Time SettleTime = 0.6;
// After a kick or a get-up the legs bend back into the walk's stance before the next walk.
constexpr Time RecoverTime = 0.8;
// A get-up's table ends while the robot is still rising from sitting: the legs are held where
// it left them this long first. Bending them into the walk's stance at once tipped the robot
// back over on the real server, again and again.
constexpr Time HoldAfterGetUp = 1.5;
// A teammate this much nearer the ball than the player is left to play it; about as near, both
// go for it rather than neither.
constexpr double NearerBy = 0.3;
// Searching turns on the spot at this rate.
constexpr double SearchTurn = 60;
// Walking speeds asked for rise at most this fast (per second) and drop at once: starting to
// walk at full speed straight out of a turn on the spot tipped the robot over.
constexpr double ForwardRise = 1.0;
constexpr double SideRise = 0.5;
constexpr double TurnRise = 300;

VecPosition unit(AngDeg ang) {
  return VecPosition(std::cos(Vorn::Deg2Rad(ang)), std::sin(Vorn::Deg2Rad(ang)), 0);
}

AngDeg angleOff(AngDeg target, AngDeg current) {
  return VecPosition::normalizeAngle(target - current);
}

// A vector of the field's frame on a frame facing `heading`: x ahead, y to the left.
VecPosition onFrame(const VecPosition& v, AngDeg heading) {
  const VecPosition f = unit(heading);
  return VecPosition(v.getX() * f.getX() + v.getY() * f.getY(),
                     -v.getX() * f.getY() + v.getY() * f.getX(), 0);
}

// An error left alone within a band around zero, and whole beyond it: lining up, an error just
// beyond the band must still ask for a step that closes it, or the player stands just out of
// the kick place, measuring the ball again and again.
double outside(double d, double dBand) { return std::fabs(d) <= dBand ? 0 : d; }

// What is left of an error beyond a band around zero.
double beyond(double d, double dBand) {
  return std::fabs(d) <= dBand ? 0 : d - std::copysign(dBand, d);
}

VecPosition flat(const VecPosition& v) { return VecPosition(v.getX(), v.getY(), 0); }
} // namespace

VecPosition BallPlay::ballOnBody(const BallPlayViewT& view) {
  return onFrame(flat(view.ball) - flat(view.self), view.heading);
}

AngDeg BallPlay::kickHeading(const BallPlayViewT& view) {
  return VecPosition::normalizeAngle((flat(view.goal) - flat(view.ball)).getDirection() - KickTurn);
}

VecPosition BallPlay::kickSpot(const BallPlayViewT& view) {
  const AngDeg heading = kickHeading(view);
  return flat(view.ball) - unit(heading) * KickAhead + unit(heading + 90) * KickRight;
}

VecPosition BallPlay::waypoint(const BallPlayViewT& view) {
  const AngDeg heading = kickHeading(view);
  const VecPosition fromBall = onFrame(flat(view.self) - flat(view.ball), heading);
  if (fromBall.getX() <= -BehindMargin) {
    const VecPosition spot = kickSpot(view);
    if ((spot - flat(view.self)).getMagnitude() <= SpotFrom)
      return spot;
    return spot - unit(heading) * ApproachBack;
  }
  const double dSide = fromBall.getY() >= 0 ? 1 : -1;
  return flat(view.ball) - unit(heading) * DetourBack + unit(heading + 90) * (dSide * DetourSide);
}

bool BallPlay::turnsOnSpot(const BallPlayViewT& view, const VecPosition& target, bool bTurning) {
  const VecPosition offset = flat(target) - flat(view.self);
  if (offset.getMagnitude() <= NearDistance)
    return false;
  const AngDeg off = angleOff(offset.getDirection(), view.heading);
  return std::fabs(off) > (bTurning ? TurnOnSpotUntil : TurnOnSpotFrom);
}

WalkCommandT BallPlay::walkTo(const BallPlayViewT& view, const VecPosition& target,
                              bool bTurnOnSpot) {
  const VecPosition offset = flat(target) - flat(view.self);
  WalkCommandT cmd;
  if (offset.getMagnitude() > NearDistance) {
    const AngDeg off = angleOff(offset.getDirection(), view.heading);
    cmd.forward = bTurnOnSpot ? 0 : WalkSpeed;
    cmd.turn = bTurnOnSpot ? std::clamp(TurnGain * off, -TurnSpeed, TurnSpeed)
                           : std::clamp(WalkTurnGain * beyond(off, WalkTurnDeadband),
                                        -WalkTurnSpeed, WalkTurnSpeed);
    return cmd;
  }
  const VecPosition rel = onFrame(offset, view.heading);
  const AngDeg off = angleOff(kickHeading(view), view.heading);
  double dAhead = rel.getX();
  const VecPosition ball = ballOnBody(view);
  if (std::fabs(rel.getY()) > SideFirst && ball.getX() > 0)
    dAhead = std::min(dAhead, ball.getX() - (KickAhead + SideClear));
  cmd.forward = std::clamp(StepGain * outside(dAhead, StepDeadband), -StepBackward, StepForward);
  cmd.left = std::clamp(StepGain * outside(rel.getY(), StepDeadband), -StepSide, StepSide);
  cmd.turn = std::clamp(TurnGain * outside(off, TurnDeadband), -TurnSpeed, TurnSpeed);
  return cmd;
}

bool BallPlay::inKickPlace(const BallPlayViewT& view, double dShare) {
  const VecPosition ball = ballOnBody(view);
  return beforeFoot(ball, dShare) && aimedAtGoal(view, ball, dShare);
}

AngDeg BallPlay::kickDirection(AngDeg heading, const VecPosition& ball) {
  return VecPosition::normalizeAngle(heading + KickTurn +
                                     KickTurnPerMetre * (ball.getY() + KickRight));
}

bool BallPlay::aimedAtGoal(const BallPlayViewT& view, const VecPosition& ball, double dShare) {
  const AngDeg toGoal = (flat(view.goal) - flat(view.ball)).getDirection();
  return std::fabs(angleOff(toGoal, kickDirection(view.heading, ball))) <=
         dShare * KickAimTolerance;
}

bool BallPlay::beforeFoot(const VecPosition& ball, double dShare) {
  const double dAhead = ball.getX() - KickAhead;
  return dAhead <= dShare * KickAheadTolerance && -dAhead <= dShare * KickNearTolerance &&
         std::fabs(ball.getY() + KickRight) <= dShare * KickSideTolerance;
}

bool BallPlay::teammateNearer(const BallPlayViewT& view) {
  const double dOwn = flat(view.self).getDistanceTo(flat(view.ball));
  return std::any_of(view.teammates.begin(), view.teammates.end(), [&](const VecPosition& mate) {
    return flat(mate).getDistanceTo(flat(view.ball)) < dOwn - NearerBy;
  });
}

void BallPlay::enter(Phase phase, Time now) {
  if (phase == Phase::Recover && m_Phase != Phase::Recover) {
    m_AfterGetUp = m_Phase == Phase::GetUp;
    m_WalkToRestart = true;
  }
  if (phase != m_Phase)
    m_PhaseStart = now;
  m_Phase = phase;
}

void BallPlay::kickEnded(Time now) {
  if (m_Phase == Phase::Kick)
    enter(Phase::Recover, now);
}

BallPlayActionT BallPlay::decide(const BallPlayViewT& view) {
  BallPlayActionT action = decideWanted(view);
  // The first decision of a run rises for one cycle.
  const Time dt = m_LastDecision < 0 ? WalkEngine::Cycle : std::max(0.0, view.now - m_LastDecision);
  m_LastDecision = view.now;
  if (action.what != PLAY_WALK) {
    m_LastWalk = WalkCommandT();
    return action;
  }
  action.walk.forward = rising(m_LastWalk.forward, action.walk.forward, ForwardRise * dt);
  action.walk.left = rising(m_LastWalk.left, action.walk.left, SideRise * dt);
  action.walk.turn = rising(m_LastWalk.turn, action.walk.turn, TurnRise * dt);
  m_LastWalk = action.walk;
  return action;
}

double BallPlay::rising(double last, double wanted, double dMaxRise) {
  if (std::fabs(wanted) <= std::fabs(last) && last * wanted >= 0)
    return wanted;
  const double dFrom = last * wanted > 0 ? last : 0;
  return std::clamp(wanted, dFrom - dMaxRise, dFrom + dMaxRise);
}

BallPlayActionT BallPlay::decideWanted(const BallPlayViewT& view) {
  m_Restart = false;
  if (view.fallen) {
    enter(Phase::GetUp, view.now);
    return {PLAY_GET_UP, {}, HEAD_STILL};
  }
  if (m_Phase == Phase::GetUp)
    enter(Phase::Recover, view.now);
  if (m_Phase == Phase::Kick)
    return {PLAY_KICK, {}, HEAD_STILL};
  if (m_Phase == Phase::Recover) {
    const BallPlayActionT action = recover(view);
    if (m_Phase == Phase::Recover)
      return action;
  }
  if (!view.poseKnown || !view.ballKnown) {
    enter(Phase::Search, view.now);
    return searchTurn();
  }
  // Ten robots round one ball knock each other over; only one at the ball is lining up.
  if (m_Phase != Phase::LineUp && m_Phase != Phase::Settle && teammateNearer(view)) {
    enter(Phase::Yield, view.now);
    return {PLAY_WALK, {}, HEAD_BALL};
  }
  return walkTowardsBall(view);
}

// Holding still after a get-up, then the walk started afresh and standing; then searching.
BallPlayActionT BallPlay::recover(const BallPlayViewT& view) {
  const Time hold = m_AfterGetUp ? HoldAfterGetUp : 0;
  const Time elapsed = view.now - m_PhaseStart;
  if (elapsed < hold)
    return {PLAY_HOLD, {}, HEAD_STILL};
  if (elapsed < hold + RecoverTime) {
    // The walk restarts in the first cycle it drives the legs again.
    m_Restart = m_WalkToRestart;
    m_WalkToRestart = false;
    return {PLAY_WALK, {}, HEAD_STILL};
  }
  enter(Phase::Search, view.now);
  return searchTurn();
}

BallPlayActionT BallPlay::walkTowardsBall(const BallPlayViewT& view) {
  const VecPosition ball = ballOnBody(view);
  m_SearchSign = ball.getY() >= 0 ? 1 : -1;
  // The head follows a known ball: a sweeping head turns faster than the pose between two
  // vision messages can follow, and the torso's heading then jumps by tens of degrees.
  const BallPlayHeadT look = HEAD_BALL;
  // Once in place the robot stops and measures the ball for a while, the head kept still: while
  // it turned after the ball the ball's place came out up to 3.5 cm off sideways on the real
  // server, enough to miss the ball with the foot.
  if (m_Phase == Phase::Settle) {
    m_SettleSum += ball;
    ++m_SettleCount;
    if (view.now - m_PhaseStart < SettleTime)
      return {PLAY_WALK, {}, HEAD_STILL};
    const VecPosition mean = m_SettleSum / m_SettleCount;
    if (beforeFoot(mean) && aimedAtGoal(view, mean)) {
      enter(Phase::Kick, view.now);
      return {PLAY_KICK, {}, HEAD_STILL};
    }
    enter(Phase::LineUp, view.now);
  } else if (inKickPlace(view, SettleFromShare)) {
    enter(Phase::Settle, view.now);
    m_SettleSum = VecPosition(0, 0, 0);
    m_SettleCount = 0;
    return {PLAY_WALK, {}, HEAD_STILL};
  }
  const VecPosition target = waypoint(view);
  const bool bNear = (target - flat(view.self)).getMagnitude() <= NearDistance;
  enter(bNear ? Phase::LineUp : Phase::Approach, view.now);
  m_TurningOnSpot = turnsOnSpot(view, target, m_TurningOnSpot);
  return {PLAY_WALK, walkTo(view, target, m_TurningOnSpot), look};
}

BallPlayActionT BallPlay::searchTurn() const {
  WalkCommandT cmd;
  cmd.turn = m_SearchSign * SearchTurn;
  return {PLAY_WALK, cmd, HEAD_SWEEP};
}
