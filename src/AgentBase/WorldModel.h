#ifndef WORLD_MODEL_H
#define WORLD_MODEL_H

#include <string>

namespace Vorn {
class Logger;
}

// The agent's picture of the match. Perception parsing, localisation and the objects of the
// field join it as they are built; for now it keeps the team, the numbers and the game time.
class WorldModel {
public:
  static WorldModel* getSingleton();
  static void freeSingleton();
  static void initWorldModel(std::string strTeam, int iNumber);

  // Digests one perception message; the perception parser hooks in here.
  bool updateFromServerMsg(const std::string& strMsg);

  double getGameTime() const;

  std::string getTeamName() const;
  bool setTeamName(const std::string& name);

  int getAgentNumber() const;
  bool setAgentNumber(const int& number);
  int getAgentRequestedNumber() const;

private:
  WorldModel();
  ~WorldModel() = default;
  WorldModel(const WorldModel&) = delete;
  WorldModel& operator=(const WorldModel&) = delete;
  static WorldModel* singletonOperation(bool bFree);

  double m_GameTime;
  std::string m_TeamName;
  int m_ReqNumber;
  int m_AgentNumber;
  Vorn::Logger* Log;
};

#endif
