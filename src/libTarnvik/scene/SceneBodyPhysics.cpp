// The physics-tree operations of SceneNode_Body: how a body hangs from its parent body and
// how its pose follows the joint angles.
#include "SceneJoint.h"
#include "SceneNode_Body.h"

#include <vector>

namespace Vorn {

void SceneNode_Body::attachToBody(SceneNode_Body* parent, SceneJoint* joint) {
  if (parent != nullptr)
    parent->BodyChildren.push_back(this);
  BodyParent = parent;
  Joint = joint;
  Matrix4 transform = getFullTransform();
  JointAnchor = VecPosition(0, 0, 0);
  if (parent != nullptr) {
    const Matrix4 toParent = parent->getFullTransform().getInverseMatrix();
    transform = toParent * transform;
    // The anchor is written in the frame of the node that declares the joint; the tree may
    // hang either attached body from the other, so the anchor goes through the field frame.
    if (joint != nullptr)
      JointAnchor = toParent * (joint->getFullTransform() * joint->Anchor);
  } else {
    AbsoluteOrientation = Quaternion::identity;
  }
  PosRelAnchor = transform.getTranslation() - JointAnchor;
}

void SceneNode_Body::update() {
  // Every body's pose is relative to its parent body, so the order of the walk does not
  // matter; an explicit stack keeps long chains off the call stack.
  std::vector<SceneNode_Body*> pending = {this};
  while (!pending.empty()) {
    SceneNode_Body* body = pending.back();
    pending.pop_back();
    Quaternion rotation = body->AbsoluteOrientation;
    if (body->Joint != nullptr && body->Joint->JointType == JOINT_HINGE)
      rotation.fromAngleAxis(body->Joint->getCurrentAngle(0), body->Joint->getAxel(0));
    const VecPosition position = rotation * body->PosRelAnchor + body->JointAnchor;
    body->CurrentTransform = Matrix4::createTransform(position, rotation);
    pending.insert(pending.end(), body->BodyChildren.begin(), body->BodyChildren.end());
  }
}

void SceneNode_Body::setTranslation(const VecPosition& position, const Quaternion& orientation) {
  AbsoluteOrientation = orientation;
  PosRelAnchor = position;
  update();
}

Matrix4 SceneNode_Body::getPoseInBase() const {
  // Each pose is relative to the parent body, so the pose in the base body's frame (the field,
  // once the base is placed) composes every pose up the chain, parent on the left.
  Matrix4 transform = CurrentTransform;
  for (const SceneNode_Body* body = BodyParent; body != nullptr; body = body->BodyParent)
    transform = body->CurrentTransform * transform;
  return transform;
}

VecPosition SceneNode_Body::getNodePosition() const { return getPoseInBase().getTranslation(); }

} // namespace Vorn
