#ifndef VORN_JOINTTYPET_H
#define VORN_JOINTTYPET_H

namespace Vorn {

// The kinds of joint a robot model declares; the number of motors follows from the kind.
enum JointTypeT {
  JOINT_ILLEGAL = 0,
  JOINT_FIXED = 1,
  JOINT_HINGE = 2,
  JOINT_UNIVERSAL = 3,
  JOINT_MAX = 4
};

} // namespace Vorn

#endif
