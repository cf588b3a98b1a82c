#ifndef MODEL_REPORT_H
#define MODEL_REPORT_H

#include "scene/SceneGraph.h"

#include <ostream>

// Writes what a loaded robot model tells the player: joints, masses, centre of mass and the
// physics tree.
class ModelReport {
public:
  explicit ModelReport(const Vorn::SceneGraph& graph) : m_Graph(graph) {}

  void writeJoints(std::ostream& os) const;
  void writeMasses(std::ostream& os) const;
  void writeCentreOfMass(std::ostream& os) const;
  // Where each joint turns, and how far that lies from where the joint above it turns: the
  // lengths of the limbs' segments.
  void writePivots(std::ostream& os) const;
  void writePhysicsTree(std::ostream& os) const;

  // "transform/body": bodies are named after the node that places them.
  static std::string bodyLabel(const Vorn::BodyNode* body);
  // A joint's anchor in the frame of the whole model as the file places it.
  static Vorn::VecPosition pivot(const Vorn::SceneJoint* joint);
  // The joint by which the parent of the body hanging from `joint` hangs; null when there is
  // none in the physics tree.
  static const Vorn::SceneJoint* jointAbove(const Vorn::SceneJoint* joint);

private:
  const Vorn::SceneGraph& m_Graph;
};

#endif
