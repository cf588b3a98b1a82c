// motion_trace PORT MOTION FILE: joins the simulator on 127.0.0.1:PORT as player 5 of team
// "Trace", plays one timed motion in lockstep and writes the leg joint angles of every cycle to
// FILE as CSV (time since the motion's start, then the joints), with the phase ends first.
// MOTION: back, front, left or right (getting up; the simulator must tip the player that way),
// kick or walk (one stride). The motions speak on the standard streams as they always do.
#include "acting/ActHandler.h"
#include "acting/PlayerSingletons.h"
#include "formations/Formations.h"
#include "motions/MotionTables.h"
#include "network/RoboCupConnection.h"
#include "skills/BasicAgent.h"
#include "soccer/AgentSettings.h"
#include "world/WorldModel.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The leg joints drawn, with the names the plots give them.
const struct {
  const char* name;
  const char* perceptor;
} LegJoints[] = {{"hip_l", "llj3"},  {"hip_r", "rlj3"},   {"knee_l", "llj4"},
                 {"knee_r", "rlj4"}, {"ankle_l", "llj5"}, {"ankle_r", "rlj5"}};

// Bounds every wait, so a silent simulator cannot hold the tool.
const int MaxCycles = 2000;

// One cycle: the queued commands go out, the next perception comes in.
bool cycle() {
  ActHandler::getSingleton()->sendCommands();
  std::string strMsg;
  if (!Vorn::RoboCupConnection::getSingleton()->getMessage(strMsg))
    return false;
  WorldModel::getSingleton()->updateFromServerMsg(strMsg);
  return true;
}

bool join(BasicAgent& agent) {
  if (!agent.initAgentScene())
    return false;
  agent.sendPlayerInformation();
  for (int i = 0; i < MaxCycles; ++i) {
    if (!cycle())
      return false;
    if (WorldModel::getSingleton()->getAgentNumber() != -1)
      return true;
  }
  return false;
}

// The motion to play: one call per cycle, true in the cycle that completes it; its table and
// the time from the first call to the table's time 0.
bool pickMotion(const std::string& strName, std::function<bool(BasicAgent&)>& play,
                const MotionTableT*& table, double& dDelay) {
  static bool bStart = true;
  dDelay = 0;
  // Stand plays the sequence of the fall; in the completing cycle it only stops joints.
  const auto stand = [](BasicAgent& a) {
    a.Stand();
    const std::vector<SoccerCommand>& cmds = ActHandler::getSingleton()->getJointCommands();
    return !cmds.empty() && std::all_of(cmds.begin(), cmds.end(),
                                        [](const SoccerCommand& c) { return c.dSpeed1 == 0; });
  };
  if (strName == "back" || strName == "front" || strName == "left" || strName == "right") {
    table = strName == "back"    ? &MotionTables::backGetUp()
            : strName == "front" ? &MotionTables::frontGetUp()
            : strName == "left"  ? &MotionTables::leftSideGetUp()
                                 : &MotionTables::rightSideGetUp();
    play = stand;
  } else if (strName == "kick") {
    table = &MotionTables::rightKick();
    play = [](BasicAgent& a) { return a.kickHeuristickic(bStart); };
  } else if (strName == "walk") {
    table = &MotionTables::walkStride();
    dDelay = 1;
    play = [](BasicAgent& a) { return a.walkStraight(bStart); };
  } else {
    return false;
  }
  return true;
}

bool waitForFall(bool bGettingUp) {
  for (int i = 0; bGettingUp && i < MaxCycles; ++i) {
    if (WorldModel::getSingleton()->getAgentFallState() != AS_NORMAL)
      return true;
    if (!cycle())
      return false;
  }
  return !bGettingUp;
}

void writeRow(std::ostream& out, double dt) {
  out << dt;
  for (const auto& joint : LegJoints)
    out << "," << WorldModel::getSingleton()->getJointAngle(joint.perceptor);
  out << "\n";
}

bool trace(BasicAgent& agent, const std::string& strMotion, std::ostream& out) {
  std::function<bool(BasicAgent&)> play;
  const MotionTableT* table = nullptr;
  double dDelay = 0;
  if (!pickMotion(strMotion, play, table, dDelay)) {
    std::cerr << "motion_trace: unknown motion '" << strMotion << "'" << std::endl;
    return false;
  }
  if (!waitForFall(dDelay == 0 && table != &MotionTables::rightKick()))
    return false;
  out << "# " << table->name << " phase ends:";
  for (const MotionPhaseT& phase : table->phases)
    out << " " << phase.end;
  out << "\ntime";
  for (const auto& joint : LegJoints)
    out << "," << joint.name;
  out << "\n";
  const double dStart = WorldModel::getSingleton()->getTime() + dDelay;
  for (int i = 0; i < MaxCycles; ++i) {
    writeRow(out, WorldModel::getSingleton()->getTime() - dStart);
    if (play(agent))
      return true;
    if (!cycle())
      return false;
  }
  return false;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: motion_trace PORT back|front|left|right|kick|walk FILE" << std::endl;
    return 2;
  }
  std::ofstream out(argv[3]);
  AgentSettings::getSingleton();
  Formations::getSingleton();
  bool bDone = out.good() && Vorn::RoboCupConnection::getSingleton()->connectToSimulator(
                                 "127.0.0.1", std::atoi(argv[1]));
  if (bDone) {
    WorldModel::getSingleton();
    WorldModel::initWorldModel("Trace", 5);
    BasicAgent agent;
    bDone = join(agent) && trace(agent, argv[2], out);
  }
  PlayerSingletons::freeAll();
  if (!bDone)
    std::cerr << "motion_trace: the " << argv[2] << " trace did not complete" << std::endl;
  return bDone ? 0 : 1;
}
