// tarnvik_recorder: ground truth of a match on the real simulation server, from its monitor
// port, in the form of the stand-in's truth file; and the trainer's commands from a script.
#include "MatchRecorder.h"
#include "StopSignals.h"

#include <iostream>

int main(int argc, char** argv) {
  RecorderOptions options;
  std::string strError;
  if (!options.parse(argc, argv, strError)) {
    std::cerr << "tarnvik_recorder: " << strError << "\n" << RecorderOptions::usage();
    return 2;
  }
  installStopSignals([](int) { MatchRecorder::stop(); });
  return MatchRecorder(options).run();
}
