/*
 * Writes a frame of ground truth as one JSON object, built from the inside out: numbers into
 * arrays, arrays and joints into players, players into the frame. Every double goes through
 * TruthFrame::number(), so all of them share one format.
 */
#include "TruthFrame.h"

#include <cmath>
#include <cstdio>

namespace {

// Team names are single words from the wire, but may still hold a quote or a backslash.
std::string quoted(const std::string& strText) {
  std::string strOut = "\"";
  for (const char c : strText) {
    // A backslash goes before each of these, so that a"b is written as "a\"b" and the string does
    // not end early.
    if (c == '"' || c == '\\')
      strOut += '\\';
    strOut += c;
  }
  return strOut + "\"";
}

std::string array(const std::vector<double>& values) {
  std::string strOut = "[";
  for (std::size_t i = 0; i < values.size(); ++i)
    strOut += (i == 0 ? "" : ",") + TruthFrame::number(values[i]);
  return strOut + "]";
}

std::string array(const Vorn::VecPosition& v) {
  return array(std::vector<double>{v.getX(), v.getY(), v.getZ()});
}

std::string array(const Vorn::Quaternion& q) {
  return array(std::vector<double>{q[0], q[1], q[2], q[3]});
}

std::string joints(const TruthPlayer& p) {
  std::string strOut = "{";
  for (std::size_t i = 0; i < p.joints.size(); ++i) {
    const auto& values = p.joints[i].second;
    // A joint with one angle is written as a plain number, any other as an array, so a reader must
    // accept both.
    strOut += (i == 0 ? "" : ",") + quoted(p.joints[i].first) + ":" +
              (values.size() == 1 ? TruthFrame::number(values[0]) : array(values));
  }
  return strOut + "}";
}

std::string player(const TruthPlayer& p) {
  // The type key is left out when the type is negative.
  return "{\"team\":" + quoted(p.team) + ",\"side\":\"" + (p.rightSide ? "right" : "left") +
         "\",\"unum\":" + std::to_string(p.unum) + ",\"torso\":" + array(p.torso) +
         ",\"torso_quat\":" + array(p.torsoQuat) + ",\"camera\":" + array(p.camera) +
         ",\"camera_quat\":" + array(p.cameraQuat) + ",\"own\":" + array(p.own) +
         ",\"joints\":" + joints(p) + (p.type >= 0 ? ",\"type\":" + std::to_string(p.type) : "") +
         "}";
}

} // namespace

std::string TruthFrame::number(double d) {
  // Values this small would print as zero but keep their minus sign: -0.00003 becomes 0.0000,
  // while -0.00006 still prints as -0.0001.
  if (std::fabs(d) < 0.00005)
    d = 0.0;
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%.4f", d);
  return buf;
}

std::string TruthFrame::json() const {
  std::string strLine = "{\"time\":" + number(time) + ",\"gametime\":" + number(gameTime) +
                        ",\"playmode\":" + quoted(playMode) + ",\"ball\":" + array(ball) +
                        ",\"players\":[";
  for (std::size_t i = 0; i < players.size(); ++i)
    strLine += (i == 0 ? "" : ",") + player(players[i]);
  strLine += "]";
  // Without scores the key is missing altogether, which keeps an unknown score apart from 0:0.
  if (hasScore)
    strLine += ",\"score\":[" + std::to_string(scoreLeft) + "," + std::to_string(scoreRight) + "]";
  return strLine + "}";
}
