#ifndef TARNVIK_MATCH_SCRIPTREADER_H
#define TARNVIK_MATCH_SCRIPTREADER_H

#include "ScriptEvent.h"

#include <string>
#include <vector>

// Reads a scenario file: one event a line, "TIME WHAT ARGUMENTS", '#' starts a comment.
//   T playmode NAME            T ball X Y [Z]          T roll X Y VX VY
//   T move left|right N X Y ANGLE                      T tip left|right N back|front|left|right|up
class ScriptReader {
public:
  // Events sorted by time (file order among equal times); false with the first bad line.
  static bool readFile(const std::string& strFile, std::vector<ScriptEvent>& events,
                       std::string& strError);
  static bool readLine(const std::string& strLine, ScriptEvent& event);

private:
  static bool readPlayer(const std::vector<std::string>& words, ScriptEvent& event);
  static bool readValues(const std::vector<std::string>& words, size_t uiFirst, size_t uiMin,
                         size_t uiMax, ScriptEvent& event);
};

#endif
