// The kick with the right leg and the test whether the ball lies where kicking pays.
#include "skills/MotionFixture.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

using Vorn::VecPosition;

namespace {

class KickTest : public MotionTest {};

// Started at 20: each window from its first cycle (a bound belongs to the later phase) to its
// last, then completion: the first completing cycle stops the joints the kick drove, the
// later ones command nothing.
TEST_F(KickTest, RunsItsPhasesByTheTimeSinceItsStart) {
  bool bStart = true;
  at(20);
  EXPECT_FALSE(agent->kickHeuristickic(bStart));
  EXPECT_FALSE(bStart);
  expectPhase(RightKick, 0);
  const struct {
    double t;
    int iPhase; // -1: done
  } cycles[] = {{21, 0},   {21.98, 0}, {22, 1},    {22.98, 1}, {23, 2},
                {24, 3},   {24.5, 3},  {25, 4},    {25.98, 4}, {26, 5},
                {26.4, 5}, {26.48, 5}, {26.5, -1}, {27, -1},   {40, -1}};
  for (const auto& c : cycles) {
    at(c.t);
    EXPECT_EQ(agent->kickHeuristickic(bStart), c.iPhase < 0) << c.t;
    if (c.t == 26.5)
      expectRest(RightKick);
    else if (c.iPhase < 0)
      expectNoCommands();
    else
      expectPhase(RightKick, c.iPhase);
    if (c.t == 21) {
      EXPECT_NEAR(gainOf(MOVER_ARM_L, -90), 2.2918312, 1e-7);
    }
    if (c.t == 24.5) {
      EXPECT_NEAR(gainOf(MOVER_HIP_R, 40), 18.33465, 1e-5);
      EXPECT_NEAR(gainOf(MOVER_KNEE_R, 0), 27.501974, 1e-6);
    }
  }
  // A clock that went back counts as the first window.
  at(19.5);
  EXPECT_FALSE(agent->kickHeuristickic(bStart));
  expectPhase(RightKick, 0);
  EXPECT_EQ(agent->getWho(), 0) << "the kick leaves the record of the last motion alone";
}

// Vision with four landmarks and the ball, from a camera at `camera` aligned with the field.
std::string seen(const VecPosition& camera, const VecPosition& ball) {
  const struct {
    const char* name;
    ObjectT obj;
  } landmarks[] = {{"F1L", OBJECT_FLAG_CLT},
                   {"F2L", OBJECT_FLAG_CLB},
                   {"F1R", OBJECT_FLAG_CRT},
                   {"G1R", OBJECT_FLAG_GRT}};
  const auto polar = [&](const VecPosition& p) {
    const VecPosition rel = p - camera;
    char buf[128];
    std::snprintf(buf, sizeof(buf), "(pol %.12g %.12g %.12g)", rel.getMagnitude(),
                  std::atan2(rel.getY(), rel.getX()) * 180 / M_PI,
                  std::asin(rel.getZ() / rel.getMagnitude()) * 180 / M_PI);
    return std::string(buf);
  };
  std::string str = "(See";
  for (const auto& l : landmarks)
    str += std::string(" (") + l.name + " " +
           polar(WorldModel::getSingleton()->getGlobalPositionFlag(l.obj)) + ")";
  return str + " (B " + polar(ball) + "))";
}

TEST_F(KickTest, KicksOnlyWithTheBallAtTheFootNearTheSpot) {
  const struct {
    VecPosition agent, ball;
    bool bKick;
  } cases[] = {
      {VecPosition(5.5, 0, 0.3), VecPosition(5.7, 0, 0.1), true},  // 0.28 m apart, 0.32 m off
      {VecPosition(5.5, 0, 0.3), VecPosition(5.2, 0, 0.1), false}, // 0.36 m from the agent
      {VecPosition(3.8, 0, 0.3), VecPosition(4.0, 0, 0.1), false}, // at the foot, 2 m off
      {VecPosition(6, 1.6, 0.1), VecPosition(6, 1.4, 0.1), true},  // 1.4 m off the spot
  };
  double t = 5;
  for (const auto& c : cases) {
    at(t += 1, seen(c.agent, c.ball));
    ASSERT_LT((wm->getAgentPosition() - c.agent).getMagnitude(), 1e-6);
    ASSERT_LT((wm->getGlobalPosition(OBJECT_BALL) - c.ball).getMagnitude(), 1e-6);
    EXPECT_EQ(agent->ShallIKick(), c.bKick) << "ball at " << c.ball;
  }
}

} // namespace
