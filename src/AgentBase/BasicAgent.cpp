/*
 * Gathers the shared services the agent drives, through their singletons, and prints its farewell
 * with the shirt number it played under.
 */
#include "BasicAgent.h"

#include "ActHandler.h"
#include "AgentSettings.h"
#include "WorldModel.h"
#include "logger/Logger.h"
#include "network/RoboCupConnection.h"

#include <iostream>

BasicAgent::BasicAgent()
    : m_Terminate(false), who(0), connection(Vorn::RoboCupConnection::getSingleton()), ACT(nullptr),
      WM(WorldModel::getSingleton()), AS(nullptr), Log(nullptr) {
  // Bound in this order so that the services come into being in the start-up order.
  ACT = ActHandler::getSingleton();
  AS = AgentSettings::getSingleton();
  Log = Vorn::Logger::getSingleton();
}

void BasicAgent::sayGoodbye() {
  // A training run leaves silently, with neither the console line nor the log entry.
  if (AS->isTraining())
    return;
  // Stays -1 until setAgentNumber is called, which would print "#-1 out."
  const int iNumber = WM->getAgentNumber();
  if (iNumber == 1)
    std::cout << "Goalie out." << std::endl;
  else
    std::cout << "#" << iNumber << " out." << std::endl;
  Log->log(6, "Agent execution finished");
}
