/*
 * Puts one player through falls and times each against the monitor's truth. A try plays out a
 * get-up still running, sets the robot down standing, throws it over and calls Stand() each cycle
 * until it is up. Everything runs in lockstep: a cycle sends the queued joint commands, takes one
 * perception and then drains the monitor. Throw and get-up share one clock and one list of truth
 * samples, and both the fall and the standing time are read off that list. join() has to succeed
 * before the first try.
 */
#include "GetUpTrial.h"

#include "TrainerCommands.h"
#include "TrialTables.h"
#include "acting/ActHandler.h"
#include "network/RoboCupConnection.h"
#include "skills/BasicAgent.h"
#include "skills/MotionPlayer.h"
#include "skills/MotionRun.h"
#include "world/WorldModel.h"

#include <algorithm>

using Vorn::VecPosition;

namespace {

const char* const Team = "Trial";
constexpr int Number = 5;
// Bounds every wait, so a silent server cannot hold the trial.
constexpr int MaxJoinCycles = 500;
constexpr double StandingHeight = 0.3;
// Both limits are cosines of the torso's tilt: 0.8 is about 37° from upright, 0.5 is 60°. A torso
// between them counts as neither standing nor fallen.
constexpr double UprightUp = 0.8;
constexpr double FallenUp = 0.5;
constexpr double SteadyFor = 3.0;
// A try gives up this long after the fall, and a throw that tips nothing this long after it.
constexpr double GiveUpAfter = 10.0;
constexpr double NoFallAfter = 3.0;

WorldModel* wm() { return WorldModel::getSingleton(); }

// Judges by how far the ahead and left axes point up or down; 0.7 is reached at about 44°. Lying
// on the back turns the ahead axis up, lying on the left side turns the left axis down. A torso
// upside down has both axes level and so gives AS_NORMAL, as an upright one does.
AgentFallStateT layOf(const Vorn::Quaternion& torso) {
  const VecPosition ahead = torso * VecPosition(1, 0, 0);
  const VecPosition left = torso * VecPosition(0, 1, 0);
  if (ahead.getZ() > 0.7)
    return AS_FALLEN_BACK;
  if (ahead.getZ() < -0.7)
    return AS_FALLEN_FRONT;
  if (left.getZ() < -0.7)
    return AS_FALLEN_LEFT;
  if (left.getZ() > 0.7)
    return AS_FALLEN_RIGHT;
  return AS_NORMAL;
}

// True for an empty command list too, as all_of holds when there is nothing to check.
bool allStopped() {
  const std::vector<SoccerCommand>& cmds = ActHandler::getSingleton()->getJointCommands();
  return std::all_of(cmds.begin(), cmds.end(),
                     [](const SoccerCommand& c) { return c.dSpeed1 == 0; });
}

} // namespace

// The sign checks are needed because -1 would pass the differences: fellAt 1.2 with stoodAt -1
// gives -2.2, under the limit. A fall recognised before the truth shows it counts as in time.
bool TryResultT::success(double dWithin, double dRecognise) const {
  return fellAt >= 0 && recognisedAt >= 0 && stoodAt >= 0 && recognisedAt - fellAt <= dRecognise &&
         stoodAt - fellAt <= dWithin;
}

GetUpTrial::GetUpTrial(BasicAgent& agent, MonitorLink& monitor, AgentFallStateT side,
                       unsigned uiSeed)
    : m_Agent(agent), m_Monitor(monitor), m_Side(side), m_Random(uiSeed) {}

bool GetUpTrial::cycle() {
  ActHandler::getSingleton()->sendCommands();
  return receive();
}

bool GetUpTrial::receive() {
  std::string strMsg;
  if (!Vorn::RoboCupConnection::getSingleton()->getMessage(strMsg))
    return false;
  wm()->updateFromServerMsg(strMsg);
  std::string strBody;
  // Drained every cycle so that the scene keeps up with the perception. A message the scene does
  // not take is answered by asking the server for its full state.
  while (m_Monitor.receive(strBody, 0) == MonitorLink::Read::Message)
    if (!m_Scene.apply(strBody))
      m_Monitor.send("(reqfullstate)");
  return true;
}

bool GetUpTrial::join() {
  // As the player does: the init follows the first perception.
  if (!m_Agent.initAgentScene() || !receive())
    return false;
  m_Agent.sendPlayerInformation();
  for (int i = 0; i < MaxJoinCycles; ++i) {
    if (!cycle())
      return false;
    // The number stays -1 until the server has accepted the player.
    if (wm()->getAgentNumber() != -1)
      return true;
  }
  return false;
}

bool GetUpTrial::truthNow(double& dZ, double& dUp, AgentFallStateT& lay) {
  if (!m_Scene.hasScene())
    return false;
  for (const TruthPlayer& p : m_Scene.truth(0).players)
    if (p.team == Team && p.unum == Number) {
      dZ = p.torso.getZ();
      dUp = (p.torsoQuat * VecPosition(0, 0, 1)).getZ();
      m_Ahead = (p.torsoQuat * VecPosition(1, 0, 0)).getZ();
      m_Left = (p.torsoQuat * VecPosition(0, 1, 0)).getZ();
      lay = layOf(p.torsoQuat);
      return true;
    }
  return false;
}

bool GetUpTrial::hold(double dSeconds) {
  MotionRun run;
  run.begin(wm()->getTime());
  const double dEnd = wm()->getTime() + dSeconds;
  while (wm()->getTime() < dEnd) {
    // The pose's one phase, again and again.
    MotionPlayer::play(m_Agent, TrialTables::standPose(), run, 0);
    if (!cycle())
      return false;
  }
  return true;
}

// Tries up to five times. The pose is held before the move so that the joints are in it, and after
// it so that the robot can settle; then the truth must show the torso above 0.3 m and within about
// 18° of upright. False means either a lost server or a robot that never came to stand.
bool GetUpTrial::putDown() {
  std::uniform_real_distribution<double> place(-3, 3), turn(-180, 180);
  for (int iTry = 0; iTry < 5; ++iTry) {
    if (!hold(1.0))
      return false;
    ScriptEvent move;
    move.kind = ScriptEvent::Move;
    move.unum = Number;
    move.values = {place(m_Random), place(m_Random), turn(m_Random)};
    std::string strCommand, strError;
    TrainerCommands::text(move, strCommand, strError);
    m_Monitor.send(strCommand);
    if (!hold(1.5))
      return false;
    double dZ = 0, dUp = 0;
    AgentFallStateT lay = AS_NORMAL;
    if (truthNow(dZ, dUp, lay) && dZ > StandingHeight && dUp > 0.95)
      return true;
  }
  return false;
}

void GetUpTrial::watchTruth(double dStart) {
  double dZ = 0, dUp = 0;
  AgentFallStateT lay = AS_NORMAL;
  if (!truthNow(dZ, dUp, lay))
    return;
  // Other methods read these by position: 0 time, 1 height, 2 up axis, 3 lay. The lay is stored as
  // a double and cast back in getUp().
  m_Samples.push_back({wm()->getTime() - dStart, dZ, dUp, static_cast<double>(lay)});
  if (m_Trace != nullptr)
    *m_Trace << m_Samples.back()[0] << " " << dZ << " " << dUp << " " << m_Ahead << " " << m_Left
             << " " << wm()->getJointAngle("llj3") << " " << wm()->getJointAngle("llj4") << " "
             << wm()->getJointAngle("llj5") << " " << wm()->getJointAngle("laj1") << " "
             << wm()->getJointAngle("llj1") << " " << wm()->getJointAngle("llj2") << " "
             << (wm()->getBodyOrientation() * VecPosition(0, 0, 1)).getZ() << "\n";
}

bool GetUpTrial::throwOver(TryResultT& result, double dStart) {
  std::uniform_real_distribution<double> strength(0.8, 1.0);
  const MotionTableT table = TrialTables::throwTowards(m_Side, strength(m_Random));
  MotionRun run;
  run.begin(dStart);
  for (;;) {
    const bool bMoving = MotionPlayer::play(m_Agent, table, run, wm()->getTime() - dStart);
    // Looked at before the next cycle, so state and time belong to the same perception.
    if (result.recognisedAt < 0 && wm()->getAgentFallState() != AS_NORMAL)
      result.recognisedAt = wm()->getTime() - dStart;
    if (!cycle())
      return false;
    watchTruth(dStart);
    if (!bMoving)
      return true;
  }
}

// Returns the first time after the fall from which every sample of the next 3 s is high and
// upright, or -1. The window must also be filled to within 0.05 s: a start at 4.0 needs a sample
// at 6.95 or later, otherwise a robot that has only just risen would already count as steady.
double GetUpTrial::stoodAt(const std::vector<std::vector<double>>& samples, double dFell) {
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i][0] <= dFell)
      continue;
    bool bSteady = true;
    std::size_t j = i;
    for (; j < samples.size() && samples[j][0] <= samples[i][0] + SteadyFor; ++j)
      bSteady = bSteady && samples[j][1] > StandingHeight && samples[j][2] > UprightUp;
    if (bSteady && samples[j - 1][0] >= samples[i][0] + SteadyFor - 0.05)
      return samples[i][0];
  }
  return -1;
}

bool GetUpTrial::getUp(TryResultT& result, double dStart) {
  for (;;) {
    const double dt = wm()->getTime() - dStart;
    if (result.recognisedAt < 0 && wm()->getAgentFallState() != AS_NORMAL)
      result.recognisedAt = dt;
    m_Agent.Stand();
    if (!cycle())
      return false;
    watchTruth(dStart);
    // Searches from the first sample on, because the torso may have passed 60° during the throw.
    // The lay is taken at that moment; a tilt halfway between two sides puts only about 0.61 on
    // each axis and leaves it AS_NORMAL.
    for (std::size_t i = 0; result.fellAt < 0 && i < m_Samples.size(); ++i)
      if (m_Samples[i][2] < FallenUp) {
        result.fellAt = m_Samples[i][0];
        result.lay = static_cast<AgentFallStateT>(static_cast<int>(m_Samples[i][3]));
      }
    // True only says that the server kept answering; fellAt stays -1 and marks the try as one
    // without a fall.
    if (result.fellAt < 0 && dt > NoFallAfter)
      return true;
    if (result.fellAt >= 0) {
      result.stoodAt = stoodAt(m_Samples, result.fellAt);
      if (result.stoodAt >= 0 || dt > result.fellAt + GiveUpAfter)
        return true;
    }
  }
}

bool GetUpTrial::finishStand() {
  // A sequence still running is played out, so the next try starts it afresh.
  for (int i = 0; i < 1000; ++i) {
    m_Agent.Stand();
    if (allStopped())
      return true;
    if (!cycle())
      return false;
  }
  return false;
}

bool GetUpTrial::runTry(TryResultT& result) {
  result = TryResultT();
  // Old samples must go, or getUp() would find the previous try's fall in them.
  m_Samples.clear();
  if (!finishStand() || !putDown())
    return false;
  const double dStart = wm()->getTime();
  return throwOver(result, dStart) && getUp(result, dStart);
}
