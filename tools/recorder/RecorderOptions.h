#ifndef TARNVIK_RECORDER_RECORDEROPTIONS_H
#define TARNVIK_RECORDER_RECORDEROPTIONS_H

#include <string>

// Everything the command line of tarnvik_recorder sets, with its defaults.
class RecorderOptions {
public:
  std::string host = "127.0.0.1";
  int port = 3200;
  std::string outFile;      // empty: standard output
  std::string scriptFile;   // trainer events
  std::string rawFile;      // every message received, one a line
  std::string replayFile;   // messages read from a file instead of a server
  int startRobots = 0;      // the clock starts once this many robots have numbers
  double duration = 0.0;    // seconds of that clock; 0 runs until the server closes
  double connectWait = 5.0; // wall seconds to keep trying to connect
  double idleLimit = 10.0;  // wall seconds without a message before giving up

  bool parse(int argc, char** argv, std::string& strError);
  static std::string usage();

private:
  bool setOption(const std::string& strName, const std::string& strValue, std::string& strError);
};

#endif
