#include "skills/BallPlay.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using Vorn::VecPosition;
using Phase = BallPlay::Phase;

const VecPosition RightGoal(15, 0, 0);

// A standing player that knows its place and sees the ball.
BallPlayViewT view(const VecPosition& self, AngDeg heading, const VecPosition& ball,
                   const VecPosition& goal = RightGoal, Time now = 10) {
  BallPlayViewT v;
  v.now = now;
  v.poseKnown = true;
  v.self = self;
  v.heading = heading;
  v.ballKnown = true;
  v.ball = ball;
  v.goal = goal;
  return v;
}

// The player placed where the ball play would kick from, facing as it would.
BallPlayViewT inPlace(const VecPosition& ball, const VecPosition& goal = RightGoal) {
  BallPlayViewT v = view(VecPosition(0, 0, 0), 0, ball, goal);
  v.self = BallPlay::kickSpot(v);
  v.heading = BallPlay::kickHeading(v);
  return v;
}

VecPosition turned(const VecPosition& v, AngDeg ang) {
  const double c = std::cos(ang * M_PI / 180), s = std::sin(ang * M_PI / 180);
  return VecPosition(c * v.getX() - s * v.getY(), s * v.getX() + c * v.getY(), 0);
}

// The sign of a walking speed: 1, -1 or 0 for none.
int sign(double d) { return d > 1e-9 ? 1 : (d < -1e-9 ? -1 : 0); }

// A goal 10 m from the ball placed so that the kick's heading from the ball is along x: the
// kick is aimed a little to the right of the goal.
VecPosition goalForKickAlongX(const VecPosition& ball) {
  const AngDeg heading =
      BallPlay::kickHeading(view(VecPosition(0, 0, 0), 0, ball, ball + VecPosition(10, 0, 0)));
  return ball + turned(VecPosition(10, 0, 0), -heading);
}

TEST(BallPlayGeometry, BallOnBodyIsAheadAndToTheLeftOfTheTorso) {
  const struct {
    VecPosition self;
    AngDeg heading;
    VecPosition ball, expected;
  } cases[] = {
      {{0, 0, 0.5}, 0, {1, 0, 0.04}, {1, 0, 0}},
      {{0, 0, 0.5}, 90, {1, 0, 0.04}, {0, -1, 0}},
      {{2, 1, 0.5}, 180, {1, 1.5, 0.04}, {1, -0.5, 0}},
      {{-3, -3, 0.5}, -45, {-2, -4, 0.04}, {std::sqrt(2.0), 0, 0}},
  };
  for (const auto& c : cases) {
    const VecPosition got = BallPlay::ballOnBody(view(c.self, c.heading, c.ball));
    EXPECT_NEAR(got.getX(), c.expected.getX(), 1e-9) << c.heading;
    EXPECT_NEAR(got.getY(), c.expected.getY(), 1e-9) << c.heading;
  }
}

// Wherever the ball and whichever goal, the kick spot faces a little to the right of the goal
// (the kick sends the ball to the left of the way the torso faces) with the ball a little ahead
// and to the right, and standing there is the kick place.
TEST(BallPlayGeometry, KickSpotPutsTheBallBeforeTheRightFootFacingTheGoal) {
  const struct {
    VecPosition ball, goal;
  } cases[] = {{{0, 0, 0}, RightGoal},
               {{5, 4, 0}, RightGoal},
               {{-6, -7, 0}, RightGoal},
               {{2, 3, 0}, {-15, 0, 0}}};
  for (const auto& c : cases) {
    const BallPlayViewT v = inPlace(c.ball, c.goal);
    const AngDeg toGoal = (c.goal - c.ball).getDirection();
    const AngDeg off = VecPosition::normalizeAngle(v.heading - toGoal);
    EXPECT_LT(off, 0) << c.ball;
    EXPECT_GT(off, -20) << c.ball;
    const VecPosition ball = BallPlay::ballOnBody(v);
    EXPECT_GT(ball.getX(), 0.1) << c.ball;
    EXPECT_LT(ball.getX(), 0.2) << c.ball;
    EXPECT_LT(ball.getY(), -0.03) << c.ball;
    EXPECT_GT(ball.getY(), -0.09) << c.ball;
    EXPECT_TRUE(BallPlay::inKickPlace(v)) << c.ball;
  }
}

// Out of the kick place by a few centimetres on either axis, or turned off the goal's line.
TEST(BallPlayGeometry, KickPlaceHasTightBounds) {
  const struct {
    const char* what;
    VecPosition shift; // of the torso, on its own frame
    AngDeg turn;
    bool inPlace;
  } cases[] = {
      {"exactly", {0, 0, 0}, 0, true},
      {"5 mm back", {-0.005, 0, 0}, 0, true},
      {"1 cm back", {-0.01, 0, 0}, 0, false},
      {"1.5 cm forward", {0.015, 0, 0}, 0, true},
      {"2.5 cm forward", {0.025, 0, 0}, 0, false},
      {"1 cm left", {0, 0.01, 0}, 0, true},
      {"3 degrees", {0, 0, 0}, 3, true},
      {"6 cm back", {-0.06, 0, 0}, 0, false},
      {"6 cm forward", {0.06, 0, 0}, 0, false},
      {"5 cm left", {0, 0.05, 0}, 0, false},
      {"5 cm right", {0, -0.05, 0}, 0, false},
      {"15 degrees", {0, 0, 0}, 15, false},
      {"-15 degrees", {0, 0, 0}, -15, false},
  };
  for (const auto& c : cases) {
    BallPlayViewT v = inPlace(VecPosition(3, 2, 0));
    v.self += turned(c.shift, v.heading);
    v.heading += c.turn;
    EXPECT_EQ(BallPlay::inKickPlace(v), c.inPlace) << c.what;
  }
}

// The kick sends a ball that lies further left before the foot further left: whether it goes
// towards the goal depends on both the torso's facing and where the ball lies.
TEST(BallPlayGeometry, KickIsAimedByFacingAndWhereTheBallLies) {
  const BallPlayViewT placed = inPlace(VecPosition(3, 2, 0));
  const VecPosition ball = BallPlay::ballOnBody(placed);
  const AngDeg toGoal = (RightGoal - placed.ball).getDirection();
  EXPECT_NEAR(BallPlay::kickDirection(placed.heading, ball), toGoal, 1e-9);
  const struct {
    const char* what;
    double dLeft; // the ball, further left before the foot
    AngDeg turn;  // the torso, turned left
    bool aimed;
  } cases[] = {{"as placed", 0, 0, true},
               {"ball 1 cm left", 0.01, 0, true},
               {"ball 3 cm left", 0.03, 0, false},
               {"ball 3 cm right", -0.03, 0, false},
               {"ball 3 cm left, torso turned right", 0.03, -15, true},
               {"ball 3 cm right, torso turned left", -0.03, 15, true},
               {"torso turned 15 degrees", 0, 15, false}};
  for (const auto& c : cases) {
    BallPlayViewT v = placed;
    v.heading += c.turn;
    EXPECT_EQ(BallPlay::aimedAtGoal(v, ball + VecPosition(0, c.dLeft, 0)), c.aimed) << c.what;
  }
}

// Far behind the ball the player heads for a place behind the kick spot on the line to the
// goal, near it for the spot itself; level with the ball or beyond it, it first goes round the
// ball on its own side.
TEST(BallPlayGeometry, WaypointGoesRoundTheBallOnThePlayersSide) {
  const VecPosition ball(0, 0, 0);
  const VecPosition goal = goalForKickAlongX(ball);
  const VecPosition spot = inPlace(ball, goal).self;
  const struct {
    const char* what;
    VecPosition self;
    int side;  // 0: on the line behind the ball; +1 / -1: beside the ball on the left / right
    bool spot; // the kick spot itself
  } cases[] = {
      {"far behind", {-3, 0, 0}, 0, false},
      {"behind, off to the left", {-2, 2, 0}, 0, false},
      {"just behind the spot", {-0.4, 0.1, 0}, 0, true},
      {"level on the left", {0, 1, 0}, 1, false},
      {"level on the right", {0, -1, 0}, -1, false},
      {"beyond on the left", {2, 0.5, 0}, 1, false},
      {"beyond on the right", {2, -0.5, 0}, -1, false},
  };
  for (const auto& c : cases) {
    const VecPosition next = BallPlay::waypoint(view(c.self, 0, ball, goal));
    if (c.spot) {
      EXPECT_NEAR(next.getDistanceTo(spot), 0, 1e-9) << c.what;
    } else if (c.side == 0) {
      EXPECT_NEAR(next.getY(), spot.getY(), 0.05) << c.what;
      EXPECT_LT(next.getX(), spot.getX() - 0.3) << c.what;
      EXPECT_GT(next.getX(), spot.getX() - 1) << c.what;
    } else {
      EXPECT_LT(next.getX(), ball.getX() - 0.2) << c.what;
      EXPECT_GT(next.getY() * c.side, 0.3) << c.what;
    }
  }
}

// Only a teammate clearly nearer the ball counts; about as near, both go for it.
TEST(BallPlayGeometry, TeammateNearerTheBall) {
  const VecPosition self(-2, 0, 0), ball(0, 0, 0);
  const struct {
    const char* what;
    std::vector<VecPosition> mates;
    bool nearer;
  } cases[] = {
      {"nobody", {}, false},
      {"one far off", {{5, 5, 0}}, false},
      {"one as near on the other side", {{2, 0, 0}}, false},
      {"one a little nearer", {{0, 1.8, 0}}, false},
      {"one clearly nearer", {{0, 1.5, 0}}, true},
      {"a far and a near one", {{8, 0, 0}, {-0.5, 0.5, 0}}, true},
      {"clearly nearer on the ground, seen by its head", {{0, 1.65, 0.55}}, true},
  };
  for (const auto& c : cases) {
    BallPlayViewT v = view(self, 0, ball);
    v.teammates = c.mates;
    EXPECT_EQ(BallPlay::teammateNearer(v), c.nearer) << c.what;
  }
}

// Far from the target: walk towards it turning gently, or turn to it on the spot when facing far
// off it. Near: small steps on every axis towards it while turning to the kick's heading,
// nothing within a few millimetres.
TEST(BallPlayGeometry, WalkCommandsTowardsATarget) {
  const VecPosition ball(5, 0, 0);
  const VecPosition goal = goalForKickAlongX(ball);
  const struct {
    const char* what;
    VecPosition self;
    AngDeg heading;
    VecPosition target;
    bool onSpot;
    int forward, left, turn; // signs expected
    bool fast;               // the full walking request
  } cases[] = {
      {"far ahead", {0, 0, 0}, 0, {3, 0, 0}, false, 1, 0, 0, true},
      {"far, a little left", {0, 0, 0}, 0, {3, 0.6, 0}, false, 1, 0, 1, true},
      {"far, nearly ahead", {0, 0, 0}, 0, {3, 0.15, 0}, false, 1, 0, 0, true},
      {"far behind, a little right", {0, 0, 0}, 0, {-3, -0.1, 0}, true, 0, 0, -1, false},
      {"far behind, a little left", {0, 0, 0}, 0, {-3, 0.1, 0}, true, 0, 0, 1, false},
      {"far to the right", {0, 0, 0}, 90, {3, 0, 0}, true, 0, 0, -1, false},
      {"near, ahead and left", {0, 0, 0}, 0, {0.2, 0.1, 0}, true, 1, 1, 0, false},
      {"near, behind and right", {0, 0, 0}, 0, {-0.2, -0.1, 0}, false, -1, -1, 0, false},
      {"near, turned off", {0, 0, 0}, 30, {0.002, 0.002, 0}, false, 0, 0, -1, false},
      {"there", {0, 0, 0}, 0, {0.003, -0.003, 0}, false, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    const WalkCommandT cmd =
        BallPlay::walkTo(view(c.self, c.heading, ball, goal), c.target, c.onSpot);
    EXPECT_EQ(sign(cmd.forward), c.forward) << c.what;
    EXPECT_EQ(sign(cmd.left), c.left) << c.what;
    EXPECT_EQ(sign(cmd.turn), c.turn) << c.what;
    EXPECT_EQ(cmd.forward >= 0.3, c.fast) << c.what;
    EXPECT_LE(std::fabs(cmd.turn), 90) << c.what;
    if (c.fast) {
      EXPECT_LE(std::fabs(cmd.turn), 10) << c.what << ": walking turns gently";
    }
  }
}

// Near the target an error just beyond the dead band asks for its whole size, not the part
// beyond the band: a step a few millimetres short of the kick place must still be taken.
TEST(BallPlayGeometry, SmallErrorsNearTheTargetAreClosedWhole) {
  const VecPosition ball(5, 0, 0);
  const BallPlayViewT v = view(VecPosition(0, 0, 0), 0, ball, goalForKickAlongX(ball));
  const WalkCommandT ahead = BallPlay::walkTo(v, VecPosition(0.007, 0, 0), false);
  EXPECT_GE(ahead.forward, 0.007);
  const WalkCommandT left = BallPlay::walkTo(v, VecPosition(0, 0.007, 0), false);
  EXPECT_GE(left.left, 0.007);
  BallPlayViewT turnedOff = v;
  turnedOff.heading = -4;
  EXPECT_GE(BallPlay::walkTo(turnedOff, VecPosition(0, 0, 0), false).turn, 4);
}

// Near the kick place but well to its side, the player steps back from a ball close before its
// feet before stepping across, so that the foot does not push the ball along; a ball further
// ahead is walked up to while stepping across.
TEST(BallPlayGeometry, StepsAcrossOnlyWithTheBallClearOfTheFeet) {
  const VecPosition ball(5, 0, 0);
  const VecPosition goal = goalForKickAlongX(ball);
  // Facing along x, the kick's heading.
  const BallPlayViewT v = view(VecPosition(0, 0, 0), 0, ball, goal);
  const VecPosition spot = BallPlay::kickSpot(v);
  const struct {
    const char* what;
    VecPosition ball; // on the torso's frame
    int forward, left;
  } cases[] = {
      {"close, 15 cm to the right of the place", {0.16, -0.21, 0}, -1, -1},
      {"close, 15 cm to the left of the place", {0.16, 0.09, 0}, -1, 1},
      {"far enough ahead, to the right", {0.25, -0.21, 0}, 1, -1},
      {"close, 2 cm to the right", {0.12, -0.08, 0}, -1, -1},
      {"just short of the place, in line", {0.16, -0.06, 0}, 1, 0},
  };
  for (const auto& c : cases) {
    BallPlayViewT w = v;
    w.self = ball - c.ball;
    const WalkCommandT cmd = BallPlay::walkTo(w, spot, false);
    EXPECT_EQ(sign(cmd.forward), c.forward) << c.what;
    EXPECT_EQ(sign(cmd.left), c.left) << c.what;
  }
}

// Turning on the spot starts only well off the place's direction and, once started, goes on
// until nearly facing it: a pose that jumps by 20 or 30 degrees does not flip the walk to and
// fro. Near the place the player steps on every axis instead.
TEST(BallPlayGeometry, TurnsOnTheSpotWithHysteresis) {
  const VecPosition target(3, 0, 0);
  const struct {
    AngDeg off;
    bool turning, onSpot;
  } cases[] = {{5, false, false},  {20, false, false}, {-20, false, false}, {35, false, true},
               {-35, false, true}, {20, true, true},   {-12, true, true},   {5, true, false},
               {-5, true, false},  {179, false, true}};
  for (const auto& c : cases) {
    const BallPlayViewT v = view(VecPosition(0, 0, 0), -c.off, VecPosition(5, 0, 0));
    EXPECT_EQ(BallPlay::turnsOnSpot(v, target, c.turning), c.onSpot)
        << c.off << (c.turning ? " turning" : " walking");
  }
  const BallPlayViewT near = view(VecPosition(0, 0, 0), 90, VecPosition(5, 0, 0));
  EXPECT_FALSE(BallPlay::turnsOnSpot(near, VecPosition(0.2, 0, 0), true));
}

// Speeds asked for rise gradually, in either direction, and drop at once; a change of
// direction drops to nothing first.
TEST(BallPlayGeometry, SpeedsRiseGraduallyAndDropAtOnce) {
  const struct {
    double last, wanted, expected;
  } cases[] = {{0, 0.5, 0.02},     {0.2, 0.5, 0.22},  {0.49, 0.5, 0.5},    {0.5, 0.1, 0.1},
               {0.5, 0, 0},        {0, -0.5, -0.02},  {-0.3, -0.5, -0.32}, {-0.3, -0.1, -0.1},
               {0.5, -0.5, -0.02}, {-0.5, 0.01, 0.01}};
  for (const auto& c : cases)
    EXPECT_NEAR(BallPlay::rising(c.last, c.wanted, 0.02), c.expected, 1e-12)
        << c.last << " to " << c.wanted;
}

// The phases over time: fallen, getting up, recovering, searching, walking, settling, kicking.
class BallPlayPhases : public ::testing::Test {
protected:
  BallPlayActionT at(Time t, BallPlayViewT v) {
    v.now = t;
    return play.decide(v);
  }
  // Decides every cycle from 5 s on, in place, until the kick begins: that time, or 6 when
  // no kick came within a second.
  Time kickFrom(const BallPlayViewT& v) {
    Time t = 5;
    while (at(t, v).what != PLAY_KICK && t < 6)
      t += 0.02;
    return t;
  }
  BallPlay play;
};

TEST_F(BallPlayPhases, WithoutBallOrPlaceItTurnsOnTheSpot) {
  BallPlayViewT v = view(VecPosition(0, 0, 0), 0, VecPosition(3, 0, 0));
  v.ballKnown = false;
  BallPlayActionT a = at(1, v);
  EXPECT_EQ(play.phase(), Phase::Search);
  EXPECT_EQ(a.what, PLAY_WALK);
  EXPECT_EQ(a.walk.forward, 0);
  EXPECT_EQ(a.walk.left, 0);
  EXPECT_NE(a.walk.turn, 0);
  v.ballKnown = true;
  v.poseKnown = false;
  a = at(1.02, v);
  EXPECT_EQ(play.phase(), Phase::Search);
  EXPECT_NE(a.walk.turn, 0);
}

// The search turns the way the ball was last seen.
TEST_F(BallPlayPhases, SearchTurnsTowardsWhereTheBallWasLastSeen) {
  for (const double dSide : {1.0, -1.0}) {
    BallPlay fresh;
    BallPlayViewT v = view(VecPosition(0, 0, 0), 0, VecPosition(0.5, dSide * 2, 0));
    v.now = 1;
    fresh.decide(v);
    v.ballKnown = false;
    v.now = 2;
    EXPECT_EQ(std::copysign(1.0, fresh.decide(v).walk.turn), dSide);
  }
}

TEST_F(BallPlayPhases, KnownBallIsApproachedThenLinedUpWithTheHeadOnIt) {
  BallPlayActionT a = at(1, view(VecPosition(-3, 0, 0), 0, VecPosition(0, 0, 0)));
  EXPECT_EQ(play.phase(), Phase::Approach);
  EXPECT_GT(a.walk.forward, 0);
  EXPECT_EQ(a.head, HEAD_BALL);
  a = at(2, view(VecPosition(-0.45, 0.2, 0), 0, VecPosition(0, 0, 0)));
  EXPECT_EQ(play.phase(), Phase::LineUp);
  EXPECT_EQ(a.head, HEAD_BALL);
  EXPECT_GT(a.walk.forward, 0);
  EXPECT_LT(a.walk.left, 0);
}

// From standing, walking picks up over about half a second; a turn on the spot after it stops the
// walking at once and picks up turning.
TEST_F(BallPlayPhases, WalkingPicksUpGraduallyAndStopsAtOnce) {
  const BallPlayViewT v = view(VecPosition(-3, 0, 0), 0, VecPosition(0, 0, 0));
  Time t = 1;
  BallPlayActionT a = at(t, v);
  EXPECT_GT(a.walk.forward, 0);
  EXPECT_LT(a.walk.forward, 0.05);
  while (a.walk.forward < 0.5 && t < 3)
    a = at(t += 0.02, v);
  EXPECT_GT(t, 1.4);
  EXPECT_LT(t, 1.6);
  a = at(t + 0.02, view(VecPosition(-3, 0, 0), 120, VecPosition(0, 0, 0)));
  EXPECT_EQ(a.walk.forward, 0);
  EXPECT_LT(a.walk.turn, 0);
  EXPECT_GT(a.walk.turn, -10);
}

// A teammate clearly nearer the ball gets it: the player stands watching the ball, unless it is
// already lining up at the ball, which it then finishes.
TEST_F(BallPlayPhases, LeavesTheBallToANearerTeammateUnlessLiningUp) {
  BallPlayViewT v = view(VecPosition(-3, 0, 0), 0, VecPosition(0, 0, 0));
  v.teammates = {VecPosition(2, 2, 0), VecPosition(1, -1, 0)};
  BallPlayActionT a = at(1, v);
  EXPECT_EQ(play.phase(), Phase::Yield);
  EXPECT_EQ(a.what, PLAY_WALK);
  EXPECT_EQ(a.walk.forward, 0);
  EXPECT_EQ(a.walk.turn, 0);
  EXPECT_EQ(a.head, HEAD_BALL);
  v.teammates = {VecPosition(2, 2, 0)};
  EXPECT_GT(at(1.02, v).walk.forward, 0);
  EXPECT_EQ(play.phase(), Phase::Approach);

  BallPlayViewT near = view(VecPosition(-0.45, 0.2, 0), 0, VecPosition(0, 0, 0));
  at(2, near);
  ASSERT_EQ(play.phase(), Phase::LineUp);
  near.teammates = {VecPosition(0.1, 0, 0)};
  a = at(2.02, near);
  EXPECT_EQ(play.phase(), Phase::LineUp);
  EXPECT_GT(a.walk.forward, 0);
}

// In place the player stops with its head still and measures the ball for a while; the mean
// place decides: the torso rocking over the feet is no reason to step again, a ball that has
// rolled away is.
TEST_F(BallPlayPhases, KicksOnlyAfterStandingStillInPlace) {
  const BallPlayViewT v = inPlace(VecPosition(1, 1, 0));
  const struct {
    const char* what;
    double dSway;  // the torso's sideways swing, alternating from cycle to cycle
    double dShift; // the ball, moved along the line to the goal after the first cycle
    bool kick;
  } cases[] = {{"still", 0, 0, true},
               {"rocking 4 cm either way", 0.04, 0, true},
               {"ball rolled 20 cm on", 0, 0.2, false}};
  for (const auto& c : cases) {
    BallPlay fresh;
    BallPlayViewT w = v;
    w.now = 5;
    BallPlayActionT a = fresh.decide(w);
    EXPECT_EQ(fresh.phase(), Phase::Settle) << c.what;
    EXPECT_EQ(a.what, PLAY_WALK) << c.what;
    EXPECT_EQ(a.head, HEAD_STILL) << c.what;
    EXPECT_EQ(a.walk.forward, 0) << c.what;
    EXPECT_EQ(a.walk.turn, 0) << c.what;
    int i = 0;
    while (fresh.phase() == Phase::Settle && w.now < 7) {
      w = v;
      w.now = 5 + 0.02 * ++i;
      w.self += turned(VecPosition(0, i % 2 ? c.dSway : -c.dSway, 0), v.heading);
      w.ball += turned(VecPosition(c.dShift, 0, 0), v.heading);
      a = fresh.decide(w);
    }
    EXPECT_GE(w.now, 5.59) << c.what << ": stood still long enough";
    EXPECT_LT(w.now, 5.7) << c.what;
    EXPECT_EQ(a.what, c.kick ? PLAY_KICK : PLAY_WALK) << c.what;
    EXPECT_EQ(fresh.phase(), c.kick ? Phase::Kick : Phase::LineUp) << c.what;
  }
}

// The player stops to measure the ball only when it sees it well inside the kick place; just
// inside the edge it steps on. The measured mean place may then lie anywhere in the place.
TEST_F(BallPlayPhases, StopsToMeasureOnlyWellInsideTheKickPlace) {
  const BallPlayViewT v = inPlace(VecPosition(1, 1, 0));
  const auto back = [&](double d) {
    BallPlayViewT w = v;
    w.self += turned(VecPosition(-d, 0, 0), v.heading);
    return w;
  };
  ASSERT_TRUE(BallPlay::inKickPlace(back(0.007)));
  BallPlayActionT a = at(5, back(0.007));
  EXPECT_EQ(play.phase(), Phase::LineUp);
  EXPECT_GT(a.walk.forward, 0);
  at(5.02, back(0.003));
  EXPECT_EQ(play.phase(), Phase::Settle);
  for (Time t = 5.04; t < 5.8 && play.phase() == Phase::Settle; t += 0.02)
    a = at(t, back(0.007));
  EXPECT_EQ(a.what, PLAY_KICK);
}

// The kick plays until the player says it ended, even when the ball has gone; then the player
// stands a moment, with the walk started afresh, and looks for the ball again.
TEST_F(BallPlayPhases, KickRunsToItsEndThenThePlayerRecovers) {
  const BallPlayViewT v = inPlace(VecPosition(1, 1, 0));
  ASSERT_LT(kickFrom(v), 6);
  BallPlayViewT gone = v;
  gone.ball += VecPosition(2, 0, 0);
  EXPECT_EQ(at(7, gone).what, PLAY_KICK);
  play.kickEnded(8);
  EXPECT_EQ(play.phase(), Phase::Recover);
  BallPlayActionT a = at(8.02, gone);
  EXPECT_EQ(a.what, PLAY_WALK);
  EXPECT_TRUE(play.motionRestarts());
  EXPECT_EQ(a.walk.forward, 0);
  EXPECT_EQ(a.walk.turn, 0);
  at(8.04, gone);
  EXPECT_FALSE(play.motionRestarts()) << "once only";
  EXPECT_EQ(play.phase(), Phase::Recover);
  a = at(9.5, gone);
  EXPECT_EQ(play.phase(), Phase::Approach);
  EXPECT_GT(a.walk.forward, 0);
}

// A fall cuts any phase short, with the head kept still; once up the legs are held where the
// get-up left them for a while, then the walk starts afresh from standing.
TEST_F(BallPlayPhases, FallingInterruptsAnythingForGettingUp) {
  const BallPlayViewT v = inPlace(VecPosition(1, 1, 0));
  ASSERT_LT(kickFrom(v), 6);
  BallPlayViewT down = v;
  down.fallen = true;
  BallPlayActionT a = at(6, down);
  EXPECT_EQ(a.what, PLAY_GET_UP);
  EXPECT_EQ(a.head, HEAD_STILL);
  EXPECT_EQ(play.phase(), Phase::GetUp);
  EXPECT_EQ(at(9, down).what, PLAY_GET_UP);
  a = at(9.02, v);
  EXPECT_EQ(play.phase(), Phase::Recover);
  EXPECT_EQ(a.what, PLAY_HOLD);
  EXPECT_EQ(a.head, HEAD_STILL);
  EXPECT_EQ(at(9.5, v).what, PLAY_HOLD);
  Time t = 9.5;
  while (a.what == PLAY_HOLD && t < 12)
    a = at(t += 0.02, v);
  EXPECT_GT(t, 10);
  EXPECT_EQ(a.what, PLAY_WALK);
  EXPECT_TRUE(play.motionRestarts());
  EXPECT_EQ(a.walk.forward, 0);
  EXPECT_EQ(a.walk.turn, 0);
  // Falling again while holding starts the get-up over.
  EXPECT_EQ(at(t + 0.02, down).what, PLAY_GET_UP);
}

} // namespace
