// tarnvik_recorder: ground truth of a match on the real simulation server, from its monitor
// port, in the form of the stand-in's truth file; and the trainer's commands from a script.
#include "MatchRecorder.h"

#include <csignal>
#include <iostream>

namespace {

void onSignal(int) { MatchRecorder::stop(); }

void installSignals() {
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

} // namespace

int main(int argc, char** argv) {
  RecorderOptions options;
  std::string strError;
  if (!options.parse(argc, argv, strError)) {
    std::cerr << "tarnvik_recorder: " << strError << "\n" << RecorderOptions::usage();
    return 2;
  }
  installSignals();
  return MatchRecorder(options).run();
}
