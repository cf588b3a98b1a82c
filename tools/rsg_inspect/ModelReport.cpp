/*
 * Prints a loaded scene graph as plain text, one section per write method, to a stream the caller
 * gives. The methods only read the graph, so they can run in any order. Pivots are computed from
 * the nodes' full transforms, though, so those must be up to date before the report starts. The
 * tables walk the graph's flat lists of joints and nodes, while the physics tree and the joint
 * above are found through the links between bodies.
 */
#include "ModelReport.h"

#include "scene/SceneJoint.h"

#include <iomanip>
#include <sstream>
#include <vector>

using Vorn::BodyNode;
using Vorn::SceneJoint;
using Vorn::VecPosition;

namespace {

const char* kindName(Vorn::JointTypeT type) {
  switch (type) {
  case Vorn::JOINT_HINGE:
    return "hinge";
  case Vorn::JOINT_UNIVERSAL:
    return "universal";
  case Vorn::JOINT_FIXED:
    return "fixed";
  // Any type without a case of its own ends up here, so a new joint kind needs its own line above.
  default:
    return "illegal";
  }
}

// Three decimals: the model's offsets go down to millimetres.
std::string vec(const VecPosition& v) {
  std::ostringstream os;
  os << std::fixed << std::setprecision(3) << "(" << v.getX() << " " << v.getY() << " " << v.getZ()
     << ")";
  return os.str();
}

} // namespace

// Missing parts print as a question mark: a nameless body under a node "head" gives "head/?", and
// a body with no parent node gives "?/" and its own name.
std::string ModelReport::bodyLabel(const BodyNode* body) {
  const std::string strOwner = body->Parent != nullptr ? body->Parent->Name : std::string();
  return (strOwner.empty() ? "?" : strOwner) + "/" + (body->Name.empty() ? "?" : body->Name);
}

void ModelReport::writeJoints(std::ostream& os) const {
  std::vector<SceneJoint*> joints;
  m_Graph.queryJoints(joints);
  os << "Joints: " << joints.size() << "\n";
  os << std::left << std::setw(10) << "perceptor" << std::setw(10) << "effector" << std::setw(11)
     << "kind" << std::setw(24) << "anchor" << std::setw(24) << "axis" << std::setw(18)
     << "stops (deg)"
     << "top speed (rad/s)\n";
  for (const SceneJoint* joint : joints) {
    Vorn::AngDeg low = 0, high = 0;
    // Range, axis and top speed are all read for axis 0, so a universal joint's row describes its
    // first axis.
    joint->getRange(0, low, high);
    // Built in a stream of its own because setw pads only the next item written; the 18 columns
    // must cover the whole text, such as "-120.0 .. 120.0".
    std::ostringstream stops;
    stops << std::fixed << std::setprecision(1) << low << " .. " << high;
    std::ostringstream speed;
    speed << std::fixed << std::setprecision(4) << joint->getMaxSpeed(0);
    os << std::setw(10) << joint->PerceptorName << std::setw(10) << joint->EffectorName
       << std::setw(11) << kindName(joint->JointType) << std::setw(24) << vec(joint->Anchor)
       << std::setw(24) << vec(joint->getAxel(0)) << std::setw(18) << stops.str() << speed.str()
       << "\n";
  }
  // Unlike the widths, left alignment stays set on the caller's stream until it is undone.
  os << std::right;
}

void ModelReport::writeMasses(std::ostream& os) const {
  std::vector<Vorn::SceneNode*> nodes;
  m_Graph.queryNodes(nodes);
  os << "Masses (kg):\n" << std::fixed << std::setprecision(4);
  double dSum = 0;
  for (const Vorn::SceneNode* node : nodes)
    if (const BodyNode* body = dynamic_cast<const BodyNode*>(node)) {
      os << "  " << std::left << std::setw(28) << bodyLabel(body) << std::right << body->Mass
         << "\n";
      dSum += body->Mass;
    }
  // The two totals are found separately, so they can be compared: the first is added up here over
  // all body nodes, the second is the graph's own figure.
  os << "  sum of all bodies          " << dSum << "\n";
  os << "  physics tree total         " << m_Graph.getTotalMass() << "\n";
  // Ends the fixed notation set above, so that it does not carry over to whatever the caller
  // prints next.
  os.unsetf(std::ios_base::floatfield);
}

void ModelReport::writeCentreOfMass(std::ostream& os) const {
  os << "Centre of mass (base body at the origin, upright, joints at 0): "
     << vec(m_Graph.getCenterOfMass()) << "\n";
}

void ModelReport::writePhysicsTree(std::ostream& os) const {
  os << "Physics tree:\n";
  const BodyNode* base = m_Graph.getBodyBase();
  if (base == nullptr)
    return;
  // Depth-first walk with an explicit stack. Children are pushed in reverse, so with children A
  // and B it is A that gets popped first, and A's whole subtree prints before B.
  std::vector<std::pair<const BodyNode*, int>> pending = {{base, 1}};
  while (!pending.empty()) {
    // The pair is copied, not referenced, because pop_back destroys the element it came from.
    const auto [body, iDepth] = pending.back();
    pending.pop_back();
    os << std::string(2 * iDepth, ' ') << bodyLabel(body);
    if (body->Joint != nullptr)
      os << "  (" << body->Joint->PerceptorName << ")";
    os << "\n";
    for (auto it = body->BodyChildren.rbegin(); it != body->BodyChildren.rend(); ++it)
      pending.push_back({*it, iDepth + 1});
  }
}

VecPosition ModelReport::pivot(const SceneJoint* joint) {
  // The anchor is written in the frame of the node that declares the joint.
  return joint->getFullTransform() * joint->Anchor;
}

// Goes from the joint down to the body it carries, up to that body's parent, and takes the joint
// that parent hangs from. A parent that is the root has none, which also gives null.
const SceneJoint* ModelReport::jointAbove(const SceneJoint* joint) {
  const BodyNode* body = joint->getBodyBelow();
  return body != nullptr && body->BodyParent != nullptr ? body->BodyParent->Joint : nullptr;
}

void ModelReport::writePivots(std::ostream& os) const {
  std::vector<SceneJoint*> joints;
  m_Graph.queryJoints(joints);
  const BodyNode* base = m_Graph.getBodyBase();
  // Only the base body's position is subtracted, not its rotation. Without a base body the pivots
  // stay relative to the model's own origin.
  const VecPosition origin =
      base != nullptr ? base->getFullTransform().getTranslation() : VecPosition(0, 0, 0);
  os << "Joint pivots (base body at the origin, x right, y forward, z up; span: distance to the "
        "pivot of the joint above):\n";
  os << std::left << std::setw(10) << "perceptor" << std::setw(24) << "pivot"
     << "span\n";
  for (const SceneJoint* joint : joints) {
    const SceneJoint* above = jointAbove(joint);
    std::ostringstream span;
    // Both pivots are in the same frame, so the origin plays no part: pivots at (0, 0, -0.10) and
    // (0, 0, -0.22) give a span of 0.120.
    if (above != nullptr)
      span << std::fixed << std::setprecision(3) << (pivot(joint) - pivot(above)).getMagnitude();
    else
      span << "-";
    os << std::setw(10) << joint->PerceptorName << std::setw(24) << vec(pivot(joint) - origin)
       << span.str() << "\n";
  }
  os << std::right;
}
