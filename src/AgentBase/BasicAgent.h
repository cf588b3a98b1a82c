#ifndef BASIC_AGENT_H
#define BASIC_AGENT_H

namespace Vorn {
class Logger;
class RoboCupConnection;
} // namespace Vorn
class ActHandler;
class AgentSettings;
class WorldModel;

// The skills layer of the agent: the services it drives and the actions built on them.
class BasicAgent {
public:
  BasicAgent();
  ~BasicAgent() = default;
  BasicAgent(const BasicAgent&) = delete;
  BasicAgent& operator=(const BasicAgent&) = delete;

  void sayGoodbye();

protected:
  bool m_Terminate;
  int who;
  Vorn::RoboCupConnection* connection;
  ActHandler* ACT;
  WorldModel* WM;
  AgentSettings* AS;
  Vorn::Logger* Log;
};

#endif
