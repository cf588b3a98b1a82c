// The camera's pose by a weighted least-squares fit of everything a vision message shows, the
// method the localisation setting chooses instead of three landmarks (PoseEstimator states the
// model it fits and why). Between vision messages the pose is carried along: the torso keeps
// its place, turns as the gyroscope says, its tilt follows gravity while it is still, and the
// camera turns against it with the neck, so that nothing seen is placed with a stale head direction
// and the fall state knows a fall that vision cannot show.
#include "scene/SceneGraph.h"
#include "world/AgentObject.h"
#include "world/WorldModel.h"

#include <cmath>

using Vorn::Quaternion;
using Vorn::VecPosition;

namespace {

// Today's server's field lines besides the edges and the halfway line: the penalty areas,
// 1.8 deep and 3.9 wider than the goal, and the centre circle of radius 2 as ten chords.
constexpr double PenaltyDepth = 1.8;
constexpr double PenaltyBesideGoal = 3.9;
constexpr double CircleRadius = 2.0;
constexpr int CircleChords = 10;
// How well gravity gives the camera's up direction while the torso is still: the torso sways a
// little on its joints, and the reading comes in hundredths.
constexpr double UpSigmaDeg = 0.2;
// Readings further apart than this (missed cycles) are not joined into a turn.
constexpr Time LongestGyroGap = 0.1;

const VecPosition Sky(0, 0, 1);

// The shortest turn that carries the unit vector `from` onto the unit vector `to`.
Quaternion turnOnto(const VecPosition& from, const VecPosition& to) {
  const VecPosition axis = from.cross(to);
  const double dSin = axis.getMagnitude(), dCos = from.dot(to);
  if (dSin < 1e-12)
    return dCos > 0 ? Quaternion() : Quaternion(180.0, VecPosition(1, 0, 0));
  return Quaternion(std::atan2(dSin, dCos) * 180.0 / M_PI, axis * (1.0 / dSin));
}

// The accelerometer reports in the torso body's own axes (x to the robot's right, y ahead);
// the torso's orientation has x ahead and y to the left.
VecPosition torsoAxes(const VecPosition& reading) {
  return VecPosition(reading.getY(), -reading.getX(), reading.getZ());
}

} // namespace

void WorldModel::setUpFieldSegments() {
  const double L = m_FieldInfo.m_FieldLength / 2, W = m_FieldInfo.m_FieldWidth / 2;
  const double P = (m_FieldInfo.m_GoalWidth + PenaltyBesideGoal) / 2, X = L - PenaltyDepth;
  std::vector<FieldSegmentT> segments = {{VecPosition(0, -W), VecPosition(0, W)},
                                         {VecPosition(L, -W), VecPosition(L, W)},
                                         {VecPosition(-L, -W), VecPosition(-L, W)},
                                         {VecPosition(L, W), VecPosition(-L, W)},
                                         {VecPosition(L, -W), VecPosition(-L, -W)}};
  for (const double s : {1.0, -1.0}) {
    segments.push_back({VecPosition(s * X, P), VecPosition(s * X, -P)});
    segments.push_back({VecPosition(s * X, P), VecPosition(s * L, P)});
    segments.push_back({VecPosition(s * X, -P), VecPosition(s * L, -P)});
  }
  for (int i = 0; i < CircleChords; ++i) {
    const double a = 2 * M_PI * i / CircleChords, b = 2 * M_PI * (i + 1) / CircleChords;
    segments.push_back({VecPosition(CircleRadius * std::cos(a), CircleRadius * std::sin(a)),
                        VecPosition(CircleRadius * std::cos(b), CircleRadius * std::sin(b))});
  }
  m_Estimator.setFieldSegments(segments);
  m_FieldSegmentsSet = true;
}

int WorldModel::localizeWithFit() {
  if (!m_FieldSegmentsSet)
    setUpFieldSegments();
  const Vorn::SceneGraph* scene = m_Agent->getSceneGraph();
  // The torso as the camera's frame sees it, from the neck's angles of this cycle.
  const Quaternion neck = scene != nullptr ? scene->getTorsoTurn() : Quaternion::identity;
  const Quaternion carried = carriedTorso(neck) * neck.getConjugate();
  if (getTimeLastSeeMessage() != getTime()) {
    m_Agent->setOrientation(carried);
    return 0;
  }
  CameraPoseT pose;
  if (!fitPose(carried, neck, pose)) {
    m_Agent->setOrientation(carried);
    return 1;
  }
  m_Agent->setOrientation(pose.orientation);
  m_Agent->setGlobalPosition(pose.position, getTime());
  m_TorsoOrientation = pose.orientation * neck;
  return 0;
}

// The torso's orientation now: the last one known, turned as the gyroscope says since, and
// tilted as gravity shows while the torso is still.
Quaternion WorldModel::carriedTorso(const Quaternion& neck) {
  if (!m_TorsoKnown) {
    m_TorsoOrientation = getAgentOrientation() * neck;
    m_TorsoKnown = true;
  }
  turnWithGyroscope();
  if (m_TimeAcceleration == getTime())
    m_Gravity.add(torsoAxes(m_Acceleration));
  if (m_Gravity.isStill()) {
    m_TorsoOrientation = turnOnto(m_TorsoOrientation * m_Gravity.up(), Sky) * m_TorsoOrientation;
    m_TorsoOrientation.normalize();
  }
  return m_TorsoOrientation;
}

// Near the ball, the head looking down at it, fits failed for up to two seconds at a time on
// the real server while the robot turned by tens of degrees: without the gyroscope the player
// went on turning towards a heading it had long passed.
void WorldModel::turnWithGyroscope() {
  const Time dt = m_TimeCarried == UnknownTime ? 0 : getTime() - m_TimeCarried;
  m_TimeCarried = getTime();
  if (m_TimeTurnRate != getTime() || dt <= 0 || dt > LongestGyroGap)
    return;
  // The gyroscope reads deg/s about the torso body's own axes, as the accelerometer does.
  const VecPosition rate = torsoAxes(m_TurnRate);
  const double dRate = rate.getMagnitude();
  if (dRate < 1e-9)
    return;
  m_TorsoOrientation = m_TorsoOrientation * Quaternion(dRate * dt, rate * (1.0 / dRate));
  m_TorsoOrientation.normalize();
}

bool WorldModel::fitPose(const Quaternion& carried, const Quaternion& neck, CameraPoseT& pose) {
  ObjectList flags;
  getListOfObjects(flags, OBJECT_SET_FLAGS, 1.0);
  m_Estimator.clear();
  for (const ObjectT flag : flags)
    m_Estimator.addLandmark(flag, getGlobalPositionFlag(flag), getRelativePosition(flag));
  for (const FieldLineT& line : m_FieldLines)
    m_Estimator.addLinePiece(line.relStart, line.relEnd);
  if (m_Gravity.isStill())
    m_Estimator.setUpDirection(neck * m_Gravity.up(), UpSigmaDeg);
  const CameraPoseT guess = {getAgentPosition(), carried};
  const bool bGuess = m_Agent->getTimeLastGlobalPosition() != UnknownTime;
  return m_Estimator.estimate(guess, bGuess, pose);
}
