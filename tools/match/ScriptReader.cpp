/*
 * Turns a scenario text into a list of events in time order. Each line loses its comment, is split
 * into words and is checked in full by its keyword: first the time, then the side and number where
 * a player is meant, then the count and form of the values. The first bad line ends the reading
 * with its file and line number in the error text.
 */
#include "ScriptReader.h"

#include "PlayModes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// The whole word has to be a number: "3x" fails because strtod stops at the x. Infinities, NaN and
// overflowing values such as 1e999 are refused as well.
bool readNumber(const std::string& strWord, double& dOut) {
  char* end = nullptr;
  dOut = std::strtod(strWord.c_str(), &end);
  return !strWord.empty() && *end == '\0' && std::isfinite(dOut);
}

} // namespace

bool ScriptReader::readFile(const std::string& strFile, std::vector<ScriptEvent>& events,
                            std::string& strError) {
  std::ifstream in(strFile);
  if (!in) {
    strError = "cannot open script '" + strFile + "'";
    return false;
  }
  std::string strLine;
  for (int iLine = 1; std::getline(in, strLine); ++iLine) {
    strLine = strLine.substr(0, strLine.find('#'));
    if (strLine.find_first_not_of(" \t\r") == std::string::npos)
      continue;
    // A fresh event per line matters, since readValues() appends to its values.
    ScriptEvent event;
    if (!readLine(strLine, event)) {
      strError = strFile + ":" + std::to_string(iLine) + ": bad event '" + strLine + "'";
      return false;
    }
    events.push_back(event);
  }
  // Sorting happens only after every line was good; on failure the caller's list keeps the events
  // read so far, in file order.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return true;
}

bool ScriptReader::readLine(const std::string& strLine, ScriptEvent& event) {
  std::istringstream in(strLine);
  std::vector<std::string> words;
  for (std::string strWord; in >> strWord;)
    words.push_back(strWord);
  if (words.size() < 2 || !readNumber(words[0], event.time) || event.time < 0.0)
    return false;
  const std::string& strWhat = words[1];
  if (strWhat == "playmode") {
    event.kind = ScriptEvent::PlayMode;
    event.word = words.size() == 3 ? words[2] : "";
    return PlayModes::isKnown(event.word);
  }
  if (strWhat == "ball") {
    event.kind = ScriptEvent::Ball;
    return readValues(words, 2, 2, 3, event);
  }
  if (strWhat == "roll") {
    event.kind = ScriptEvent::Roll;
    return readValues(words, 2, 4, 4, event);
  }
  if (strWhat == "move") {
    event.kind = ScriptEvent::Move;
    // Side and number fill words 2 and 3, so the values start at word 4.
    return readPlayer(words, event) && readValues(words, 4, 3, 3, event);
  }
  if (strWhat == "tip") {
    event.kind = ScriptEvent::Tip;
    event.word = words.size() == 5 ? words[4] : "";
    const std::vector<std::string> postures = {"back", "front", "left", "right", "up"};
    return readPlayer(words, event) &&
           std::find(postures.begin(), postures.end(), event.word) != postures.end();
  }
  return false;
}

bool ScriptReader::readPlayer(const std::vector<std::string>& words, ScriptEvent& event) {
  if (words.size() < 4 || (words[2] != "left" && words[2] != "right"))
    return false;
  event.rightSide = words[2] == "right";
  double dUnum = 0.0;
  // The range check comes before the cast, so the conversion to int cannot overflow.
  if (!readNumber(words[3], dUnum) || dUnum < 1.0 || dUnum > 11.0)
    return false;
  event.unum = static_cast<int>(dUnum);
  return true;
}

bool ScriptReader::readValues(const std::vector<std::string>& words, size_t uiFirst, size_t uiMin,
                              size_t uiMax, ScriptEvent& event) {
  // The min keeps the unsigned subtraction from wrapping when there are fewer words than uiFirst.
  // "3 ball 1 2 0.5" has five words and gives 5 - 2 = 3 values, the most a ball may have.
  const size_t uiCount = words.size() - std::min(words.size(), uiFirst);
  if (uiCount < uiMin || uiCount > uiMax)
    return false;
  for (size_t i = uiFirst; i < words.size(); ++i) {
    double d = 0.0;
    if (!readNumber(words[i], d))
      return false;
    event.values.push_back(d);
  }
  return true;
}
