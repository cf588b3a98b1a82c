#ifndef SCRIPTED_ROBOT_H
#define SCRIPTED_ROBOT_H

#include "SimHarness.h"

#include <atomic>
#include <string>
#include <vector>

// A robot of the localisation tests on a connection of its own, for the stand-in and for the
// real server alike: it joins, beams to its place before the kick-off, then turns its head to
// and fro by a plan, answers every perception with "(syn)" besides (the lockstep answer of both
// servers) and keeps every perception it receives.
class ScriptedRobot {
public:
  // Where it beams to (own view), and how its head turns: each joint at a speed (rad/s) that
  // changes sign every so many cycles.
  struct Plan {
    double x, y, dHeading;
    double dPanSpeed;
    int iPanCycles;
    double dTiltSpeed;
    int iTiltCycles;
  };

  ScriptedRobot(const std::string& strTeam, int iNumber, const Plan& plan)
      : m_Team(strTeam), m_Number(iNumber), m_Plan(plan) {}

  // Connects and asks for the robot in lockstep: the scene with its "(syn)".
  bool join(int iPort);
  // Receives one perception, keeps it and answers it; false once the connection ends.
  bool cycle(int iTimeoutMs = 10000);
  void close() { m_Link.close(); }

  // Read once the robot's cycles are over.
  const std::vector<std::string>& perceptions() const { return m_Perceptions; }
  // How many perceptions came, and the game time of the last one: safe to read meanwhile.
  std::size_t received() const { return m_Received; }
  double gameTime() const { return m_GameTime; }
  int number() const { return m_Number; }

private:
  bool firstPerception(std::string& strBody, int iTimeoutMs);
  std::string answer();

  SimConnection m_Link;
  std::string m_Team;
  int m_Number;
  Plan m_Plan;
  std::vector<std::string> m_Perceptions;
  bool m_Numbered = false;
  bool m_Beamed = false;
  int m_Turning = 0; // cycles since the head began to turn
  std::atomic<std::size_t> m_Received{0};
  std::atomic<double> m_GameTime{0.0};
};

#endif
