/*
 * Measures one leg from the joints and bodies of a loaded scene graph and refuses a leg that does
 * not fit the assumed chain. readFromModel stores the side first, because joint names and messages
 * depend on it; readJoints then fills the measures, axes and pivots, and checkChain tests them. A
 * failed read can leave the fields partly or wholly filled, so they count only after a true
 * result.
 */
#include "walking/LegGeometry.h"

#include "math/MathHelpers.h"
#include "scene/SceneGraph.h"
#include "scene/SceneJoint.h"

#include <cmath>
#include <iostream>

using Vorn::BodyNode;
using Vorn::SceneJoint;
using Vorn::VecPosition;

namespace {
const char* const WHERE = "(LegGeometry::readFromModel) ";
// Pivots that should coincide may differ by the rounding of the model's sums.
constexpr double Coincide = 1e-6;

// Where a joint turns, in the frame of the whole model.
VecPosition pivotOf(const SceneJoint* joint) {
  // The anchor is given in the joint's own frame; the full transform carries it into the model's.
  return joint->getFullTransform() * joint->getAnchor();
}

VecPosition centreOf(const BodyNode* body) { return body->getFullTransform().getTranslation(); }

VecPosition unit(VecPosition v) { return v.normalize(); }

bool same(const VecPosition& a, const VecPosition& b) { return (a - b).getMagnitude() < Coincide; }

const VecPosition Sideways(1, 0, 0);
const VecPosition Forward(0, 1, 0);
} // namespace

std::string LegGeometry::perceptor(LegSideT side, int iJoint) {
  return std::string(side == LEG_LEFT ? "l" : "r") + "lj" + std::to_string(iJoint + 1);
}

bool LegGeometry::readFromModel(const Vorn::SceneGraph& graph, LegSideT legSide) {
  side = legSide;
  if (!readJoints(graph))
    return false;
  if (!checkChain()) {
    std::cerr << WHERE << "Not a hip-knee-ankle chain: the leg of " << perceptor(side, 0)
              << std::endl;
    return false;
  }
  return true;
}

bool LegGeometry::readJoints(const Vorn::SceneGraph& graph) {
  std::array<const SceneJoint*, LegJointCount> chain{};
  for (int i = 0; i < LegJointCount; ++i) {
    chain[i] = graph.getJointInstance(perceptor(side, i));
    if (chain[i] == nullptr || chain[i]->getBodyBelow() == nullptr) {
      std::cerr << WHERE << "No leg joint " << perceptor(side, i) << std::endl;
      return false;
    }
    chain[i]->getRange(0, joints[i].low, joints[i].high);
    // The motor speed arrives in radians per second, while the range above is stored as it comes.
    joints[i].topSpeed = Vorn::Rad2Deg(chain[i]->getMaxSpeed(0));
    m_Axes[i] = unit(chain[i]->getAxel(0));
    m_Pivots[i] = pivotOf(chain[i]);
  }
  // The torso is found as the parent of the first joint's body, so it needs no name of its own.
  const BodyNode* torso = chain[0]->getBodyBelow()->BodyParent;
  if (torso == nullptr) {
    std::cerr << WHERE << "The leg hangs from no body" << std::endl;
    return false;
  }
  const BodyNode* foot = chain[5]->getBodyBelow();
  hip = m_Pivots[0] - centreOf(torso);
  thigh = m_Pivots[3] - m_Pivots[2];
  shank = m_Pivots[4] - m_Pivots[3];
  // The sole is the foot box's underside, half its height below its centre. With the pivot at
  // -0.30, the centre at -0.35 and a height of 0.04, the drop is 0.07.
  soleDrop = m_Pivots[5].getZ() - (centreOf(foot).getZ() - foot->Extents.getZ() / 2);
  yawAxis = m_Axes[0];
  return true;
}

// Comparing whole unit vectors also fixes their sign: a roll axis of (0, -1, 0) fails, since it
// would reverse the joint's angle. The cross product vanishes only if the offset between the ankle
// pivots is zero or runs along the roll axis.
bool LegGeometry::checkChain() const {
  return std::fabs(yawAxis.getY()) < Coincide && same(m_Axes[1], Forward) &&
         same(m_Axes[2], Sideways) && same(m_Axes[3], Sideways) && same(m_Axes[4], Sideways) &&
         same(m_Axes[5], Forward) && same(m_Pivots[1], m_Pivots[0]) &&
         same(m_Pivots[2], m_Pivots[0]) &&
         (m_Pivots[5] - m_Pivots[4]).cross(m_Axes[5]).getMagnitude() < Coincide &&
         std::fabs(thigh.getX()) < Coincide && std::fabs(shank.getX()) < Coincide && soleDrop > 0;
}
