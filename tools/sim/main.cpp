// tarnvik_sim: a small, headless, kinematic stand-in for the soccer simulation server.
#include "ScriptReader.h"
#include "Server.h"
#include "StopSignals.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  SimOptions options;
  std::string strError;
  // Bad options or an unreadable script end with status 2, a failed listen with 1.
  if (!options.parse(argc, argv, strError)) {
    std::cerr << "tarnvik_sim: " << strError << "\n" << SimOptions::usage();
    return 2;
  }
  std::vector<ScriptEvent> script;
  if (!options.scriptFile.empty() &&
      !ScriptReader::readFile(options.scriptFile, script, strError)) {
    std::cerr << "tarnvik_sim: " << strError << "\n";
    return 2;
  }
  installStopSignals([](int) { Server::stop(); });
  // Declared before the server that uses it, so it is destroyed after it.
  World world(Field(options.fieldLength, options.fieldWidth, options.goalWidth, options.flagHeight),
              options.kickoffAt, std::move(script));
  Server server(options, world);
  if (!server.listen())
    return 1;
  // The port is announced only once listening has succeeded; the flush shows it at once to a
  // reader on a pipe, and the temporary file stream closes before run() starts.
  std::cout << "listening on " << server.port() << std::endl;
  if (!options.portFile.empty())
    std::ofstream(options.portFile) << server.port() << "\n";
  server.run();
  return 0;
}
