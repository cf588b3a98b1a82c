// rsg_inspect: loads a robot-model file as the player does and reports what it learned.
#include "ModelReport.h"

#include "math/Quaternion.h"

#include <cstring>
#include <iostream>
#include <string>

namespace {

void printUsage() {
  std::cerr << "usage: rsg_inspect [-o OUTPUT.rsg] MODEL.rsg\n"
               "  Loads MODEL.rsg (relative to the working folder, else below the player's base\n"
               "  folder) and prints its joints, masses, centre of mass and physics tree.\n"
               "  -o writes the loaded scene back out as an RSG file.\n";
}

} // namespace

int main(int argc, char** argv) {
  std::string strModel, strOutput;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) {
      strOutput = argv[++i];
    } else if (argv[i][0] == '-' || !strModel.empty()) {
      printUsage();
      return 2;
    } else {
      strModel = argv[i];
    }
  }
  if (strModel.empty()) {
    printUsage();
    return 2;
  }
  Vorn::SceneGraph graph;
  if (!graph.loadScene(strModel)) {
    std::cerr << "rsg_inspect: could not load '" << strModel << "'\n";
    return 1;
  }
  graph.updateTransforms(Vorn::VecPosition(0, 0, 0), Vorn::Quaternion::identity);
  const ModelReport report(graph);
  std::cout << "Model: " << strModel << "\n\n";
  report.writeJoints(std::cout);
  std::cout << "\n";
  report.writeMasses(std::cout);
  std::cout << "\n";
  report.writeCentreOfMass(std::cout);
  std::cout << "\n";
  report.writePhysicsTree(std::cout);
  if (!strOutput.empty() && !graph.saveScene(strOutput))
    return 1;
  return 0;
}
