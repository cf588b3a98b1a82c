#ifndef CAMERA_VIEW_H
#define CAMERA_VIEW_H

// Worked examples of localisation: the landmarks of a field by the names the simulator gives
// them, and a camera pose that measures them, exactly or with a little noise of its own.

#include "math/VecPosition.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A field's size: length, width, goal width and the goal posts' height.
struct FieldSize {
  double length, width, goalWidth, flagHeight;
};
// The default settings' field, and today's server's (bin/conf/agent.conf).
const FieldSize SmallField = {18, 12, 2.1, 0.375};
const FieldSize TodaysField = {30, 20, 2.1, 0.8};

inline Vorn::VecPosition landmarkOn(const FieldSize& f, const std::string& strName) {
  const double x = f.length / 2, y = f.width / 2, g = f.goalWidth / 2, h = f.flagHeight;
  const struct {
    const char* strName;
    Vorn::VecPosition pos;
  } landmarks[] = {{"F1L", {-x, y, 0}}, {"F2L", {-x, -y, 0}}, {"F1R", {x, y, 0}},
                   {"F2R", {x, -y, 0}}, {"G1L", {-x, g, h}},  {"G2L", {-x, -g, h}},
                   {"G1R", {x, g, h}},  {"G2R", {x, -g, h}}};
  for (const auto& l : landmarks)
    if (strName == l.strName)
      return l.pos;
  ADD_FAILURE() << "no landmark " << strName;
  return Vorn::VecPosition(0, 0, 0);
}

inline Vorn::VecPosition landmark(const std::string& strName) {
  return landmarkOn(SmallField, strName);
}

// A camera pose: where it is and its axes in field coordinates, turned first about x (roll),
// then y (pitch), then z (yaw), angles in degrees; it measures the landmarks of its field.
struct Pose {
  Vorn::VecPosition pos;
  Vorn::VecPosition axes[3];
  FieldSize field;

  Pose(const Vorn::VecPosition& p, double dYaw, double dPitch, double dRoll,
       const FieldSize& f = SmallField)
      : pos(p), field(f) {
    const double y = dYaw * M_PI / 180, p2 = dPitch * M_PI / 180, r = dRoll * M_PI / 180;
    const double cy = std::cos(y), sy = std::sin(y), cp = std::cos(p2), sp = std::sin(p2),
                 cr = std::cos(r), sr = std::sin(r);
    // Columns of Rz(yaw) * Ry(pitch) * Rx(roll).
    axes[0] = Vorn::VecPosition(cy * cp, sy * cp, -sp);
    axes[1] = Vorn::VecPosition(cy * sp * sr - sy * cr, sy * sp * sr + cy * cr, cp * sr);
    axes[2] = Vorn::VecPosition(cy * sp * cr + sy * sr, sy * sp * cr - cy * sr, cp * cr);
  }
  // A field point in the camera's frame.
  Vorn::VecPosition toCamera(const Vorn::VecPosition& point) const {
    const Vorn::VecPosition d = point - pos;
    return Vorn::VecPosition(axes[0].dot(d), axes[1].dot(d), axes[2].dot(d));
  }
  // "(pol D H V)" of a field point as the camera measures it, with `error` added to distance
  // (metres) and angles (degrees).
  std::string polar(const Vorn::VecPosition& point,
                    const Vorn::VecPosition& error = Vorn::VecPosition(0, 0, 0)) const {
    const Vorn::VecPosition rel = toCamera(point);
    const double dDist = rel.getMagnitude();
    char strOut[128];
    std::snprintf(strOut, sizeof(strOut), "(pol %.12g %.12g %.12g)", dDist + error.getX(),
                  std::atan2(rel.getY(), rel.getX()) * 180 / M_PI + error.getY(),
                  std::asin(rel.getZ() / dDist) * 180 / M_PI + error.getZ());
    return strOut;
  }
  std::string see(const std::vector<std::string>& names, const std::string& strMore = "") const {
    std::string strOut = "(See";
    for (const std::string& strName : names)
      strOut += " (" + strName + " " + polar(landmarkOn(field, strName)) + ")";
    return strOut + strMore + ")";
  }
  // " (L (pol ...) (pol ...))" of a piece of line from a to b.
  std::string line(const Vorn::VecPosition& a, const Vorn::VecPosition& b) const {
    return " (L " + polar(a) + " " + polar(b) + ")";
  }
};

inline std::string timeNode(double dTime) {
  char strOut[64];
  std::snprintf(strOut, sizeof(strOut), "(time (now %.2f))", dTime);
  return strOut;
}

const std::vector<std::string> AllLandmarks = {"F1L", "F2L", "F1R", "F2R",
                                               "G1L", "G2L", "G1R", "G2R"};

#endif
