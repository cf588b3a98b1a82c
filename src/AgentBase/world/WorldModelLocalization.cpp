// Self-localisation from three landmarks seen in the same cycle, the field positions of
// everything seen (and of moving things out of view), and who spoke.
#include "logger/Logger.h"
#include "math/MathHelpers.h"
#include "soccer/AgentSettings.h"
#include "world/AgentObject.h"
#include "world/PlayerObject.h"
#include "world/WorldModel.h"

#include <cmath>
#include <iostream>

using Vorn::Matrix3;
using Vorn::Quaternion;
using Vorn::VecPosition;

namespace {

// A moving object's last velocity says little once its sighting is a second old (its
// confidence is then 0): from there on it keeps its place.
constexpr Time ExtrapolationHorizon = 1.0;

bool isLeftLandmark(ObjectT obj) {
  return obj == OBJECT_FLAG_GLT || obj == OBJECT_FLAG_GLB || obj == OBJECT_FLAG_CLT ||
         obj == OBJECT_FLAG_CLB;
}

// Columns: the unit directions from p0 to p1 and to p2, and their cross product.
Matrix3 triangleFrame(const VecPosition& p0, const VecPosition& p1, const VecPosition& p2) {
  const VecPosition a = VecPosition(p1 - p0).normalize();
  const VecPosition b = VecPosition(p2 - p0).normalize();
  return Matrix3::createFrom3Points(a, b, a.cross(b));
}

} // namespace

int WorldModel::updateAll() {
  const int iErrors = localize();
  updateGlobalFromRelative();
  return iErrors + findOutWhoHasTalked();
}

int WorldModel::localize() {
  const bool bFit = AS->getLocalisation() == LOCALISATION_LEAST_SQUARES;
  const int iErrors = bFit ? localizeWithFit() : localizeWithFlags();
  m_Agent->updateTransforms(getAgentPosition(), getAgentOrientation());
  logLocalisation(iErrors);
  return iErrors;
}

// The camera's pose of every cycle at level 5, precise enough to be measured against the
// truth of a match: whether the cycle had vision, whether it gave a pose, the place and the turn
// (w, x, y, z), and how many landmarks and line pieces were seen.
void WorldModel::logLocalisation(int iErrors) const {
  if (!Log->isInLogLevel(5))
    return;
  const bool bVision = getTimeLastSeeMessage() == getTime();
  ObjectList flags;
  if (bVision)
    getListOfObjects(flags, OBJECT_SET_FLAGS, 1.0);
  const VecPosition p = getAgentPosition();
  const Quaternion q = getAgentOrientation();
  Log->log(5,
           "(localisation (time %.2f) (vision %d) (pose %d) (camera %.4f %.4f %.4f) "
           "(turn %.6f %.6f %.6f %.6f) (landmarks %d) (lines %d))",
           getTime(), bVision ? 1 : 0, bVision && iErrors == 0 ? 1 : 0, p.getX(), p.getY(),
           p.getZ(), q[0], q[1], q[2], q[3], static_cast<int>(flags.size()),
           bVision ? static_cast<int>(m_FieldLines.size()) : 0);
}

int WorldModel::localizeWithFlags() {
  if (getTimeLastSeeMessage() != getTime())
    return 0;
  ObjectList flags;
  getListOfObjects(flags, OBJECT_SET_FLAGS, 1.0);
  if (flags.size() < 3)
    return 1;
  std::size_t uiLeft = 0;
  for (ObjectT flag : flags)
    uiLeft += isLeftLandmark(flag) ? 1 : 0;
  if (uiLeft == 0 || uiLeft == flags.size())
    return 1;
  Quaternion orientation;
  if (!poseFromLandmarks(flags, orientation))
    return 1;
  m_Agent->setOrientation(orientation);
  const VecPosition r0 = getRelativePosition(flags[0]);
  m_Agent->setGlobalPosition(getGlobalPositionFlag(flags[0]) - orientation * r0, getTime());
  return 0;
}

// The rotation that carries the seen triangle of the first three landmarks onto their places.
bool WorldModel::poseFromLandmarks(const ObjectList& flags, Quaternion& orientation) {
  const Matrix3 rel = triangleFrame(getRelativePosition(flags[0]), getRelativePosition(flags[1]),
                                    getRelativePosition(flags[2]));
  // NaN counts as degenerate too: such a triangle gives no rotation.
  if (!(std::fabs(rel.getDeterminant()) >= 0.0001)) {
    Log->log(3, "(WorldModel::localize) Rotated matrix has zero determinant");
    return false;
  }
  const Matrix3 field =
      triangleFrame(getGlobalPositionFlag(flags[0]), getGlobalPositionFlag(flags[1]),
                    getGlobalPositionFlag(flags[2]));
  orientation = Quaternion(field / rel);
  return true;
}

void WorldModel::updateGlobalFromRelative() {
  ObjectList objects;
  getListOfObjects(objects, OBJECT_SET_FLAGS, -1.0);
  for (ObjectT flag : objects)
    updateGlobalizedObjectPosition(getObjectPtrFromType(flag, false));
  m_Agent->updateAngularProps();
  getListOfObjects(objects, OBJECT_SET_PLAYERS, 0.0);
  const ObjectT self = getAgentObjectType();
  for (ObjectT player : objects)
    if (player != self)
      updateGlobalizedObjectPosition(getObjectPtrFromType(player, false));
  updateGlobalizedObjectPosition(&m_Ball);
  globalizeFieldLines();
}

// The lines of this cycle's vision, placed like seen objects once the agent has had a pose;
// lines of an earlier vision message keep the places they were given then.
void WorldModel::globalizeFieldLines() {
  if (m_TimeLastSeeMessage != getTime() || m_Agent->getTimeLastGlobalPosition() == UnknownTime)
    return;
  const VecPosition agent = getAgentPosition();
  const Quaternion orientation = getAgentOrientation();
  for (FieldLineT& line : m_FieldLines) {
    line.globalStart = agent + orientation * line.relStart;
    line.globalEnd = agent + orientation * line.relEnd;
  }
}

bool WorldModel::isSeenNow(const Object* o) const {
  return o->getTimeLastSeen() == m_TimeLastSeeMessage && m_TimeLastSeeMessage == getTime();
}

void WorldModel::updateGlobalizedObjectPosition(Object* o) {
  if (o == nullptr) {
    std::cerr << "(WorldModel::updateGlobalizedObjectPosition) Null pointer exception" << std::endl;
    return;
  }
  DynamicObject* moving = o->asDynamic();
  if (!isSeenNow(o)) {
    if (moving != nullptr)
      extrapolate(moving);
    return;
  }
  // A player seen without a direction to it (only its body parts were named) gives no field
  // position: it keeps the one it had.
  if (o->getRelativePosition() == Vorn::UnknownPosition)
    return;
  o->setGlobalPosition(getAgentPosition() + getAgentOrientation() * o->getRelativePosition(),
                       getTime());
  if (moving != nullptr)
    moving->updateAngularProps();
}

// Carries a moving object out of view along the ground with its last measured velocity, from
// where it was last placed to now; its time last seen, and so its confidence, stay as they are.
void WorldModel::extrapolate(DynamicObject* o) {
  const Time now = getTime();
  const Time placed = o->getTimeLastGlobalPosition();
  if (placed == UnknownTime || !(now > placed) ||
      now - o->getTimeLastMeasured() > ExtrapolationHorizon)
    return;
  VecPosition velocity = o->getVelocityPerSecond();
  velocity.setZ(0);
  if (!std::isfinite(velocity.getMagnitude()))
    return;
  o->setGlobalPosition(o->getGlobalPosition() + velocity * (now - placed), now);
}

int WorldModel::findOutWhoHasTalked() {
  const ObjectT self = getAgentObjectType();
  if (m_TimeLastHearMessage != getTime() || m_HearData.objPlayer == self)
    return 0;
  // A message labelled with the other team's name is no teammate's; one without a label may be.
  if (!m_HearData.strTeam.empty() && !m_HearData.bOurTeam)
    return 0;
  ObjectList teammates;
  getListOfObjects(teammates, OBJECT_SET_TEAMMATES, -1.0);
  for (ObjectT mate : teammates) {
    if (mate == self)
      continue;
    if (std::fabs(Vorn::getAngleDifference(getRelativeAngle(mate), m_HearData.angSpeak)) < 5) {
      m_HearData.objPlayer = mate;
      return 0;
    }
  }
  Log->log(3,
           "(WorldModel::findOutWhoHasTalked) Could not find out who has talked at %2.2f degrees",
           m_HearData.angSpeak);
  return 1;
}
