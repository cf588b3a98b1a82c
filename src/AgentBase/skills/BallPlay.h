#ifndef BALL_PLAY_H
#define BALL_PLAY_H

#include "math/VecPosition.h"
#include "soccer/SoccerTypes.h"
#include "walking/Footstep.h"

#include <vector>

// What a field player knows in one cycle of play, on the field's frame (metres, degrees).
struct BallPlayViewT {
  Time now = 0;
  bool fallen = false;
  // The torso's place on the ground and the way it faces; without a pose nothing is walked to.
  bool poseKnown = false;
  Vorn::VecPosition self;
  AngDeg heading = 0;
  // The ball where it was last seen; known only when seen lately.
  bool ballKnown = false;
  Vorn::VecPosition ball;
  // The centre of the goal to kick at.
  Vorn::VecPosition goal;
  // Where teammates seen lately stand (not the goalkeeper).
  std::vector<Vorn::VecPosition> teammates;
};

// What to do this cycle: get up, hold the legs where they are, walk (all zero stands), or play
// the kick.
enum BallPlayDoT { PLAY_GET_UP, PLAY_HOLD, PLAY_WALK, PLAY_KICK };
// What the head does: sweep for the ball, look at it, or keep still.
enum BallPlayHeadT { HEAD_SWEEP, HEAD_BALL, HEAD_STILL };

struct BallPlayActionT {
  BallPlayDoT what = PLAY_WALK;
  WalkCommandT walk;
  BallPlayHeadT head = HEAD_SWEEP;
};

// A field player's play with the ball: find it, walk to a spot behind it on the line to the
// goal, line the right foot up with it, stop, kick, and stand a moment before starting over. A
// fall interrupts any of it for getting up. A player that is not about to kick leaves the ball
// to a teammate clearly nearer it and stands watching the ball. Pure decisions: the caller
// carries them out and says when the kick has been played.
class BallPlay {
public:
  enum class Phase { Search, Approach, LineUp, Settle, Kick, Recover, GetUp, Yield };
  BallPlayActionT decide(const BallPlayViewT& view);
  // The kick's motion has ended; the player stands a moment before walking again.
  void kickEnded(Time now);
  Phase phase() const { return m_Phase; }
  // True when the walk of the last decision starts afresh from standing: the first walk after a
  // kick or a get-up, whose legs are where that motion left them.
  bool motionRestarts() const { return m_Restart; }

  // The ball in the torso's own frame: x ahead, y to the left.
  static Vorn::VecPosition ballOnBody(const BallPlayViewT& view);
  // Where the torso stands to kick: behind the ball on the line from the goal, shifted so that
  // the ball lies before the kicking foot.
  static Vorn::VecPosition kickSpot(const BallPlayViewT& view);
  // The heading to kick from: towards the goal, less the kick's own turn of the ball.
  static AngDeg kickHeading(const BallPlayViewT& view);
  // The next place to walk to: from afar a place behind the kick spot, near it the kick spot
  // itself, or a place beside the ball first when the ball stands between the player and it.
  static Vorn::VecPosition waypoint(const BallPlayViewT& view);
  // Whether the walk towards a far place turns on the spot: when facing too far off it, and
  // once `bTurning` so, until nearly facing it.
  static bool turnsOnSpot(const BallPlayViewT& view, const Vorn::VecPosition& target,
                          bool bTurning);
  // The walk towards a place: far off it walks on, turning gently, or turns to it on the spot;
  // near it steps towards it on every axis while turning to the kick's heading.
  static WalkCommandT walkTo(const BallPlayViewT& view, const Vorn::VecPosition& target,
                             bool bTurnOnSpot);
  // A speed on the way from `last` to `wanted`: a rise in either direction by at most
  // `dMaxRise`, a drop at once.
  static double rising(double last, double wanted, double dMaxRise);
  // The ball lies before the kicking foot and the kick from here would send it towards the goal,
  // within `dShare` of the kick place's tolerances.
  static bool inKickPlace(const BallPlayViewT& view, double dShare = 1);
  // The ball, on the torso's frame, lies before the kicking foot.
  static bool beforeFoot(const Vorn::VecPosition& ball, double dShare = 1);
  // The way the kick is expected to send a ball lying at `ball` on the frame of a torso facing
  // `heading`.
  static AngDeg kickDirection(AngDeg heading, const Vorn::VecPosition& ball);
  // The kick from here, with the ball at `ball` on the torso's frame, would send it towards the
  // goal.
  static bool aimedAtGoal(const BallPlayViewT& view, const Vorn::VecPosition& ball,
                          double dShare = 1);
  // A teammate stands clearly nearer the ball than the player.
  static bool teammateNearer(const BallPlayViewT& view);

private:
  BallPlayActionT decideWanted(const BallPlayViewT& view);
  void enter(Phase phase, Time now);
  BallPlayActionT walkTowardsBall(const BallPlayViewT& view);
  BallPlayActionT searchTurn() const;
  BallPlayActionT recover(const BallPlayViewT& view);

  Phase m_Phase = Phase::Search;
  Time m_PhaseStart = 0;
  bool m_Restart = false;
  // Whether the recovery follows a get-up, which ends with the robot still rising.
  bool m_AfterGetUp = false;
  bool m_WalkToRestart = false;
  // The ball on the torso's frame, summed over the cycles of standing still before a kick.
  Vorn::VecPosition m_SettleSum;
  int m_SettleCount = 0;
  // The side the search turns to: towards where the ball was last seen.
  double m_SearchSign = 1;
  bool m_TurningOnSpot = false;
  // The walk asked for last, for the speeds' gradual rise.
  WalkCommandT m_LastWalk;
  Time m_LastDecision = -1;
};

#endif
