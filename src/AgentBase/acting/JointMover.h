#ifndef JOINT_MOVER_H
#define JOINT_MOVER_H

#include <cstddef>

// The joints the agent drives, one controller each.
enum JointMoverT : int {
  MOVER_HEAD_SIDE = 0,
  MOVER_HEAD_UP,
  MOVER_ARM_L,
  MOVER_ARM_R,
  MOVER_ARM_SIDE_L,
  MOVER_ARM_SIDE_R,
  MOVER_ARM_ROTATE_L,
  MOVER_ARM_ROTATE_R,
  MOVER_ELBOW_L,
  MOVER_ELBOW_R,
  MOVER_HIP_ROTATE_L,
  MOVER_HIP_ROTATE_R,
  MOVER_HIP_SIDE_L,
  MOVER_HIP_SIDE_R,
  MOVER_HIP_L,
  MOVER_HIP_R,
  MOVER_KNEE_L,
  MOVER_KNEE_R,
  MOVER_ANKLE_L,
  MOVER_ANKLE_R,
  MOVER_ANKLE_SIDE_L,
  MOVER_ANKLE_SIDE_R,
  MOVER_COUNT
};

struct JointMoverInfo {
  const char* name;      // the mover's name in BasicAgent
  const char* perceptor; // the joint it reads its angle from and commands
};

// The movers differ only in their joint; this is the whole table, in enum order.
const JointMoverInfo& getJointMoverInfo(JointMoverT mover);

#endif
