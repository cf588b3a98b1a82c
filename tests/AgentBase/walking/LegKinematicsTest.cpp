// The leg's measures read from our robot model, and its kinematics held to the model's own
// physics tree.
#include "walking/LegModel.h"

#include "math/MathHelpers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using Vorn::Matrix3;
using Vorn::VecPosition;

namespace {

// The model files keep six decimals of the lengths they compute, and the tree places bodies
// by those; our measures come from the joints' pivots.
const double ModelRounding = 2e-6;
const double Degrees = 1e-7;
// The same rounding seen in the angles: most in the knee of a nearly stretched leg.
const double AngleRounding = 0.01;

double rotationGap(const Matrix3& a, const Matrix3& b) {
  double d = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      d = std::max(d, std::fabs(a[r][c] - b[r][c]));
  return d;
}

void expectSamePose(const FootPoseT& got, const FootPoseT& want, const std::string& what) {
  EXPECT_LT((got.ankle - want.ankle).getMagnitude(), ModelRounding)
      << what << ": ankle " << got.ankle << " instead of " << want.ankle;
  EXPECT_LT(rotationGap(got.rotation, want.rotation), 1e-9) << what << ": foot turn";
}

Matrix3 yawed(AngDeg ang) {
  Matrix3 m;
  m.fromAxisAngle(VecPosition(0, 0, 1), ang);
  return m;
}

// What the model's notes say of each type: hips apart from the middle, the thigh's centre
// below the hip, the ankle below the shank's centre, and the top speeds of ankle pitch and
// roll (rad/s). The knee lies 0.08 above the thigh's centre and 0.045 above the shank's.
struct TypeCase {
  int type;
  double hipOut, thighCentre, ankleBelowShank, anklePitchSpeed, ankleRollSpeed;
};
const TypeCase TypeCases[] = {
    {0, 0.055, 0.04, 0.055, 6.139545, 6.139545},
    {1, 0.055, 0.05832, 0.07332, 6.139545, 6.139545},
    {2, 0.055, 0.04, 0.055, 8.80667, 3.47234},
    {3, 0.072954143, 0.067868424, 0.082868424, 6.139545, 6.139545},
    {4, 0.055, 0.04, 0.055, 6.139545, 6.139545},
};

class LegGeometryTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(LegGeometryTest, MeasuresComeFromTheModelOfTheType) {
  const TypeCase& c = GetParam();
  LegModel model(c.type);
  ASSERT_TRUE(model.loaded());
  for (LegSideT side : {LEG_LEFT, LEG_RIGHT}) {
    SCOPED_TRACE(side == LEG_LEFT ? "left" : "right");
    LegGeometry leg;
    ASSERT_TRUE(leg.readFromModel(model.graph(), side));
    EXPECT_NEAR(leg.hip.getX(), side == LEG_LEFT ? -c.hipOut : c.hipOut, 1e-6);
    EXPECT_NEAR(leg.hip.getZ(), -0.115, 1e-6);
    EXPECT_NEAR(leg.thigh.getZ(), -(0.08 + c.thighCentre), ModelRounding);
    EXPECT_NEAR(leg.shank.getZ(), -(0.045 + c.ankleBelowShank), ModelRounding);
    EXPECT_NEAR(leg.thigh.getY(), 0.005, 1e-9) << "the knee lies a little ahead of the hip";
    EXPECT_NEAR(leg.shank.getY(), 0, 1e-9);
    EXPECT_NEAR(leg.soleDrop, 0.05, 1e-6);
    EXPECT_NEAR(leg.yawAxis.getMagnitude(), 1, 1e-9);
    EXPECT_NEAR(leg.joints[3].low, -130, 1e-9);
    EXPECT_NEAR(leg.joints[0].low, -90, 1e-9);
    EXPECT_NEAR(leg.joints[4].topSpeed, Vorn::Rad2Deg(c.anklePitchSpeed), 1e-3);
    EXPECT_NEAR(leg.joints[5].topSpeed, Vorn::Rad2Deg(c.ankleRollSpeed), 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryType, LegGeometryTest, ::testing::ValuesIn(TypeCases),
                         [](const ::testing::TestParamInfo<TypeCase>& info) {
                           return "Type" + std::to_string(info.param.type);
                         });

TEST(LegGeometryModelTest, AModelWithoutLegsIsRefused) {
  Vorn::SceneGraph empty;
  LegGeometry leg;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(leg.readFromModel(empty, LEG_LEFT));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "(LegGeometry::readFromModel) No leg joint llj1\n");
}

// Angles spread over each joint's range, the same every run.
std::vector<LegAnglesT> anglesWithinStops(const LegGeometry& leg, int iCount) {
  std::mt19937 random(7);
  std::vector<LegAnglesT> out;
  for (int n = 0; n < iCount; ++n) {
    LegAnglesT a{};
    for (int i = 0; i < LegJointCount; ++i) {
      // Keep off the stops, where the solver would rightly clamp, and off the stretched knee.
      const double dLow = leg.joints[i].low + 3, dHigh = leg.joints[i].high - 3;
      a[i] = std::uniform_real_distribution<double>(dLow,
                                                    i == 3 ? std::min(dHigh, -5.0) : dHigh)(random);
    }
    out.push_back(a);
  }
  return out;
}

class LegKinematicsTest : public ::testing::TestWithParam<int> {
protected:
  void SetUp() override {
    ASSERT_TRUE(model.loaded());
    for (LegSideT side : {LEG_LEFT, LEG_RIGHT})
      ASSERT_TRUE(legs[side].readFromModel(model.graph(), side));
  }
  LegModel model{GetParam()};
  LegGeometry legs[2];
};

// Our forward kinematics put the foot where the model's physics tree does.
TEST_P(LegKinematicsTest, ForwardMatchesTheModelsTree) {
  for (LegSideT side : {LEG_LEFT, LEG_RIGHT}) {
    const LegKinematics kin(legs[side]);
    const LegAnglesT zero{};
    expectSamePose(kin.forward(zero), model.pose(side, zero), "all joints at zero");
    for (const LegAnglesT& a : anglesWithinStops(legs[side], 40))
      expectSamePose(kin.forward(a), model.pose(side, a),
                     "knee " + std::to_string(a[3]) + ", yaw " + std::to_string(a[0]));
  }
}

// Any pose the leg can take: the solver finds angles with which the model's tree puts the
// foot back there, and they are the angles the pose came from.
TEST_P(LegKinematicsTest, InverseRoundTripsThroughTheModel) {
  for (LegSideT side : {LEG_LEFT, LEG_RIGHT}) {
    const LegKinematics kin(legs[side]);
    for (const LegAnglesT& a : anglesWithinStops(legs[side], 200)) {
      const FootPoseT target = model.pose(side, a);
      const LegSolutionT s = kin.inverse(target);
      EXPECT_TRUE(s.reachable);
      EXPECT_TRUE(s.withinLimits);
      expectSamePose(model.pose(side, s.angles), target, "round trip");
      for (int i = 0; i < LegJointCount; ++i)
        EXPECT_NEAR(s.angles[i], a[i], AngleRounding) << "joint " << i;
    }
  }
}

// Walking poses: a flat foot below the hip at several heights, forward, sideways and turned
// outwards.
TEST_P(LegKinematicsTest, FlatFootTargetsAreReachedFlat) {
  for (LegSideT side : {LEG_LEFT, LEG_RIGHT}) {
    const LegKinematics kin(legs[side]);
    const VecPosition hip = legs[side].hip;
    const double dOut = side == LEG_LEFT ? 1 : -1; // the yaw that turns this foot outwards
    const double dLength = -(legs[side].thigh + legs[side].shank).getZ();
    for (double dDrop : {0.8, 0.87, 0.93})
      for (double dAhead : {-0.04, 0.0, 0.06})
        for (double dSide : {-0.03, 0.0, 0.04})
          for (AngDeg yaw : {0.0, 10.0, 20.0}) {
            FootPoseT target{hip + VecPosition(dSide, dAhead, -dDrop * dLength), yawed(dOut * yaw)};
            const LegSolutionT s = kin.inverse(target);
            ASSERT_TRUE(s.reachable && s.withinLimits) << dDrop << " " << dAhead << " " << yaw;
            expectSamePose(model.pose(side, s.angles), target, "flat foot");
          }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryType, LegKinematicsTest, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Type" + std::to_string(info.param);
                         });

class LegLimitsTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(leg.readFromModel(model.graph(), LEG_LEFT)); }
  LegModel model{0};
  LegGeometry leg;
};

// Beyond reach the leg stretches (or folds) towards the target and says so.
TEST_F(LegLimitsTest, UnreachableTargetsAreReported) {
  const LegKinematics kin(leg);
  const struct {
    const char* what;
    VecPosition offset; // from the hip
  } cases[] = {{"far below", VecPosition(0, 0.05, -0.4)},
               {"far ahead", VecPosition(0, 0.35, -0.1)},
               {"at the hip", VecPosition(0, 0.0, -0.001)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LegSolutionT s = kin.inverse({leg.hip + c.offset, Matrix3()});
    EXPECT_FALSE(s.reachable);
    for (int i = 0; i < LegJointCount; ++i) {
      EXPECT_GE(s.angles[i], leg.joints[i].low);
      EXPECT_LE(s.angles[i], leg.joints[i].high);
    }
    // The ankle lies on the line from the hip towards the target.
    const VecPosition reached = kin.forward(s.angles).ankle - leg.hip;
    if (c.offset.getMagnitude() > 0.3) {
      const VecPosition dir = VecPosition(c.offset).normalize();
      EXPECT_LT((reached - dir * reached.dot(dir)).getMagnitude(), 0.01) << reached;
    }
  }
}

// A left foot turned inwards needs hip yaw-pitch beyond its stop: clamped, and said.
TEST_F(LegLimitsTest, AnglesBeyondTheStopsAreClamped) {
  const LegKinematics kin(leg);
  const LegSolutionT s = kin.inverse({leg.hip + VecPosition(0, 0, -0.19), yawed(-20)});
  EXPECT_TRUE(s.reachable);
  EXPECT_FALSE(s.withinLimits);
  EXPECT_NEAR(s.angles[0], leg.joints[0].high, Degrees);
  const LegSolutionT out = kin.inverse({leg.hip + VecPosition(0, 0, -0.19), yawed(20)});
  EXPECT_TRUE(out.withinLimits) << "outwards it turns freely";
  EXPECT_LT(out.angles[0], -10);
}

} // namespace
