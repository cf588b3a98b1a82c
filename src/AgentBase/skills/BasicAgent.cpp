#include "skills/BasicAgent.h"

#include "acting/ActHandler.h"
#include "logger/Logger.h"
#include "network/RoboCupConnection.h"
#include "skills/OwnWalk.h"
#include "soccer/AgentSettings.h"
#include "world/WorldModel.h"

#include <iostream>

namespace {
// The learning state until a state file says otherwise.
constexpr double DefaultKneeDomain = -6;
constexpr double DefaultFitness = -1000;
} // namespace

BasicAgent::BasicAgent()
    : m_Terminate(false), who(0), knee_domain(DefaultKneeDomain), hip_domain(0), best_hip(0),
      best_knee(0), best_fitness(DefaultFitness),
      connection(Vorn::RoboCupConnection::getSingleton()), ACT(nullptr), WM(nullptr), AS(nullptr),
      Log(nullptr) {
  // Bound in this order so that the services come into being in the start-up order.
  WM = WorldModel::getSingleton();
  ACT = ActHandler::getSingleton();
  AS = AgentSettings::getSingleton();
  Log = Vorn::Logger::getSingleton();
}

BasicAgent::~BasicAgent() { finalizeLearning(); }

void BasicAgent::sayGoodbye() {
  if (AS->isTraining())
    return;
  const int iNumber = WM->getAgentNumber();
  if (iNumber == 1)
    std::cout << "Goalie out." << std::endl;
  else
    std::cout << "#" << iNumber << " out." << std::endl;
  Log->log(6, "Agent execution finished");
}
