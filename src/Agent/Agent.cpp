#include "Agent.h"

#include "acting/ActHandler.h"
#include "logger/Logger.h"
#include "logger/SingletonOperation.h"
#include "network/RoboCupConnection.h"
#include "world/WorldModel.h"

#include <iostream>
#include <string>

Agent* Agent::getSingleton() { return singletonOperation(false); }

void Agent::freeSingleton() { singletonOperation(true); }

Agent* Agent::singletonOperation(bool bFree) {
  static Agent* instance = nullptr;
  return Vorn::SingletonOperation(
      instance, bFree, "Agent", [] { return new Agent(); }, [](Agent* p) { delete p; });
}

bool Agent::initializeAgent() {
  if (!initAgentScene()) {
    std::cerr << "(Agent::initializeAgent) Could not initialize agent scene" << std::endl;
    return false;
  }
  if (!initializeLearning()) {
    std::cerr << "(Agent::initializeAgent) Could not initialize learning module" << std::endl;
    return false;
  }
  return true;
}

void Agent::mainLoop() {
  Log->log(6, "Agent execution started");
  std::string strMsg; // one buffer for the whole run
  while (connection->getMessage(strMsg)) {
    if (m_Terminate)
      break;
    WM->updateFromServerMsg(strMsg);
    Log->setHeader(WM->getGameTime());
    makeDecision();
    ACT->sendCommands();
    Log->restartTimer();
  }
  sayGoodbye();
}
