#ifndef TARNVIK_SIM_SIMOPTIONS_H
#define TARNVIK_SIM_SIMOPTIONS_H

#include "NoiseModel.h"

#include <string>

// Everything the command line of tarnvik_sim sets, with its defaults.
class SimOptions {
public:
  int port = 3100;
  bool sync = false;
  int syncPlayers = 1;     // sync mode: scened clients needed before the clock starts
  double duration = 0.0;   // simulation seconds; 0 runs until stopped
  double kickoffAt = 3.0;  // simulation seconds of BeforeKickOff
  int visionInterval = 3;  // a See node every n-th cycle
  double viewCone = 120.0; // horizontal degrees; 0 sees all round
  NoiseModel noise;        // none unless --noise SIGMA or --noise server
  unsigned int seed = 1;
  double fieldLength = 18.0;
  double fieldWidth = 12.0;
  double goalWidth = 2.1;
  double flagHeight = 0.375;
  std::string scriptFile;
  std::string truthFile;
  std::string portFile;

  // Reads argv; false (with the reason in strError) on an unknown option or a bad value.
  bool parse(int argc, char** argv, std::string& strError);
  static std::string usage();

private:
  bool setOption(const std::string& strName, const std::string& strValue, std::string& strError);
  bool setField(const std::string& strName, std::string& strError);
  bool setNumber(const std::string& strName, const std::string& strValue, std::string& strError);
  bool setNoise(const std::string& strValue, std::string& strError);
};

#endif
