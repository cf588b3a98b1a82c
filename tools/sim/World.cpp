/*
 * Keeps the state of a soccer simulation and advances it in fixed 20 ms cycles. Between steps,
 * commands set joint speeds or poses directly, while join requests and spoken messages wait in
 * queues. step() moves the clock, joints and ball first, then lets the timed schedule and the
 * script change the result, and finally settles the joins and hands the spoken messages over to be
 * heard. Join requests and messages are sorted before use, so the outcome does not depend on the
 * order in which clients were served within a cycle.
 */
#include "World.h"

#include "PlayModes.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Multiples of 0.02 are not exact in binary, so a cycle's time can fall just below the moment it
// stands for. This tolerance keeps timed changes from slipping to the next cycle.
const double Epsilon = 1e-9;

// Any unlisted word, an empty one included, gives Upright.
Posture postureFromWord(const std::string& strWord) {
  if (strWord == "back")
    return Posture::Back;
  if (strWord == "front")
    return Posture::Front;
  if (strWord == "left")
    return Posture::Left;
  if (strWord == "right")
    return Posture::Right;
  return Posture::Upright;
}

} // namespace

// The schedule is applied here as well, so a kickoff time of 0 or less already shows the kick-off
// mode at cycle 0.
World::World(const Field& field, double dKickoffAt, std::vector<ScriptEvent> script)
    : m_Field(field), m_KickoffAt(dKickoffAt), m_Script(std::move(script)),
      m_PlayMode(PlayModes::BeforeKickOff) {
  updateSchedule();
}

bool World::addPlayer(int iId, const std::string& strScenePath,
                      const std::vector<std::string>& arguments) {
  // One model per path and arguments: the robot types of one file are different robots.
  const std::string strKey = RobotModel::name(strScenePath, arguments);
  // The lookup inserts an empty slot for a new key; a failed load erases it again, so the map
  // keeps only loaded models.
  std::unique_ptr<RobotModel>& model = m_Models[strKey];
  if (!model) {
    auto loaded = std::make_unique<RobotModel>();
    if (!loaded->load(strScenePath, arguments)) {
      m_Models.erase(strKey);
      return false;
    }
    model = std::move(loaded);
  }
  // An id already in use gets a fresh robot, and pointers to its old one become invalid.
  m_Players[iId] = std::make_unique<SimPlayer>(*model);
  return true;
}

// Pending requests must go with the player, because join() dereferences the player of each request
// without a check.
void World::removePlayer(int iId) {
  m_Players.erase(iId);
  m_JoinRequests.erase(std::remove_if(m_JoinRequests.begin(), m_JoinRequests.end(),
                                      [&](const JoinRequest& r) { return r.id == iId; }),
                       m_JoinRequests.end());
}

void World::requestJoin(int iId, const std::string& strTeam, int iUnum) {
  const auto it = m_Players.find(iId);
  const bool bPending = std::any_of(m_JoinRequests.begin(), m_JoinRequests.end(),
                                    [&](const JoinRequest& r) { return r.id == iId; });
  // A player repeats its init until it learns its number: only the first one counts.
  if (it != m_Players.end() && !it->second->joined() && !bPending)
    m_JoinRequests.push_back({iId, strTeam, iUnum});
}

// An init returns true even when requestJoin() ignores it; a refused join surfaces later through
// takeRefused().
bool World::apply(int iId, const SimCommand& command, std::string& strProblem) {
  const auto it = m_Players.find(iId);
  if (it == m_Players.end()) {
    strProblem = "no robot";
    return false;
  }
  SimPlayer& player = *it->second;
  switch (command.kind) {
  case SimCommand::Joint:
    return applyJoint(player, command, strProblem);
  case SimCommand::Beam:
    return applyBeam(player, command, strProblem);
  case SimCommand::Say:
    if (!player.joined()) {
      strProblem = "say before init";
      return false;
    }
    // Stamped with the time of speaking; the next step() moves it to m_Heard.
    m_Said.push_back({time(), iId, command.name});
    return true;
  case SimCommand::Scene:
    strProblem = "scene already given";
    return false;
  case SimCommand::Init:
    requestJoin(iId, command.name, command.unum);
    return true;
  case SimCommand::Sync:
    return true;
  }
  return false;
}

bool World::applyJoint(SimPlayer& player, const SimCommand& command, std::string& strProblem) {
  const int iJoint = player.model().findEffector(command.name);
  if (iJoint < 0) {
    strProblem = "unknown effector " + command.name;
    return false;
  }
  // A universal joint takes two speeds, any other joint one, and the count must match exactly.
  const size_t uiAxes = player.model().joints[iJoint].universal ? 2 : 1;
  if (command.values.size() != uiAxes) {
    strProblem = "wrong number of speeds for " + command.name;
    return false;
  }
  player.setJointSpeed(iJoint, command.values[0], uiAxes == 2 ? command.values[1] : 0.0);
  return true;
}

bool World::applyBeam(SimPlayer& player, const SimCommand& command, std::string& strProblem) {
  if (!player.joined()) {
    strProblem = "beam before init";
    return false;
  }
  if (m_PlayMode != PlayModes::BeforeKickOff) {
    strProblem = "beam outside " + std::string(PlayModes::BeforeKickOff);
    return false;
  }
  player.place(command.values[0], command.values[1], command.values[2], Posture::Upright);
  return true;
}

// The clock moves first, so everything below sees the new time. The script runs after the
// schedule, so its play mode wins when both fall in one cycle. It runs before the joins, so an
// event for a player who joins in this same cycle finds nobody and is reported.
void World::step(std::vector<std::string>& reports) {
  ++m_Cycle;
  for (auto& entry : m_Players)
    entry.second->integrateJoints(CycleSeconds);
  rollBall();
  updateSchedule();
  runScript(reports);
  processJoins();
  m_Heard = std::move(m_Said);
  m_Said.clear();
  const auto order = [this](const SaidMessage& a, const SaidMessage& b) {
    const SimPlayer* pa = player(a.speaker);
    const SimPlayer* pb = player(b.speaker);
    return std::make_pair(pa->rightSide(), pa->unum()) <
           std::make_pair(pb->rightSide(), pb->unum());
  };
  // Messages of removed speakers must be dropped before sorting, since the comparison dereferences
  // the speaker. The stable sort then keeps one speaker's messages in the order they were said.
  m_Heard.erase(std::remove_if(m_Heard.begin(), m_Heard.end(),
                               [this](const SaidMessage& m) { return !player(m.speaker); }),
                m_Heard.end());
  std::stable_sort(m_Heard.begin(), m_Heard.end(), order);
}

// Stays 0 until kickoff; with kickoff at 10, time 12.5 gives 2.5.
double World::gameTime() const {
  return time() + Epsilon < m_KickoffAt ? 0.0 : time() - m_KickoffAt;
}

const SimPlayer* World::player(int iId) const {
  const auto it = m_Players.find(iId);
  return it == m_Players.end() ? nullptr : it->second.get();
}

// The pointers still belong to the world and end with removePlayer() or a repeated addPlayer() for
// that id.
std::vector<std::pair<int, const SimPlayer*>> World::fieldPlayers() const {
  std::vector<std::pair<int, const SimPlayer*>> players;
  for (const auto& entry : m_Players)
    if (entry.second->joined())
      players.emplace_back(entry.first, entry.second.get());
  std::sort(players.begin(), players.end(), [](const auto& a, const auto& b) {
    return std::make_pair(a.second->rightSide(), a.second->unum()) <
           std::make_pair(b.second->rightSide(), b.second->unum());
  });
  return players;
}

bool World::takeFirstState(int iId) {
  const auto it = std::find(m_FirstStateOwed.begin(), m_FirstStateOwed.end(), iId);
  if (it == m_FirstStateOwed.end())
    return false;
  m_FirstStateOwed.erase(it);
  return true;
}

// Refusals gather until this is called, over several steps if need be.
std::vector<std::pair<int, std::string>> World::takeRefused() {
  std::vector<std::pair<int, std::string>> refused;
  refused.swap(m_Refused);
  return refused;
}

void World::processJoins() {
  // This order decides sides and numbers: if the first two teams ask in one cycle, the
  // alphabetically first gets the left. A request for number 0 is served before one for 1 in the
  // same team, so on an empty team they receive 1 and 2.
  std::sort(m_JoinRequests.begin(), m_JoinRequests.end(), [](const auto& a, const auto& b) {
    return std::make_tuple(a.team, a.unum, a.id) < std::make_tuple(b.team, b.unum, b.id);
  });
  for (const JoinRequest& request : m_JoinRequests) {
    std::string strProblem;
    if (!join(request, strProblem))
      m_Refused.emplace_back(request.id, "init refused (team " + request.team + "): " + strProblem);
  }
  m_JoinRequests.clear();
}

// Names fill the left slot, then the right, and are not cleared when players leave, so a third
// team is refused even after one side has emptied.
bool World::join(const JoinRequest& request, std::string& strProblem) {
  int iSide = -1;
  for (int i = 0; i < 2 && iSide < 0; ++i)
    if (m_TeamNames[i] == request.team || m_TeamNames[i].empty())
      iSide = i;
  if (iSide < 0) {
    strProblem = "two teams are already playing";
    return false;
  }
  const int iUnum = freeNumber(iSide == 1, request.unum);
  if (iUnum == 0) {
    strProblem = "the team has 11 players";
    return false;
  }
  m_TeamNames[iSide] = request.team;
  SimPlayer& joining = *m_Players[request.id];
  // On a 20 by 14 field, number 3 goes to x = -10 + 0.5 + 1.4 = -8.1 and y = -6.5.
  joining.join(request.team, iSide == 1, iUnum);
  // Off the action: along the own half's right touch line, facing the opponents' goal.
  joining.place(-m_Field.length() / 2.0 + 0.5 + 0.7 * (iUnum - 1), -m_Field.width() / 2.0 + 0.5,
                0.0, Posture::Upright);
  m_FirstStateOwed.push_back(request.id);
  return true;
}

// Gives the wanted number if it is free and within 1 to 11, otherwise the lowest free one, or 0
// for a full team. With 1, 2 and 5 taken, wanting 5 yields 3.
int World::freeNumber(bool bRight, int iWanted) const {
  bool taken[12] = {false};
  for (const auto& entry : m_Players)
    if (entry.second->joined() && entry.second->rightSide() == bRight)
      taken[entry.second->unum()] = true;
  if (iWanted >= 1 && iWanted <= 11 && !taken[iWanted])
    return iWanted;
  for (int i = 1; i <= 11; ++i)
    if (!taken[i])
      return i;
  return 0;
}

// Each flag lets its change happen once, so a play mode set later by the script is not overwritten
// every cycle. With kickoff at 10, a mode scripted for 11 lasts until play-on at 12.
void World::updateSchedule() {
  if (!m_KickedOff && time() + Epsilon >= m_KickoffAt) {
    m_KickedOff = true;
    m_PlayMode = PlayModes::KickOffLeft;
  }
  if (!m_PlayingOn && time() + Epsilon >= m_KickoffAt + 2.0) {
    m_PlayingOn = true;
    m_PlayMode = PlayModes::PlayOn;
  }
}

// The ball moves at its old speed, then loses 0.01 m/s: at 1 m/s it travels 0.02 m and continues
// at 0.99. The early return avoids dividing by zero, and the clamp keeps the ball from reversing.
void World::rollBall() {
  const double dSpeed = m_BallVelocity.getMagnitude();
  if (dSpeed <= 0.0)
    return;
  m_Ball += m_BallVelocity * CycleSeconds;
  const double dSlower = std::max(0.0, dSpeed - RollDeceleration * CycleSeconds);
  m_BallVelocity *= dSlower / dSpeed;
}

// Events must be in ascending time, because the loop stops at the first one not yet due.
void World::runScript(std::vector<std::string>& reports) {
  while (m_NextEvent < m_Script.size() && m_Script[m_NextEvent].time <= time() + Epsilon)
    runEvent(m_Script[m_NextEvent++], reports);
}

void World::runEvent(const ScriptEvent& event, std::vector<std::string>& reports) {
  const std::vector<double>& v = event.values;
  if (event.kind == ScriptEvent::PlayMode) {
    m_PlayMode = event.word;
  } else if (event.kind == ScriptEvent::Ball || event.kind == ScriptEvent::Roll) {
    const bool bRoll = event.kind == ScriptEvent::Roll;
    // Ball values are x, y and an optional height; Roll values are x, y and the two velocity
    // components, always at ground height.
    m_Ball = Vorn::VecPosition(v[0], v[1], !bRoll && v.size() > 2 ? v[2] : Field::BallRadius);
    m_BallVelocity = bRoll ? Vorn::VecPosition(v[2], v[3], 0.0) : Vorn::VecPosition(0, 0, 0);
  } else if (SimPlayer* target = findPlayer(event.rightSide, event.unum)) {
    if (event.kind == ScriptEvent::Move)
      target->place(v[0], v[1], v[2], Posture::Upright);
    else
      target->tip(postureFromWord(event.word));
  } else {
    reports.push_back("script: no player " + std::to_string(event.unum) + " on the " +
                      (event.rightSide ? "right" : "left") + " at " + std::to_string(time()));
  }
}

// Numbers are unique within a side, so the first match is the only one.
SimPlayer* World::findPlayer(bool bRight, int iUnum) {
  for (auto& entry : m_Players)
    if (entry.second->joined() && entry.second->rightSide() == bRight &&
        entry.second->unum() == iUnum)
      return entry.second.get();
  return nullptr;
}
