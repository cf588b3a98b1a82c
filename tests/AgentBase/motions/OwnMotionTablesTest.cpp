// Our own get-ups and kick as data: phases that follow one another, movers from the joint-mover
// table, targets within every robot type's joint stops, a last pose that stands on flat feet;
// the get-ups' two sides mirrored and their turns onto the back followed by the back's own
// sequence; the kick's swing early on.
#include "motions/MotionTables.h"
#include "scene/SceneGraph.h"
#include "scene/SceneJoint.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

namespace {

// Every table of our own, with the base gain it is played at.
const struct {
  const MotionTableT& (*table)();
  double (*gain)();
} OwnTables[] = {{MotionTables::ownBackGetUp, MotionGains::standing},
                 {MotionTables::ownFrontGetUp, MotionGains::standing},
                 {MotionTables::ownLeftSideGetUp, MotionGains::standing},
                 {MotionTables::ownRightSideGetUp, MotionGains::standing},
                 {MotionTables::ownRightKick, MotionGains::kick}};

std::string where(const MotionTableT& table, size_t uiPhase) {
  return std::string(table.name) + " phase " + std::to_string(uiPhase);
}

TEST(OwnMotionTablesTest, PhasesFollowEachOtherAndCallEachMoverOnce) {
  for (const auto& own : OwnTables) {
    const MotionTableT& table = own.table();
    EXPECT_EQ(table.baseGain, own.gain()) << table.name;
    ASSERT_FALSE(table.phases.empty()) << table.name;
    Time dBefore = 0;
    for (size_t p = 0; p < table.phases.size(); ++p) {
      const MotionPhaseT& phase = table.phases[p];
      EXPECT_GT(phase.end, dBefore + 0.1) << where(table, p) << ": too short to move a joint";
      dBefore = phase.end;
      EXPECT_FALSE(phase.targets.empty()) << where(table, p);
      std::set<JointMoverT> movers;
      for (const JointTargetT& target : phase.targets) {
        EXPECT_GE(target.mover, 0) << where(table, p);
        EXPECT_LT(target.mover, MOVER_COUNT) << where(table, p);
        EXPECT_TRUE(movers.insert(target.mover).second)
            << where(table, p) << " calls " << getJointMoverInfo(target.mover).name << " twice";
        // Within a small multiple of the base gain: a larger one only shakes the joint.
        EXPECT_GT(target.factor, 0) << where(table, p);
        EXPECT_LE(target.factor, 12) << where(table, p);
      }
    }
  }
}

// Every type the server fields, as our model of it describes its joints' stops: a target beyond
// a stop presses the joint against it for the whole phase.
TEST(OwnMotionTablesTest, TargetsLieWithinEveryRobotTypesJointStops) {
  for (int iType = 0; iType <= 4; ++iType) {
    auto graph = std::make_unique<Vorn::SceneGraph>();
    ASSERT_TRUE(graph->loadScene("rsg/agent/nao/nao_hetero.rsg", {std::to_string(iType)}))
        << "type " << iType;
    for (const auto& own : OwnTables) {
      const MotionTableT& table = own.table();
      for (size_t p = 0; p < table.phases.size(); ++p)
        for (const JointTargetT& target : table.phases[p].targets) {
          const char* perceptor = getJointMoverInfo(target.mover).perceptor;
          const Vorn::SceneJoint* joint = graph->getJointInstance(perceptor);
          ASSERT_NE(joint, nullptr) << perceptor;
          AngDeg low = 0, high = 0;
          ASSERT_TRUE(joint->getRange(0, low, high)) << perceptor;
          EXPECT_GE(target.angle, low) << where(table, p) << " " << perceptor << " type " << iType;
          EXPECT_LE(target.angle, high) << where(table, p) << " " << perceptor << " type " << iType;
        }
    }
  }
}

// The mover of the other side's joint, and whether its angle changes sign there: the joints
// that turn about the robot's forward or up axis or along the arm mirror with the sign turned.
JointMoverT mirrored(JointMoverT mover, bool& bNegated) {
  static const JointMoverT pairs[][2] = {{MOVER_ARM_L, MOVER_ARM_R},
                                         {MOVER_ARM_SIDE_L, MOVER_ARM_SIDE_R},
                                         {MOVER_ARM_ROTATE_L, MOVER_ARM_ROTATE_R},
                                         {MOVER_ELBOW_L, MOVER_ELBOW_R},
                                         {MOVER_HIP_ROTATE_L, MOVER_HIP_ROTATE_R},
                                         {MOVER_HIP_SIDE_L, MOVER_HIP_SIDE_R},
                                         {MOVER_HIP_L, MOVER_HIP_R},
                                         {MOVER_KNEE_L, MOVER_KNEE_R},
                                         {MOVER_ANKLE_L, MOVER_ANKLE_R},
                                         {MOVER_ANKLE_SIDE_L, MOVER_ANKLE_SIDE_R}};
  static const std::set<JointMoverT> negated = {
      MOVER_ARM_SIDE_L,   MOVER_ARM_SIDE_R,  MOVER_ARM_ROTATE_L, MOVER_ARM_ROTATE_R,
      MOVER_ELBOW_L,      MOVER_ELBOW_R,     MOVER_HIP_SIDE_L,   MOVER_HIP_SIDE_R,
      MOVER_ANKLE_SIDE_L, MOVER_ANKLE_SIDE_R};
  bNegated = negated.count(mover) > 0;
  for (const auto& pair : pairs) {
    if (pair[0] == mover)
      return pair[1];
    if (pair[1] == mover)
      return pair[0];
  }
  return mover;
}

// The target a phase sets for a mover, if any.
const JointTargetT* targetOf(const MotionPhaseT& phase, JointMoverT mover) {
  for (const JointTargetT& target : phase.targets)
    if (target.mover == mover)
      return &target;
  return nullptr;
}

// A phase is its own mirror image, or the mirror image of the matching phase of another table.
void expectMirrored(const MotionTableT& table, const MotionTableT& mirror) {
  ASSERT_EQ(table.phases.size(), mirror.phases.size()) << table.name << " " << mirror.name;
  for (size_t p = 0; p < table.phases.size(); ++p) {
    EXPECT_DOUBLE_EQ(table.phases[p].end, mirror.phases[p].end) << where(table, p);
    ASSERT_EQ(table.phases[p].targets.size(), mirror.phases[p].targets.size()) << where(table, p);
    for (const JointTargetT& target : table.phases[p].targets) {
      bool bNegated = false;
      const JointTargetT* other = targetOf(mirror.phases[p], mirrored(target.mover, bNegated));
      ASSERT_NE(other, nullptr) << where(table, p) << " " << getJointMoverInfo(target.mover).name;
      EXPECT_DOUBLE_EQ(other->angle, bNegated ? -target.angle : target.angle)
          << where(table, p) << " " << getJointMoverInfo(target.mover).name;
      EXPECT_DOUBLE_EQ(other->factor, target.factor)
          << where(table, p) << " " << getJointMoverInfo(target.mover).name;
    }
  }
}

TEST(OwnMotionTablesTest, GetUpsBothSidesOfTheRobotMoveAlike) {
  expectMirrored(MotionTables::ownBackGetUp(), MotionTables::ownBackGetUp());
  expectMirrored(MotionTables::ownFrontGetUp(), MotionTables::ownFrontGetUp());
  expectMirrored(MotionTables::ownLeftSideGetUp(), MotionTables::ownRightSideGetUp());
}

// The front and the sides turn the robot onto its back and then play the back's sequence,
// phase for phase, shifted by the turn.
TEST(OwnMotionTablesTest, GetUpTurnsOntoTheBackGoOnWithTheBacksSequence) {
  const MotionTableT& back = MotionTables::ownBackGetUp();
  for (const auto& own : {MotionTables::ownFrontGetUp, MotionTables::ownLeftSideGetUp,
                          MotionTables::ownRightSideGetUp}) {
    const MotionTableT& table = own();
    ASSERT_GT(table.phases.size(), back.phases.size()) << table.name;
    const size_t uiTurn = table.phases.size() - back.phases.size();
    const Time dTurned = table.phases[uiTurn - 1].end;
    for (size_t p = 0; p < back.phases.size(); ++p) {
      const MotionPhaseT& phase = table.phases[uiTurn + p];
      EXPECT_NEAR(phase.end, back.phases[p].end + dTurned, 1e-12) << where(table, uiTurn + p);
      ASSERT_EQ(phase.targets.size(), back.phases[p].targets.size()) << where(table, uiTurn + p);
      for (size_t i = 0; i < phase.targets.size(); ++i) {
        EXPECT_EQ(phase.targets[i].mover, back.phases[p].targets[i].mover);
        EXPECT_EQ(phase.targets[i].angle, back.phases[p].targets[i].angle);
        EXPECT_EQ(phase.targets[i].factor, back.phases[p].targets[i].factor);
      }
    }
  }
}

// The last phase leaves the robot standing: torso upright over flat feet, so the hip, knee
// and ankle angles of each leg add up to about nothing, with the knees a little bent.
TEST(OwnMotionTablesTest, LastPoseStandsUprightOnFlatFeet) {
  const struct {
    JointMoverT hip, knee, ankle;
  } legs[] = {{MOVER_HIP_L, MOVER_KNEE_L, MOVER_ANKLE_L},
              {MOVER_HIP_R, MOVER_KNEE_R, MOVER_ANKLE_R}};
  for (const auto& own : OwnTables) {
    const MotionTableT& table = own.table();
    const MotionPhaseT& last = table.phases.back();
    for (const auto& leg : legs) {
      const JointTargetT* hip = targetOf(last, leg.hip);
      const JointTargetT* knee = targetOf(last, leg.knee);
      const JointTargetT* ankle = targetOf(last, leg.ankle);
      ASSERT_TRUE(hip != nullptr && knee != nullptr && ankle != nullptr) << table.name;
      EXPECT_NEAR(hip->angle + knee->angle + ankle->angle, 0, 5) << table.name;
      EXPECT_LT(knee->angle, -10) << table.name;
      EXPECT_GT(knee->angle, -60) << table.name;
    }
  }
}

// The kick stands on the left leg, straight, and swings the right one forward well within the
// time the ball play allows it: the whole point of our own kick.
TEST(OwnMotionTablesTest, KickSwingsTheRightLegFromAStraightLeftOneEarly) {
  const MotionTableT& kick = MotionTables::ownRightKick();
  Time dSwing = -1;
  for (size_t p = 0; p < kick.phases.size() && dSwing < 0; ++p) {
    const JointTargetT* hip = targetOf(kick.phases[p], MOVER_HIP_R);
    const JointTargetT* knee = targetOf(kick.phases[p], MOVER_KNEE_L);
    if (hip != nullptr && hip->angle >= 30) {
      dSwing = p == 0 ? 0 : kick.phases[p - 1].end;
      ASSERT_NE(knee, nullptr);
      EXPECT_GT(knee->angle, -5) << "the standing leg is straight";
    }
  }
  EXPECT_GT(dSwing, 0.5) << "first the weight goes onto the left leg";
  EXPECT_LT(dSwing, 1.5);
  EXPECT_LT(kick.length(), 3);
}

} // namespace
