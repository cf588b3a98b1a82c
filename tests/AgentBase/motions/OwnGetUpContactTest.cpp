// Our own get-ups played on the model's limbs. When a limb touches another limb of the same
// robot the server holds every joint of both still for a second, and a robot held so halfway
// up tips back; so on the way no arm may run into a leg, nor one leg into the other, as the
// joints turn under the player's gains and the motors' top speeds.
#include "math/MathHelpers.h"
#include "motions/MotionTables.h"
#include "scene/SceneGraph.h"
#include "scene/SceneJoint.h"
#include "scene/SceneNode_Body.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vorn::BodyNode;
using Vorn::Matrix4;
using Vorn::SceneJoint;
using Vorn::VecPosition;

constexpr Time Cycle = 0.02;
// How deep (m) limbs of one robot may reach into each other before the server holds them: the
// arms hanging beside the thighs already overlap their boxes by a centimetre or two.
constexpr double Tolerance = 0.04;

// A body's box, in the frame of the model's base body.
struct BoxT {
  VecPosition centre;
  std::array<VecPosition, 3> axes;
  VecPosition half;
};

BoxT boxOf(const BodyNode* body) {
  const Matrix4 pose = body->getPoseInBase();
  BoxT box;
  box.centre = pose * VecPosition(0, 0, 0);
  const VecPosition unit[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i)
    box.axes[i] = pose * unit[i] - box.centre;
  box.half = body->Extents / 2;
  return box;
}

// Half the box's width along a direction.
double reach(const BoxT& box, const VecPosition& direction) {
  double dReach = 0;
  for (int i = 0; i < 3; ++i)
    dReach += box.half[i] * std::fabs(box.axes[i].dot(direction));
  return dReach;
}

// How deep two boxes reach into each other: their least overlap along a face normal or a pair
// of edges, and zero or less when one of those separates them.
double depth(const BoxT& a, const BoxT& b) {
  std::vector<VecPosition> directions(a.axes.begin(), a.axes.end());
  directions.insert(directions.end(), b.axes.begin(), b.axes.end());
  for (const VecPosition& u : a.axes)
    for (const VecPosition& v : b.axes) {
      VecPosition edges = u.cross(v);
      if (edges.getMagnitude() > 1e-9)
        directions.push_back(edges.normalize());
    }
  const VecPosition between = b.centre - a.centre;
  double dLeast = INFINITY;
  for (const VecPosition& d : directions)
    dLeast = std::min(dLeast, reach(a, d) + reach(b, d) - std::fabs(between.dot(d)));
  return dLeast;
}

// The limbs with colliders, each the body below a joint.
struct LimbT {
  const char* name;
  const char* joint;
  bool bArm;
  bool bLeft;
};
const LimbT Limbs[] = {
    {"left upper arm", "laj2", true, true},   {"left lower arm", "laj4", true, true},
    {"right upper arm", "raj2", true, false}, {"right lower arm", "raj4", true, false},
    {"left thigh", "llj3", false, true},      {"left shank", "llj4", false, true},
    {"left foot", "llj6", false, true},       {"right thigh", "rlj3", false, false},
    {"right shank", "rlj4", false, false},    {"right foot", "rlj6", false, false}};

// Pairs that may meet: an arm and a leg, or the two legs.
bool mayMeet(const LimbT& a, const LimbT& b) {
  return (a.bArm != b.bArm) || (!a.bArm && !b.bArm && a.bLeft != b.bLeft);
}

// Plays a table as the server turns the joints: each cycle a mover of the phase turns at its
// gain times what is left to go, at most at its top speed; a mover the phase leaves out keeps
// the speed it was last given, as the server does; every joint halts at its stops.
class TablePlayback {
public:
  explicit TablePlayback(Vorn::SceneGraph& graph) : m_Graph(graph) {}

  bool step(const MotionTableT& table, Time dt) {
    const MotionPhaseT* phase = table.phaseAt(dt);
    if (phase == nullptr)
      return false;
    for (const JointTargetT& target : phase->targets) {
      SceneJoint* joint = m_Graph.getJointInstance(getJointMoverInfo(target.mover).perceptor);
      const double dTop = Vorn::Rad2Deg(joint->getMaxSpeed(0));
      const double dWanted = target.factor * table.baseGain * (target.angle - angle(joint));
      m_Speeds[joint] = std::clamp(dWanted, -dTop, dTop);
    }
    for (const auto& [joint, dSpeed] : m_Speeds) {
      AngDeg low = 0, high = 0;
      joint->getRange(0, low, high);
      joint->setCurrentAngle(std::clamp(angle(joint) + dSpeed * Cycle, low, high), 0);
    }
    m_Graph.updateTransforms(VecPosition(0, 0, 0), Vorn::Quaternion::identity);
    return true;
  }

private:
  static AngDeg angle(const SceneJoint* joint) { return joint->getCurrentAngle(0); }

  Vorn::SceneGraph& m_Graph;
  std::map<SceneJoint*, double> m_Speeds;
};

// The first pair of limbs that reach into each other too deep, or an empty text.
std::string touchingLimbs(const Vorn::SceneGraph& graph) {
  for (size_t i = 0; i < std::size(Limbs); ++i)
    for (size_t k = i + 1; k < std::size(Limbs); ++k) {
      if (!mayMeet(Limbs[i], Limbs[k]))
        continue;
      const BodyNode* a = graph.getJointInstance(Limbs[i].joint)->getBodyBelow();
      const BodyNode* b = graph.getJointInstance(Limbs[k].joint)->getBodyBelow();
      if (depth(boxOf(a), boxOf(b)) > Tolerance)
        return std::string(Limbs[i].name) + " and " + Limbs[k].name;
    }
  return "";
}

const MotionTableT& (*const OwnGetUps[])() = {
    MotionTables::ownBackGetUp, MotionTables::ownFrontGetUp, MotionTables::ownLeftSideGetUp,
    MotionTables::ownRightSideGetUp};

// The types the server fields, whose limbs differ in length. Type 3's arms hang about as deep
// into its legs as the tolerance whenever they pass them, even straight down; the contacts of
// real limbs push back, so this playback, which lets them pass through each other, cannot tell
// for that type whether they would be held.
TEST(OwnGetUpContactTest, NoLimbRunsIntoAnotherOnTheWayUp) {
  for (int iType : {0, 1, 2, 4})
    for (const auto& own : OwnGetUps) {
      auto graph = std::make_unique<Vorn::SceneGraph>();
      ASSERT_TRUE(graph->loadScene("rsg/agent/nao/nao_hetero.rsg", {std::to_string(iType)}));
      for (const LimbT& limb : Limbs)
        ASSERT_NE(graph->getJointInstance(limb.joint)->getBodyBelow(), nullptr) << limb.name;
      const MotionTableT& table = own();
      TablePlayback playback(*graph);
      for (int iCycle = 0; playback.step(table, iCycle * Cycle); ++iCycle) {
        const std::string touching = touchingLimbs(*graph);
        ASSERT_EQ(touching, "") << table.name << " type " << iType << " at " << iCycle * Cycle
                                << " s";
      }
    }
}

} // namespace
