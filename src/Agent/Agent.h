#ifndef AGENT_H
#define AGENT_H

#include "BasicAgent.h"

// The player: start-up of the body, the main loop and the decisions by play mode.
class Agent : public BasicAgent {
public:
  static Agent* getSingleton();
  static void freeSingleton();

  bool initializeAgent();
  void mainLoop();
  void makeDecision();

private:
  Agent() = default;
  ~Agent() = default;
  static Agent* singletonOperation(bool bFree);
};

#endif
