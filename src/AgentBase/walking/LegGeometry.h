#ifndef LEG_GEOMETRY_H
#define LEG_GEOMETRY_H

#include "math/VecPosition.h"
#include "soccer/SoccerTypes.h"

#include <array>
#include <string>

namespace Vorn {
class SceneGraph;
} // namespace Vorn

// The joints of a leg from the hip down, in chain order: hip yaw-pitch, hip roll, hip pitch,
// knee, ankle pitch, ankle roll.
constexpr int LegJointCount = 6;

enum LegSideT { LEG_LEFT, LEG_RIGHT };

// How far a joint turns (degrees) and how fast its motor can turn it (degrees per second).
struct JointRangeT {
  AngDeg low;
  AngDeg high;
  double topSpeed;
};

// The measures of one leg in the torso frame of the robot model (x to the right, y forward,
// z up, origin at the torso centre) with every joint at zero, as the loaded model gives them.
class LegGeometry {
public:
  // Reads the leg of one side; false, with a message on standard error, when the model lacks
  // a joint or its leg is not the chain the leg kinematics solve (axes, shared pivots).
  bool readFromModel(const Vorn::SceneGraph& graph, LegSideT side);
  // The perceptor of joint i (0 to 5) of a side: "llj1" ... "rlj6".
  static std::string perceptor(LegSideT side, int iJoint);

  LegSideT side = LEG_LEFT;
  Vorn::VecPosition hip;     // where hip yaw-pitch, roll and pitch all turn
  Vorn::VecPosition thigh;   // from the hip to where the knee turns
  Vorn::VecPosition shank;   // from the knee to where both ankle joints turn
  double soleDrop = 0;       // from the ankle pivot down to the sole
  Vorn::VecPosition yawAxis; // the hip yaw-pitch axis, of unit length
  std::array<JointRangeT, LegJointCount> joints{};

private:
  bool readJoints(const Vorn::SceneGraph& graph);
  // The solver's assumptions: roll about y, pitch about x, the yaw-pitch axis in the x-z
  // plane, thigh and shank in the y-z plane, the hip's three joints turning about one point
  // and the ankle roll's axis passing through the ankle pitch's pivot (a toed foot hangs its
  // roll pivot further back on that axis).
  bool checkChain() const;

  std::array<Vorn::VecPosition, LegJointCount> m_Axes;
  std::array<Vorn::VecPosition, LegJointCount> m_Pivots;
};

#endif
