#include "Agent.h"

#include "ActHandler.h"
#include "WorldModel.h"
#include "logger/Logger.h"
#include "logger/SingletonOperation.h"
#include "network/RoboCupConnection.h"

#include <string>

Agent* Agent::getSingleton() { return singletonOperation(false); }

void Agent::freeSingleton() { singletonOperation(true); }

Agent* Agent::singletonOperation(bool bFree) {
  static Agent* instance = nullptr;
  return Vorn::SingletonOperation(
      instance, bFree, "Agent", [] { return new Agent(); }, [](Agent* p) { delete p; });
}

bool Agent::initializeAgent() {
  // The scene hand-shake (robot model load and scene message) and the learning state are
  // set up here once they exist; their failures end start-up with their own messages.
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

void Agent::makeDecision() {
  // The play-mode decisions queue their commands here once the skills exist.
}
