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
  void writePhysicsTree(std::ostream& os) const;

  // "transform/body": bodies are named after the node that places them.
  static std::string bodyLabel(const Vorn::BodyNode* body);

private:
  const Vorn::SceneGraph& m_Graph;
};

#endif
