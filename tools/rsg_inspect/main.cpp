// rsg_inspect: loads a robot-model file as the player does and reports what it learned.
#include "ModelReport.h"

#include "math/Quaternion.h"

#include <cstring>
#include <iostream>
#include <string>

namespace {

void printUsage() {
  std::cerr << "usage: rsg_inspect [-o OUTPUT.rsg] MODEL.rsg [ARGUMENT ...]\n"
               "  Loads MODEL.rsg (relative to the working folder, else below the player's base\n"
               "  folder) and prints its joints, masses, centre of mass, joint pivots and\n"
               "  physics tree. ARGUMENTs go to a model that declares parameters, in order: the\n"
               "  robot type of rsg/agent/nao/nao_hetero.rsg, for example.\n"
               "  -o writes the loaded scene back out as an RSG file.\n";
}

// An empty model means that none has been named yet, and an empty output means that no file is to
// be written.
struct Request {
  std::string model;
  Vorn::StringList arguments;
  std::string output;
};

// False for a command line that asks for nothing sensible. Words after the model are its
// arguments, even those that start with a minus; -o may stand anywhere.
bool readCommandLine(int argc, char** argv, Request& request) {
  for (int i = 1; i < argc; ++i) {
    // Tested first, so -o and its file are taken out wherever they stand: "m.rsg -o out.rsg 3"
    // gives model m.rsg, argument 3 and output out.rsg. A repeated -o keeps the last file.
    if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc)
      request.output = argv[++i];
    else if (!request.model.empty())
      request.arguments.push_back(argv[i]);
    else if (argv[i][0] == '-')
      return false;
    else
      request.model = argv[i];
  }
  return !request.model.empty();
}

std::string describe(const Request& request) {
  std::string strText = request.model;
  for (const std::string& strArgument : request.arguments)
    strText += " " + strArgument;
  return strText;
}

} // namespace

int main(int argc, char** argv) {
  Request request;
  if (!readCommandLine(argc, argv, request)) {
    printUsage();
    // Exit status 2 means a bad command line, and 1 means that loading or saving failed.
    return 2;
  }
  Vorn::SceneGraph graph;
  if (!graph.loadScene(request.model, request.arguments)) {
    std::cerr << "rsg_inspect: could not load '" << describe(request) << "'\n";
    return 1;
  }
  // Puts the model at the origin without any rotation. This has to come before the report, which
  // reads the pivots from the full transforms.
  graph.updateTransforms(Vorn::VecPosition(0, 0, 0), Vorn::Quaternion::identity);
  // The report keeps a reference to the graph, so the graph must outlive it.
  const ModelReport report(graph);
  std::cout << "Model: " << describe(request) << "\n\n";
  report.writeJoints(std::cout);
  std::cout << "\n";
  report.writeMasses(std::cout);
  std::cout << "\n";
  report.writeCentreOfMass(std::cout);
  std::cout << "\n";
  report.writePivots(std::cout);
  std::cout << "\n";
  report.writePhysicsTree(std::cout);
  // Saving comes last, so the report is already printed when the file cannot be written; only the
  // exit status then tells of the failure.
  if (!request.output.empty() && !graph.saveScene(request.output))
    return 1;
  return 0;
}
