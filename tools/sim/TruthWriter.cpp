#include "TruthWriter.h"

#include "SimText.h"
#include "World.h"

namespace {

// Team names are single words from the wire, but may still hold a quote or a backslash.
std::string quoted(const std::string& strText) {
  std::string strOut = "\"";
  for (const char c : strText) {
    if (c == '"' || c == '\\')
      strOut += '\\';
    strOut += c;
  }
  return strOut + "\"";
}

std::string number(double d) { return SimText::fixed(d, 4); }

std::string array(const Vorn::VecPosition& v) {
  return "[" + number(v.getX()) + "," + number(v.getY()) + "," + number(v.getZ()) + "]";
}

std::string array(const Vorn::Quaternion& q) {
  return "[" + number(q[0]) + "," + number(q[1]) + "," + number(q[2]) + "," + number(q[3]) + "]";
}

} // namespace

bool TruthWriter::open(const std::string& strFile) {
  m_Out.open(strFile, std::ios::out | std::ios::trunc);
  return m_Out.is_open();
}

void TruthWriter::write(const World& world) {
  if (m_Out.is_open())
    m_Out << line(world) << '\n' << std::flush;
}

std::string TruthWriter::line(const World& world) {
  std::string strLine = "{\"time\":" + number(world.time()) +
                        ",\"gametime\":" + number(world.gameTime()) + ",\"playmode\":\"" +
                        world.playMode() + "\",\"ball\":" + array(world.ball()) + ",\"players\":[";
  bool bFirst = true;
  for (const auto& entry : world.fieldPlayers()) {
    strLine += (bFirst ? "" : ",") + player(*entry.second);
    bFirst = false;
  }
  return strLine + "]}";
}

std::string TruthWriter::player(const SimPlayer& p) {
  std::string strOut =
      "{\"team\":" + quoted(p.teamName()) + ",\"side\":\"" + (p.rightSide() ? "right" : "left") +
      "\",\"unum\":" + std::to_string(p.unum()) + ",\"torso\":" + array(p.torsoPosition()) +
      ",\"torso_quat\":" + array(p.torsoOrientation()) +
      ",\"camera\":" + array(p.cameraPosition()) +
      ",\"camera_quat\":" + array(p.cameraOrientation()) + ",\"own\":" + array(p.ownPose()) +
      ",\"joints\":{";
  const auto& joints = p.model().joints;
  for (size_t i = 0; i < joints.size(); ++i) {
    strOut += (i == 0 ? "\"" : ",\"") + joints[i].perceptor + "\":";
    const int iJoint = static_cast<int>(i);
    if (joints[i].universal)
      strOut += "[" + number(p.jointAngle(iJoint, 0)) + "," + number(p.jointAngle(iJoint, 1)) + "]";
    else
      strOut += number(p.jointAngle(iJoint, 0));
  }
  return strOut + "}}";
}
