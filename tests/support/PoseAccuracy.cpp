/*
 * Collects the errors of a player's camera poses against the true ones and reads that truth from a
 * file of JSON lines. add() takes one matched pair at a time; the percentiles, the pose rate and
 * the table row are worked out from the collected values on request. The truth is keyed by whole
 * hundredths of a second, so a caller must round its own times the same way to find a match.
 */
#include "PoseAccuracy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

using Vorn::Quaternion;
using Vorn::VecPosition;

namespace {

// Turns the x axis by the quaternion and takes the angle of its ground projection, in degrees from
// -180 to 180.
double headingOf(const Quaternion& q) {
  const VecPosition x = q * VecPosition(1, 0, 0);
  return std::atan2(x.getY(), x.getX()) * 180 / M_PI;
}

// The numbers of the JSON array after "key":[ from `from` on, up to the end of that array.
std::vector<double> arrayAfter(const std::string& strLine, std::size_t from,
                               const std::string& strKey) {
  std::vector<double> values;
  // The closing quote in the pattern keeps "camera" from matching "camera_quat". The 4 added below
  // stands for the two quotes, the colon and the bracket.
  std::size_t pos = strLine.find("\"" + strKey + "\":[", from);
  if (pos == std::string::npos)
    return values;
  const char* p = strLine.c_str() + pos + strKey.size() + 4;
  while (*p != ']' && *p != '\0') {
    char* end = nullptr;
    values.push_back(std::strtod(p, &end));
    // strtod() did not move, so going on would loop for ever.
    if (end == p)
      break;
    p = *end == ',' ? end + 1 : end;
  }
  return values;
}

} // namespace

void PoseAccuracy::add(const CameraCycle& cycle, const TruePose& truth) {
  const bool bTelling = cycle.iLandmarks >= 3 || (cycle.iLandmarks == 2 && cycle.iLines > 0);
  // Counted before the return below, so that a telling cycle without a pose lowers the rate. The
  // errors, in contrast, are kept for cycles with a pose whether telling or not.
  m_Telling += bTelling ? 1 : 0;
  if (!cycle.bPose)
    return;
  m_TellingPosed += bTelling ? 1 : 0;
  m_Position.push_back((cycle.position - truth.position).getMagnitude());
  m_Height.push_back(std::fabs(cycle.position.getZ() - truth.position.getZ()));
  // remainder() brings the difference into -180 to 180: headings of 179 and -179 differ by 358,
  // which becomes -2 and counts as 2 degrees.
  m_Heading.push_back(
      std::fabs(std::remainder(headingOf(cycle.orientation) - headingOf(truth.orientation), 360)));
}

double PoseAccuracy::poseRate() const {
  return m_Telling == 0 ? 0.0 : static_cast<double>(m_TellingPosed) / m_Telling;
}

// Takes a copy because nth_element() reorders the values.
double PoseAccuracy::percentile(std::vector<double> values, double dFraction) {
  if (values.empty())
    return 0;
  // Nearest rank: the smallest value that at least that share of all lies at or below.
  const std::size_t uiRank = static_cast<std::size_t>(std::ceil(dFraction * values.size()));
  // With 10 values, 0.95 gives rank 10 and index 9, the largest; 0.5 gives rank 5 and index 4. A
  // fraction of 0 gives the smallest.
  const std::size_t uiAt = std::min(values.size() - 1, uiRank > 0 ? uiRank - 1 : 0);
  std::nth_element(values.begin(), values.begin() + uiAt, values.end());
  return values[uiAt];
}

// The titles are spaced by hand to stand over the fields of row(), so the widths must be changed
// in both.
std::string PoseAccuracy::header() {
  return "scenario                      method           poses/telling   position m    "
         "height m      heading deg\n"
         "                                                                median p95    "
         "median p95    median p95\n";
}

std::string PoseAccuracy::row(const std::string& strScenario, const std::string& strMethod) const {
  char strOut[256];
  std::snprintf(strOut, sizeof(strOut),
                "%-29.29s %-16s %4zu/%4zu %3.0f%%  %.3f  %.3f  %.3f  %.3f  %5.2f  %5.2f\n",
                strScenario.c_str(), strMethod.c_str(), m_TellingPosed, m_Telling, 100 * poseRate(),
                position(0.5), position(0.95), height(0.5), height(0.95), heading(0.5),
                heading(0.95));
  return strOut;
}

std::map<long, TruePose> readCameraTruth(const std::string& strFile, bool bRightSide, int iNumber,
                                         bool bByGameTime) {
  std::map<long, TruePose> truth;
  std::ifstream in(strFile);
  // The comma at the end keeps number 1 from matching 10 or 11.
  const std::string strPlayer = std::string("\"side\":\"") + (bRightSide ? "right" : "left") +
                                "\",\"unum\":" + std::to_string(iNumber) + ",";
  for (std::string strLine; std::getline(in, strLine);) {
    const std::size_t at = strLine.find(strPlayer);
    if (at == std::string::npos)
      continue;
    const bool bPlaying = strLine.find("\"playmode\":\"PlayOn\"") != std::string::npos;
    if (bByGameTime && !bPlaying)
      continue;
    const char* strKey = bByGameTime ? "\"gametime\":" : "{\"time\":";
    const std::size_t pos = strLine.find(strKey);
    if (pos == std::string::npos)
      continue;
    const double dTime = std::atof(strLine.c_str() + pos + std::string(strKey).size());
    // The search starts at this player's entry, so the camera of a player earlier in the line is
    // not taken.
    const std::vector<double> p = arrayAfter(strLine, at, "camera");
    const std::vector<double> q = arrayAfter(strLine, at, "camera_quat");
    // Rounding matters: 0.29 * 100 is slightly below 29 in floating point and would be cut to 28.
    // A later line with the same key replaces the earlier one.
    if (p.size() == 3 && q.size() == 4)
      truth[std::lround(dTime * 100)] = {VecPosition(p[0], p[1], p[2]),
                                         Quaternion(q[0], q[1], q[2], q[3])};
  }
  return truth;
}
