/*
 * Turns the text records of a match into structs that tests can compare: the true state per frame,
 * the perceptions an agent logged and the beam commands it sent. Nothing is parsed as a full
 * grammar; small helpers search a line for a literal key and read what follows it. A missing
 * number leaves its target as it was, so callers depend on the initial values.
 */
#include "MatchRecords.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

// The number after `key` in `text` from `from` on; false when the key is not there.
bool numberAfter(const std::string& text, const std::string& key, double& d, std::size_t from = 0,
                 std::size_t to = std::string::npos) {
  // Only the start of the key is tested against `to`, which is how a search is kept inside one
  // player's part of a line.
  const std::size_t pos = text.find(key, from);
  if (pos == std::string::npos || pos >= to)
    return false;
  // strtod stops at the first character that is not part of a number, so a following comma or
  // bracket needs no handling.
  d = std::strtod(text.c_str() + pos + key.size(), nullptr);
  return true;
}

// Three numbers of a JSON array after `key`.
bool arrayAfter(const std::string& text, const std::string& key, double* out, std::size_t from,
                std::size_t to) {
  std::size_t pos = text.find(key, from);
  if (pos == std::string::npos || pos >= to)
    return false;
  const char* p = text.c_str() + pos + key.size();
  for (int i = 0; i < 3; ++i) {
    char* end = nullptr;
    out[i] = std::strtod(p, &end);
    p = end + 1; // over the comma
  }
  return true;
}

// Returns an empty string without the key. If `end` does not occur after it, the rest of the text
// is returned.
std::string wordAfter(const std::string& text, const std::string& key, char end) {
  const std::size_t pos = text.find(key);
  if (pos == std::string::npos)
    return "";
  const std::size_t start = pos + key.size();
  return text.substr(start, text.find(end, start) - start);
}

// Reads one player from the part of the line between `from` and `to`; `to` is npos for the last
// player.
SeenPlayer readPlayer(const std::string& line, std::size_t from, std::size_t to) {
  SeenPlayer p;
  p.rightSide = line.compare(line.find("\"side\":\"", from) + 8, 5, "right") == 0;
  double d = 0;
  numberAfter(line, "\"unum\":", d, from, to);
  p.unum = static_cast<int>(d);
  arrayAfter(line, "\"torso\":[", p.torso, from, to);
  arrayAfter(line, "\"own\":[", p.own, from, to);
  numberAfter(line, "\"hj1\":", p.hj1, from, to);
  numberAfter(line, "\"hj2\":", p.hj2, from, to);
  // The type is optional: without the key the member keeps its initial value and does not take the
  // number left in d.
  if (numberAfter(line, "\"type\":", d, from, to))
    p.type = static_cast<int>(d);
  return p;
}

} // namespace

// The pointer refers into `players`, so it is valid only while this frame lives and that vector is
// unchanged. Null means no such player.
const SeenPlayer* SeenFrame::player(bool bRight, int iNumber) const {
  for (const SeenPlayer& p : players)
    if (p.rightSide == bRight && p.unum == iNumber)
      return &p;
  return nullptr;
}

std::vector<SeenFrame> readTruth(const std::string& strFile) {
  std::vector<SeenFrame> frames;
  std::ifstream in(strFile);
  for (std::string line; std::getline(in, line);) {
    SeenFrame f;
    numberAfter(line, "{\"time\":", f.time);
    numberAfter(line, "\"gametime\":", f.gameTime);
    f.playMode = wordAfter(line, "\"playmode\":\"", '"');
    arrayAfter(line, "\"ball\":[", f.ball, 0, std::string::npos);
    const std::string key = "{\"team\":";
    for (std::size_t pos = line.find(key); pos != std::string::npos;) {
      // The next player's key ends the current one's part. After the last player this is npos,
      // which also ends the loop.
      const std::size_t next = line.find(key, pos + 1);
      f.players.push_back(readPlayer(line, pos, next));
      pos = next;
    }
    frames.push_back(f);
  }
  return frames;
}

std::vector<LoggedPerception> readPerceptions(const std::string& strLog) {
  std::vector<LoggedPerception> seen;
  std::ifstream in(strLog);
  for (std::string line; std::getline(in, line);) {
    if (line.find("Simulator: \"") == std::string::npos)
      continue;
    LoggedPerception p;
    numberAfter(line, "(time (now ", p.time);
    // "(t " is searched only from the "(GS " group on, so an earlier match in the line is not
    // taken. Without that group the search finds nothing.
    numberAfter(line, "(t ", p.gameTime, line.find("(GS "));
    p.playMode = wordAfter(line, "(pm ", ')');
    numberAfter(line, "(HJ (n hj1) (ax ", p.hj1);
    numberAfter(line, "(HJ (n hj2) (ax ", p.hj2);
    seen.push_back(p);
  }
  return seen;
}

std::vector<std::vector<double>> readBeams(const std::string& strLog) {
  std::vector<std::vector<double>> beams;
  std::ifstream in(strLog);
  for (std::string line; std::getline(in, line);) {
    const std::size_t pos = line.find("Agent: \"(beam ");
    if (pos == std::string::npos)
      continue;
    // 14 is the length of the searched text `Agent: "(beam `, so p starts at the first number.
    // Each strtod call then moves p to the end of what it read, ready for the next.
    char* p = const_cast<char*>(line.c_str() + pos + 14);
    std::vector<double> beam(3);
    for (double& d : beam)
      d = std::strtod(p, &p);
    beams.push_back(beam);
  }
  return beams;
}
