#include "PerceptionMessageWriter.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

namespace {

struct Point {
  double x, y, z;
};

Point operator-(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point operator+(const Point& a, const Point& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point operator*(double d, const Point& p) { return {d * p.x, d * p.y, d * p.z}; }
double dot(const Point& a, const Point& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Point cross(const Point& a, const Point& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Point unit(const Point& p) { return (1.0 / std::sqrt(dot(p, p))) * p; }

// A turn as its three axes (the columns of its matrix).
struct Turn {
  Point x, y, z;
  Point operator*(const Point& p) const { return p.x * x + p.y * y + p.z * z; }
  Turn operator*(const Turn& t) const { return {*this * t.x, *this * t.y, *this * t.z}; }
};

Turn aboutZ(double dDeg) {
  const double c = std::cos(dDeg * M_PI / 180), s = std::sin(dDeg * M_PI / 180);
  return {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
}
Turn aboutY(double dDeg) {
  const double c = std::cos(dDeg * M_PI / 180), s = std::sin(dDeg * M_PI / 180);
  return {{c, 0, -s}, {0, 1, 0}, {s, 0, c}};
}

// What the observer's sensors read, and so where its camera looks: the torso leans as the
// accelerometer shows (gravity's reaction, in the torso body's axes: x right, y ahead), faces
// the opponents' goal, and the neck turns the head 30 degrees to the right and tilts it 27.3
// degrees down, so the camera, 0.57 m above the ground, sees the field at a slant.
const Point Acceleration = {0.08, -0.21, 9.79};
const double NeckPan = -30.0, NeckTilt = -27.3;
const Point CameraAt = {-3.0, 1.0, 0.57};

// The torso's turn: the shortest one that carries its up direction as gravity shows it (in its
// frame with x ahead, y left) onto the sky.
Turn torsoTurn() {
  const Point up = unit({Acceleration.y, -Acceleration.x, Acceleration.z});
  const Point axis = cross(up, {0, 0, 1});
  const double dSin = std::sqrt(dot(axis, axis)), dAngle = std::atan2(dSin, up.z);
  const Point k = (1.0 / dSin) * axis;
  // Rodrigues' formula, column by column.
  const auto turn = [&](const Point& v) {
    return std::cos(dAngle) * v + std::sin(dAngle) * cross(k, v) +
           (1 - std::cos(dAngle)) * dot(k, v) * k;
  };
  return {turn({1, 0, 0}), turn({0, 1, 0}), turn({0, 0, 1})};
}

// Field to camera: the neck pans about the torso's up axis, then tilts the view (up is a
// negative turn about the camera's left axis).
const Turn Camera = torsoTurn() * aboutZ(NeckPan) * aboutY(-NeckTilt);

Point inCamera(const Point& p) {
  const Point d = p - CameraAt;
  return {dot(Camera.x, d), dot(Camera.y, d), dot(Camera.z, d)};
}

std::string polar(const Point& p) {
  const Point c = inCamera(p);
  const double dDist = std::sqrt(dot(c, c));
  char strOut[96];
  std::snprintf(strOut, sizeof(strOut), "(pol %.2f %.2f %.2f)", dDist,
                std::atan2(c.y, c.x) * 180 / M_PI, std::asin(c.z / dDist) * 180 / M_PI);
  return strOut;
}

// Today's field lines on the ground: the edges, the halfway line, the penalty areas (1.8 deep,
// 3.9 wider than the goal) and the centre circle (radius 2) as ten chords.
std::vector<std::pair<Point, Point>> fieldLines() {
  const double L = 15, W = 10, P = (2.1 + 3.9) / 2, X = L - 1.8;
  std::vector<std::pair<Point, Point>> lines = {{{0, -W, 0}, {0, W, 0}},
                                                {{L, -W, 0}, {L, W, 0}},
                                                {{-L, -W, 0}, {-L, W, 0}},
                                                {{L, W, 0}, {-L, W, 0}},
                                                {{L, -W, 0}, {-L, -W, 0}}};
  for (const double s : {1.0, -1.0}) {
    lines.push_back({{s * X, P, 0}, {s * X, -P, 0}});
    lines.push_back({{s * X, P, 0}, {s * L, P, 0}});
    lines.push_back({{s * X, -P, 0}, {s * L, -P, 0}});
  }
  for (int i = 0; i < 10; ++i) {
    const double a = 2 * M_PI * i / 10, b = 2 * M_PI * (i + 1) / 10;
    lines.push_back({{2 * std::cos(a), 2 * std::sin(a), 0}, {2 * std::cos(b), 2 * std::sin(b), 0}});
  }
  return lines;
}

// The part of each line inside the camera's horizontal view cone of 120 degrees, as the server
// sends it: "(L (pol ..) (pol ..))" of the two ends of that part. The cone is convex, so the
// part is one piece; its ends are found on a fine grid.
void appendLines(std::string& strOut) {
  const double dHalfCone = 60.0;
  for (const auto& line : fieldLines()) {
    int iFirst = -1, iLast = -1;
    const int Steps = 400;
    for (int i = 0; i <= Steps; ++i) {
      const Point c =
          inCamera(line.first + (static_cast<double>(i) / Steps) * (line.second - line.first));
      if (c.x > 0 && std::fabs(std::atan2(c.y, c.x)) * 180 / M_PI <= dHalfCone) {
        iLast = i;
        if (iFirst < 0)
          iFirst = i;
      }
    }
    if (iFirst < 0 || iFirst == iLast)
      continue;
    const Point d = line.second - line.first;
    strOut += " (L " + polar(line.first + (static_cast<double>(iFirst) / Steps) * d) + " " +
              polar(line.first + (static_cast<double>(iLast) / Steps) * d) + ")";
  }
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

// Today's field (30 x 20, posts 0.8 high), the one the shipped settings the player benchmark
// loads describe: the landmarks then fit together as localisation expects them to.
const struct {
  const char* strName;
  Point pos;
} Landmarks[] = {{"F1L", {-15, 10, 0}},    {"F2L", {-15, -10, 0}},    {"F1R", {15, 10, 0}},
                 {"F2R", {15, -10, 0}},    {"G1L", {-15, 1.05, 0.8}}, {"G2L", {-15, -1.05, 0.8}},
                 {"G1R", {15, 1.05, 0.8}}, {"G2R", {15, -1.05, 0.8}}};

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
                       ") (pm PlayOn))(GYR (n torso) (rt 0.12 -1.37 0.05))(ACC (n torso) (a " +
                       number(Acceleration.x) + " " + number(Acceleration.y) + " " +
                       number(Acceleration.z) + "))";
  // The neck's two joints first, as the camera's turn above has them.
  for (int i = 0; i < 22; ++i)
    strOut += std::string("(HJ (n ") + Joints[i] + ") (ax " +
              number(i == 0   ? NeckPan
                     : i == 1 ? NeckTilt
                              : -30.0 + 2.7 * i) +
              "))";
  strOut += "(FRP (n lf) (c 0.01 -0.02 -0.01) (f -0.37 0.12 22.84))"
            "(FRP (n rf) (c -0.01 0.00 -0.01) (f 0.21 -0.08 21.16))";
  strOut += "(See";
  for (const auto& l : Landmarks)
    strOut += std::string(" (") + l.strName + " " + polar(l.pos) + ")";
  strOut += " (B " + polar({0.5, -0.3, 0.042}) + ")";
  appendLines(strOut);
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
