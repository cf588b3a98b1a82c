/*
 * Fills the recorder's options from the command line, read strictly as pairs of name and value.
 * parse() hands each pair to setOption(), which picks the field and has numbers checked against
 * their range. The first bad pair ends the parsing with a reason in strError, and fields set
 * before it keep their new values.
 */
#include "RecorderOptions.h"

#include <cmath>
#include <cstdlib>

namespace {

// d is written even when the text is refused, so it counts only if the result is true.
bool readNumber(const std::string& strText, double dMin, double dMax, double& d) {
  char* end = nullptr;
  d = std::strtod(strText.c_str(), &end);
  // strtod stops at once on an empty text, where *end is already '\0', so emptiness needs its own
  // test. It also accepts "inf" and "nan", which isfinite turns away.
  return !strText.empty() && *end == '\0' && std::isfinite(d) && d >= dMin && d <= dMax;
}

bool readInt(const std::string& strText, int iMin, int iMax, int& i) {
  double d = 0;
  // Goes by the value, not the spelling: "3e3" is taken as 3000, while "3.5" is refused and leaves
  // i alone.
  if (!readNumber(strText, iMin, iMax, d) || d != std::floor(d))
    return false;
  i = static_cast<int>(d);
  return true;
}

} // namespace

bool RecorderOptions::parse(int argc, char** argv, std::string& strError) {
  // What follows a name is its value even if it starts with a dash: "-o -p" names a file "-p".
  for (int i = 1; i < argc; i += 2) {
    const std::string strName = argv[i];
    if (i + 1 >= argc) {
      strError = "option " + strName + " needs a value";
      return false;
    }
    if (!setOption(strName, argv[i + 1], strError))
      return false;
  }
  return true;
}

bool RecorderOptions::setOption(const std::string& strName, const std::string& strValue,
                                std::string& strError) {
  // Stays true for the text options, which take their value unchecked. A repeated option
  // overwrites the earlier one.
  bool bOk = true;
  if (strName == "-h" || strName == "--host")
    host = strValue;
  else if (strName == "-p" || strName == "--port")
    bOk = readInt(strValue, 1, 65535, port);
  else if (strName == "-o" || strName == "--out")
    outFile = strValue;
  else if (strName == "--script")
    scriptFile = strValue;
  else if (strName == "--raw")
    rawFile = strValue;
  else if (strName == "--replay")
    replayFile = strValue;
  else if (strName == "--start-robots")
    bOk = readInt(strValue, 0, 22, startRobots);
  else if (strName == "--duration")
    bOk = readNumber(strValue, 0, 1e6, duration);
  else if (strName == "--connect-wait")
    bOk = readNumber(strValue, 0, 3600, connectWait);
  else if (strName == "--idle")
    bOk = readNumber(strValue, 0.1, 3600, idleLimit);
  else {
    strError = "unknown option " + strName;
    return false;
  }
  if (!bOk)
    strError = "bad value '" + strValue + "' for " + strName;
  return bOk;
}

std::string RecorderOptions::usage() {
  // The defaults in parentheses are typed in by hand and must be changed together with those in
  // the class.
  return "usage: tarnvik_recorder [options]\n"
         "  -h, --host HOST       simulation server (127.0.0.1)\n"
         "  -p, --port N          its monitor port (3200)\n"
         "  -o, --out FILE        truth lines to FILE instead of standard output\n"
         "  --script FILE         trainer events, timed by the recorder's clock\n"
         "  --start-robots N      the clock starts once N robots have numbers (0: at once)\n"
         "  --duration S          stop after S seconds of the clock (0: when the server closes)\n"
         "  --raw FILE            also write every message received, one a line\n"
         "  --replay FILE         read the messages of a raw file instead of a server\n"
         "  --connect-wait S      keep trying to connect for S wall seconds (5)\n"
         "  --idle S              give up after S wall seconds without a message (10)\n";
}
