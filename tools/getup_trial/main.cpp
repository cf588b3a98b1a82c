// getup_trial AGENT_PORT MONITOR_PORT back|front|left|right TRIES [own|part] [SEED] [TRACE]
// Joins a server in lockstep as player 5 of team "Trial" and, TRIES times, is put down standing
// by the trainer at a random place and heading, throws itself over to the side named and gets
// up as Stand() chooses, with the get-ups of our own (own) or the ones every player has played
// (part). One line per try: when it fell, when the player knew it, when it stood again (the
// torso above 0.3 m and upright for 3 s, truth from the monitor port), the side it truly lay
// on, and whether that is a success (recognised within 0.5 s, standing within 4 s). The
// player's settings come from bin/conf/agent.conf.
#include "GetUpTrial.h"
#include "TarnvikConfig.h"
#include "acting/ActHandler.h"
#include "acting/PlayerSingletons.h"
#include "formations/Formations.h"
#include "network/RoboCupConnection.h"
#include "skills/BasicAgent.h"
#include "soccer/AgentSettings.h"
#include "world/WorldModel.h"

#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr double StandWithin = 4.0;
constexpr double RecogniseWithin = 0.5;

bool sideOf(const std::string& strSide, AgentFallStateT& side) {
  const struct {
    const char* name;
    AgentFallStateT side;
  } sides[] = {{"back", AS_FALLEN_BACK},
               {"front", AS_FALLEN_FRONT},
               {"left", AS_FALLEN_LEFT},
               {"right", AS_FALLEN_RIGHT}};
  for (const auto& s : sides)
    if (strSide == s.name) {
      side = s.side;
      return true;
    }
  return false;
}

const char* sideName(AgentFallStateT lay) {
  switch (lay) {
  case AS_FALLEN_BACK:
    return "back";
  case AS_FALLEN_FRONT:
    return "front";
  case AS_FALLEN_LEFT:
    return "left";
  case AS_FALLEN_RIGHT:
    return "right";
  default:
    return "none";
  }
}

std::string seconds(double d) {
  if (d < 0)
    return "-";
  std::ostringstream out;
  out << std::fixed << std::setprecision(2) << d;
  return out.str();
}

int runTries(GetUpTrial& trial, int iTries, std::ostream& out) {
  int iFell = 0, iGood = 0;
  out << "try fell_at recognised_at stood_at lay success" << std::endl;
  for (int i = 1; i <= iTries; ++i) {
    TryResultT r;
    if (!trial.runTry(r)) {
      std::cerr << "getup_trial: the server stopped answering in try " << i << std::endl;
      return 1;
    }
    const bool bGood = r.success(StandWithin, RecogniseWithin);
    iFell += r.fellAt >= 0;
    iGood += bGood;
    out << i << " " << seconds(r.fellAt) << " " << seconds(r.recognisedAt) << " "
        << seconds(r.stoodAt) << " " << sideName(r.lay) << " "
        << (r.fellAt < 0 ? "no-fall"
            : bGood      ? "yes"
                         : "no")
        << std::endl;
  }
  out << "# stood up in " << iGood << " of " << iFell << " falls" << std::endl;
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  AgentFallStateT side = AS_NORMAL;
  if (argc < 5 || !sideOf(argv[3], side) ||
      (argc > 5 && std::string(argv[5]) != "own" && std::string(argv[5]) != "part")) {
    std::cerr << "usage: getup_trial AGENT_PORT MONITOR_PORT back|front|left|right TRIES "
                 "[own|part] [SEED] [TRACE_FILE]"
              << std::endl;
    return 2;
  }
  // The fall state writes a line to standard output at every look; the results go to the
  // real standard output, everything else nowhere.
  std::ostream results(std::cout.rdbuf());
  std::cout.rdbuf(nullptr);
  AgentSettings* settings = AgentSettings::getSingleton();
  settings->loadFromFile(std::string(DATA_PATH) + "/agent.conf");
  settings->setSyncMode(true);
  settings->setOwnMotions(argc > 5 && std::string(argv[5]) == "own");
  Formations::getSingleton();
  WorldModel::getSingleton();
  WorldModel::initWorldModel("Trial", 5);
  ActHandler::getSingleton()->setSyncMode(true);
  int iStatus = 1;
  {
    BasicAgent agent;
    MonitorLink monitor;
    std::string strError;
    if (!monitor.open("127.0.0.1", std::atoi(argv[2]), strError))
      std::cerr << "getup_trial: monitor: " << strError << std::endl;
    else if (!Vorn::RoboCupConnection::getSingleton()->connectToSimulator("127.0.0.1",
                                                                          std::atoi(argv[1])))
      std::cerr << "getup_trial: no server on port " << argv[1] << std::endl;
    else {
      GetUpTrial trial(agent, monitor, side, argc > 6 ? std::atoi(argv[6]) : 1);
      std::ofstream trace;
      if (argc > 7) {
        trace.open(argv[7]);
        trial.setTrace(&trace);
      }
      if (trial.join())
        iStatus = runTries(trial, std::atoi(argv[4]), results);
      else
        std::cerr << "getup_trial: could not join" << std::endl;
    }
  }
  PlayerSingletons::freeAll();
  return iStatus;
}
