/*
 * Turns the command line into the fields of SimOptions. parse() walks the arguments and hands each
 * name and value to setOption(), which stores file names itself and passes the rest to setField(),
 * setNoise() or setNumber(). Options take effect from left to right, so a later one overrides an
 * earlier one. The first error ends the walk with its reason in strError, and what was set before
 * it stays set.
 */
#include "SimOptions.h"

#include <cstdlib>
#include <map>

namespace {

// Accepts a value only when strtod consumes the whole text: "12x" stops at the x and fails. dOut
// is left alone on failure.
bool readDouble(const std::string& strValue, double& dOut) {
  char* end = nullptr;
  const double d = std::strtod(strValue.c_str(), &end);
  // The empty text needs its own test, because strtod then leaves end on the terminating zero and
  // the last condition alone would accept it.
  if (strValue.empty() || end == nullptr || *end != '\0')
    return false;
  dOut = d;
  return true;
}

} // namespace

std::string SimOptions::usage() {
  return "usage: tarnvik_sim [options]\n"
         "  -p, --port N            TCP port on 127.0.0.1 (default 3100; 0 picks a free one)\n"
         "  --port-file FILE        write the port in use to FILE\n"
         "  --sync                  lockstep: a cycle advances once every player answered\n"
         "  --sync-players N        sync mode: wait for N players before the clock starts (1)\n"
         "  --duration S            stop after S seconds of simulation time (0: run on)\n"
         "  --kickoff-at S          BeforeKickOff lasts S seconds (3)\n"
         "  --vision-interval N     a See node every N cycles (3)\n"
         "  --view-cone DEG         horizontal view cone in degrees, 0 all round (120)\n"
         "  --noise SIGMA           Gaussian noise: SIGMA degrees on angles, SIGMA percent on\n"
         "                          distances (0)\n"
         "  --noise server          today's server's noise: 0.0965 % on distances, 0.1225 and\n"
         "                          0.148 degrees on the angles, a calibration offset per robot\n"
         "                          within 5 mm on each axis\n"
         "  --seed N                seed of the noise (1)\n"
         "  --field 18x12|30x20     a whole field: the older one (the default), or today's\n"
         "                          server's (goal posts 0.8 high), as bin/conf ships it\n"
         "  --field-length M, --field-width M, --goal-width M, --flag-height M\n"
         "  --script FILE           timed events for test scenarios\n"
         "  --truth FILE            one JSON line of ground truth per cycle\n";
}

bool SimOptions::parse(int argc, char** argv, std::string& strError) {
  for (int i = 1; i < argc; ++i) {
    const std::string strName = argv[i];
    // The one option without a value, so it is handled before the check that a value follows.
    if (strName == "--sync") {
      sync = true;
      continue;
    }
    if (i + 1 >= argc) {
      strError = "missing value for " + strName;
      return false;
    }
    // The increment consumes the value, whatever it looks like: in "--kickoff-at -1" the -1 is
    // taken as the value and then refused as negative, not read as an option.
    if (!setOption(strName, argv[++i], strError))
      return false;
  }
  return true;
}

bool SimOptions::setOption(const std::string& strName, const std::string& strValue,
                           std::string& strError) {
  if (strName == "--script")
    scriptFile = strValue;
  else if (strName == "--truth")
    truthFile = strValue;
  else if (strName == "--port-file")
    portFile = strValue;
  else if (strName == "--field")
    return setField(strValue, strError);
  else if (strName == "--noise")
    return setNoise(strValue, strError);
  else
    return setNumber(strName, strValue, strError);
  return true;
}

// The two fields players are configured for: bin/conf/agent-18x12.conf and bin/conf/agent.conf.
bool SimOptions::setField(const std::string& strName, std::string& strError) {
  // A field sets four sizes at once, so order matters: "--field 30x20 --field-length 28" gives 28
  // by 20, while the reverse order ends at 30 by 20.
  if (strName == "18x12") {
    fieldLength = 18.0, fieldWidth = 12.0, goalWidth = 2.1, flagHeight = 0.375;
    return true;
  }
  if (strName == "30x20") {
    fieldLength = 30.0, fieldWidth = 20.0, goalWidth = 2.1, flagHeight = 0.8;
    return true;
  }
  strError = "unknown field '" + strName + "' (18x12 or 30x20)";
  return false;
}

bool SimOptions::setNoise(const std::string& strValue, std::string& strError) {
  if (strValue == "server") {
    noise = NoiseModel::server();
    return true;
  }
  double d = 0.0;
  // A negative number is refused here, as a sigma has no sign. The whole noise model is replaced
  // below, so of several --noise options the last one counts.
  if (!readDouble(strValue, d) || d < 0.0) {
    strError = "bad value '" + strValue + "' for --noise (a sigma, or server)";
    return false;
  }
  noise = NoiseModel::uniform(d);
  return true;
}

bool SimOptions::setNumber(const std::string& strName, const std::string& strValue,
                           std::string& strError) {
  // Options that may have a fraction map straight to their fields; names not found here are tried
  // as integer options further down.
  const std::map<std::string, double*> reals = {
      {"--duration", &duration},      {"--kickoff-at", &kickoffAt},
      {"--view-cone", &viewCone},     {"--field-length", &fieldLength},
      {"--field-width", &fieldWidth}, {"--goal-width", &goalWidth},
      {"--flag-height", &flagHeight}};
  double d = 0.0;
  // The value is read before the name is looked up, so an unknown option with a text value is
  // reported as a bad value.
  if (!readDouble(strValue, d)) {
    strError = "bad value '" + strValue + "' for " + strName;
    return false;
  }
  const auto it = reals.find(strName);
  if (it != reals.end()) {
    *it->second = d;
    // The comma expression stores the message and yields false. The field has already been
    // overwritten by then, so a failed parse leaves the negative value in it.
    return d >= 0.0 || (strError = strName + " must not be negative", false);
  }
  // Whole numbers from 0 to below 1e9 pass, which keeps the casts to int below in range. For
  // example 2.5 becomes 2 as a long and differs, so it fails, while "1e3" passes as 1000.
  const bool bInteger = d == static_cast<double>(static_cast<long>(d)) && d >= 0 && d < 1e9;
  if (!bInteger) {
    strError = "bad value '" + strValue + "' for " + strName;
    return false;
  }
  if (strName == "-p" || strName == "--port")
    port = static_cast<int>(d);
  else if (strName == "--sync-players")
    syncPlayers = static_cast<int>(d);
  else if (strName == "--vision-interval")
    visionInterval = static_cast<int>(d) > 0 ? static_cast<int>(d) : 1;
  else if (strName == "--seed")
    seed = static_cast<unsigned int>(d);
  else {
    strError = "unknown option " + strName;
    return false;
  }
  // Runs after any integer option, not just the port; the others pass because port still holds a
  // valid value. With "--port 70000" the cast succeeds and this test refuses it.
  return port <= 65535 || (strError = "port out of range", false);
}
