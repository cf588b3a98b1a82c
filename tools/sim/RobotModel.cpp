/*
 * Loads a robot's scene file into a temporary scene graph and copies out the joints, sensor names
 * and mass, so nothing here depends on the graph afterwards. Joints keep the order in which the
 * graph lists them, and findEffector turns an effector name into an index into that list. Loading
 * appends to the lists without clearing them, so it expects a fresh object.
 */
#include "RobotModel.h"

#include "scene/SceneGraph.h"
#include "scene/SceneJoint.h"

bool RobotModel::load(const std::string& strScenePath, const std::vector<std::string>& arguments) {
  Vorn::SceneGraph graph;
  if (!graph.loadScene(strScenePath, arguments))
    return false;
  std::vector<Vorn::SceneJoint*> sceneJoints;
  graph.queryJoints(sceneJoints);
  for (const Vorn::SceneJoint* sj : sceneJoints) {
    // Joints of other kinds, such as fixed ones, are left out, so an index counts only the hinges
    // and universals.
    if (sj->getJointType() != Vorn::JOINT_HINGE && sj->getJointType() != Vorn::JOINT_UNIVERSAL)
      continue;
    Joint joint;
    joint.perceptor = sj->getPerceptorName();
    joint.effector = sj->getEffectorName();
    joint.universal = sj->getJointType() == Vorn::JOINT_UNIVERSAL;
    // A hinge fills axis 0 only; its second pair of stops keeps the default of 0.
    for (int axis = 0; axis < (joint.universal ? 2 : 1); ++axis)
      sj->getRange(axis, joint.low[axis], joint.high[axis]);
    joints.push_back(joint);
  }
  std::vector<Vorn::SceneNode*> nodes;
  graph.queryNodes(nodes);
  for (Vorn::SceneNode* node : nodes) {
    // The first gyroscope and the first accelerometer in node order give the names, while every
    // force sensor is collected.
    if (dynamic_cast<Vorn::SceneNode_GyroRatePerceptor*>(node) != nullptr && gyroName.empty())
      gyroName = node->Name;
    else if (dynamic_cast<Vorn::SceneNode_Accelerometer*>(node) != nullptr &&
             accelerometerName.empty())
      accelerometerName = node->Name;
    else if (dynamic_cast<Vorn::SceneNode_ForceResistancePerceptor*>(node) != nullptr)
      footSensors.push_back(node->Name);
  }
  mass = graph.getTotalMass();
  return true;
}

std::string RobotModel::name(const std::string& strScenePath,
                             const std::vector<std::string>& arguments) {
  std::string strName = strScenePath;
  for (const std::string& strArgument : arguments)
    strName += " " + strArgument;
  return strName;
}

// If two joints share an effector name, the first one is found.
int RobotModel::findEffector(const std::string& strEffector) const {
  for (size_t i = 0; i < joints.size(); ++i)
    if (joints[i].effector == strEffector)
      return static_cast<int>(i);
  return -1;
}
