#include "ScriptedRobot.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The head turns once the robot has stood a while at its place.
constexpr int SettleCycles = 25;
constexpr int RepeatMs = 200;

// Half a period one way first, so that the joint swings evenly about where it started.
std::string speed(const char* strEffector, double dSpeed, int iCycle, int iPeriod) {
  const bool bBack = iPeriod > 0 && ((iCycle + iPeriod / 2) / iPeriod) % 2 == 1;
  char strOut[64];
  std::snprintf(strOut, sizeof(strOut), "(%s %.3f)", strEffector, bBack ? -dSpeed : dSpeed);
  return strOut;
}

} // namespace

bool ScriptedRobot::join(int iPort) {
  return m_Link.connect(iPort) && m_Link.send("(scene rsg/agent/nao/nao.rsg)(syn)");
}

bool ScriptedRobot::cycle(int iTimeoutMs) {
  std::string strBody;
  if (!(m_Perceptions.empty() ? firstPerception(strBody, iTimeoutMs)
                              : m_Link.receive(strBody, iTimeoutMs)))
    return false;
  m_Perceptions.push_back(strBody);
  m_Received = m_Perceptions.size();
  const std::size_t uiTime = strBody.find("(t ", strBody.find("(GS"));
  if (uiTime != std::string::npos)
    m_GameTime = std::atof(strBody.c_str() + uiTime + 3);
  if (strBody.find("(unum " + std::to_string(m_Number) + ")") != std::string::npos)
    m_Numbered = true;
  const std::string strAnswer =
      m_Perceptions.size() == 1
          ? "(init (unum " + std::to_string(m_Number) + ")(teamname " + m_Team + "))"
          : answer();
  return m_Link.send(strAnswer + "(syn)");
}

// A server in lockstep may have taken the scene's "(syn)" before it built the robot, and then
// waits for another: the mark is repeated until the first perception comes.
bool ScriptedRobot::firstPerception(std::string& strBody, int iTimeoutMs) {
  for (int iWaited = 0; iWaited < iTimeoutMs; iWaited += RepeatMs) {
    if (m_Link.receive(strBody, RepeatMs))
      return true;
    if (!m_Link.send("(syn)"))
      return false;
  }
  return false;
}

// Beams once it has its number and the game has not started; turns the head once it stood.
std::string ScriptedRobot::answer() {
  if (!m_Numbered)
    return "";
  if (!m_Beamed) {
    if (m_Perceptions.back().find("(pm BeforeKickOff)") == std::string::npos)
      return "";
    m_Beamed = true;
    char strOut[96];
    std::snprintf(strOut, sizeof(strOut), "(beam %.2f %.2f %.2f)", m_Plan.x, m_Plan.y,
                  m_Plan.dHeading);
    return strOut;
  }
  const int iCycle = m_Turning++ - SettleCycles;
  if (iCycle < 0)
    return "";
  return speed("he1", m_Plan.dPanSpeed, iCycle, m_Plan.iPanCycles) +
         speed("he2", m_Plan.dTiltSpeed, iCycle, m_Plan.iTiltCycles);
}
