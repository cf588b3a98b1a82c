#include "PerceptionMessageWriter.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

struct Point {
  double x, y, z;
};

// The camera: upright, facing +x, 0.57 m above the ground.
const Point Camera = {-3.0, 1.0, 0.57};

std::string polar(const Point& p) {
  const double dx = p.x - Camera.x, dy = p.y - Camera.y, dz = p.z - Camera.z;
  const double dDist = std::sqrt(dx * dx + dy * dy + dz * dz);
  char strOut[96];
  std::snprintf(strOut, sizeof(strOut), "(pol %.2f %.2f %.2f)", dDist,
                std::atan2(dy, dx) * 180 / M_PI, std::asin(dz / dDist) * 180 / M_PI);
  return strOut;
}

std::string number(double d) {
  char strOut[32];
  std::snprintf(strOut, sizeof(strOut), "%.2f", d);
  return strOut;
}

const char* const Joints[] = {"hj1",  "hj2",  "raj1", "raj2", "raj3", "raj4", "laj1", "laj2",
                              "laj3", "laj4", "rlj1", "rlj2", "rlj3", "rlj4", "rlj5", "rlj6",
                              "llj1", "llj2", "llj3", "llj4", "llj5", "llj6"};

// Body parts the server names in a player node, with their height above the ground and their
// offset to the side of the torso.
const struct {
  const char* strName;
  double z, side;
} Parts[] = {{"head", 0.55, 0},
             {"rlowerarm", 0.3, -0.12},
             {"llowerarm", 0.3, 0.12},
             {"rfoot", 0.03, -0.05},
             {"lfoot", 0.03, 0.05}};

const struct {
  const char* strName;
  Point pos;
} Landmarks[] = {{"F1L", {-9, 6, 0}},       {"F2L", {-9, -6, 0}},       {"F1R", {9, 6, 0}},
                 {"F2R", {9, -6, 0}},       {"G1L", {-9, 1.05, 0.375}}, {"G2L", {-9, -1.05, 0.375}},
                 {"G1R", {9, 1.05, 0.375}}, {"G2R", {9, -1.05, 0.375}}};

void appendPlayer(std::string& strOut, const char* strTeam, int iId, double x, double y) {
  strOut += " (P (team ";
  strOut += strTeam;
  strOut += ") (id " + std::to_string(iId) + ") " + polar({x, y, 0.4});
  for (const auto& part : Parts)
    strOut += std::string(" (") + part.strName + " " + polar({x, y + part.side, part.z}) + ")";
  strOut += ")";
}

} // namespace

std::string PerceptionMessageWriter::fullMatch(double dTime, int iSelf) {
  std::string strOut = "(time (now " + number(dTime) + "))(GS (t " + number(dTime - 3) +
                       ") (pm PlayOn))(GYR (n torso) (rt 0.12 -1.37 0.05))"
                       "(ACC (n torso) (a 0.08 -0.21 9.79))";
  for (int i = 0; i < 22; ++i)
    strOut += std::string("(HJ (n ") + Joints[i] + ") (ax " + number(-30.0 + 2.7 * i) + "))";
  strOut += "(FRP (n lf) (c 0.01 -0.02 -0.01) (f -0.37 0.12 22.84))"
            "(FRP (n rf) (c -0.01 0.00 -0.01) (f 0.21 -0.08 21.16))";
  strOut += "(See";
  for (const auto& l : Landmarks)
    strOut += std::string(" (") + l.strName + " " + polar(l.pos) + ")";
  strOut += " (B " + polar({0.5, -0.3, 0.042}) + ")";
  // Our ten teammates and the eleven opponents, spread over the field. The observer's own
  // number is left out: a player never sees itself as a teammate.
  for (int i = 1; i <= 11; ++i) {
    if (i != iSelf)
      appendPlayer(strOut, "Solvane", i, -8.0 + 0.75 * i, -5.0 + 0.9 * i);
    appendPlayer(strOut, "Rival", i, 8.0 - 0.7 * i, 4.5 - 0.85 * i);
  }
  return strOut + ")";
}

std::string PerceptionMessageWriter::serverSample() {
  std::ifstream in(TARNVIK_SHARED_DIR "/fixtures/perceptions/server-sample.txt");
  for (std::string strLine; std::getline(in, strLine);)
    if (strLine.find("(See") != std::string::npos && strLine.find("(B ") != std::string::npos)
      return strLine;
  return "";
}
