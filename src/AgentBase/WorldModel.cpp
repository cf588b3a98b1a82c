/*
 * Keeps one shared record of the team name, the shirt numbers and the game time. initWorldModel
 * stores the team and the requested number; the number in use is kept apart, starts at -1 and
 * changes through setAgentNumber.
 */
#include "WorldModel.h"

#include "logger/Logger.h"
#include "logger/SingletonOperation.h"

WorldModel* WorldModel::getSingleton() { return singletonOperation(false); }

void WorldModel::freeSingleton() { singletonOperation(true); }

WorldModel* WorldModel::singletonOperation(bool bFree) {
  static WorldModel* instance = nullptr;
  return Vorn::SingletonOperation(
      instance, bFree, "WorldModel", [] { return new WorldModel(); },
      [](WorldModel* p) { delete p; });
}

WorldModel::WorldModel()
    : m_GameTime(0), m_ReqNumber(0), m_AgentNumber(-1), Log(Vorn::Logger::getSingleton()) {}

void WorldModel::initWorldModel(std::string strTeam, int iNumber) {
  WorldModel* wm = getSingleton();
  wm->setTeamName(strTeam);
  wm->m_ReqNumber = iNumber;
}

bool WorldModel::updateFromServerMsg(const std::string& /*strMsg*/) {
  // The perception parser and localisation are not built yet: the message changes nothing.
  return true;
}

double WorldModel::getGameTime() const { return m_GameTime; }

std::string WorldModel::getTeamName() const { return m_TeamName; }

bool WorldModel::setTeamName(const std::string& name) {
  // The first non-empty name sticks: with "A" stored, a later "B" is refused. initWorldModel
  // ignores that result, so a second call replaces the requested number but keeps the old team.
  if (!m_TeamName.empty())
    return false;
  m_TeamName = name;
  return true;
}

int WorldModel::getAgentNumber() const { return m_AgentNumber; }

bool WorldModel::setAgentNumber(const int& number) {
  m_AgentNumber = number;
  return true;
}

int WorldModel::getAgentRequestedNumber() const { return m_ReqNumber; }
