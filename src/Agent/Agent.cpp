#include "Agent.h"

#include "acting/ActHandler.h"
#include "logger/Logger.h"
#include "logger/SingletonOperation.h"
#include "network/RoboCupConnection.h"
#include "world/WorldModel.h"

#include <iostream>
#include <poll.h>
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

// In lockstep the server may read the mark that came with the scene before it has built our
// robot, and then waits for another one before it sends anything: the mark is repeated until
// the first perception arrives (for half a minute at most).
void Agent::awaitFirstPerception() {
  if (!ACT->isSyncMode())
    return;
  pollfd fd{connection->getSocketFD(), POLLIN, 0};
  for (int i = 0; i < 600 && poll(&fd, 1, 50) == 0; ++i)
    ACT->sendMessage("(syn)");
}

void Agent::mainLoop() {
  Log->log(6, "Agent execution started");
  awaitFirstPerception();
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
