#ifndef TARNVIK_SIM_WORLD_H
#define TARNVIK_SIM_WORLD_H

#include "Field.h"
#include "RobotModel.h"
#include "ScriptEvent.h"
#include "SimCommand.h"
#include "SimPlayer.h"

#include "math/VecPosition.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A message spoken in one cycle and heard in the next.
struct SaidMessage {
  double time = 0.0;
  int speaker = -1; // the speaker's player id
  std::string text;
};

// The whole simulated state: players by id, the ball, the play mode and the clock. It moves
// only when step() is called; it never touches a socket.
class World {
public:
  static constexpr double CycleSeconds = 0.02;
  static constexpr double RollDeceleration = 0.5; // m/s² slowing a rolled ball

  World(const Field& field, double dKickoffAt, std::vector<ScriptEvent> script);

  // A robot for id with the model at strScenePath, given the model's arguments; false when the
  // model cannot be loaded.
  bool addPlayer(int iId, const std::string& strScenePath,
                 const std::vector<std::string>& arguments = {});
  void removePlayer(int iId);
  // Asks for a place on a team; taken into account at the next step, in an order that does
  // not depend on arrival within the cycle.
  void requestJoin(int iId, const std::string& strTeam, int iUnum);
  // Joint speeds, beam and say; false with the reason when the command is refused.
  bool apply(int iId, const SimCommand& command, std::string& strProblem);
  // One cycle: joints, ball, schedule, script, joins, spoken messages. Reports go to reports.
  void step(std::vector<std::string>& reports);

  double time() const { return m_Cycle * CycleSeconds; }
  long cycle() const { return m_Cycle; }
  double gameTime() const;
  const std::string& playMode() const { return m_PlayMode; }
  const Field& field() const { return m_Field; }
  Vorn::VecPosition ball() const { return m_Ball; }
  const SimPlayer* player(int iId) const;
  // Players on the field, left team first, each team by number, with their ids.
  std::vector<std::pair<int, const SimPlayer*>> fieldPlayers() const;
  const std::vector<SaidMessage>& heard() const { return m_Heard; }
  // Players whose init was refused in the last step, with the reason; the list is emptied.
  std::vector<std::pair<int, std::string>> takeRefused();
  // True once for a player: its first game state after joining carries number and side.
  bool takeFirstState(int iId);

private:
  struct JoinRequest {
    int id;
    std::string team;
    int unum;
  };
  bool applyJoint(SimPlayer& player, const SimCommand& command, std::string& strProblem);
  bool applyBeam(SimPlayer& player, const SimCommand& command, std::string& strProblem);
  void processJoins();
  bool join(const JoinRequest& request, std::string& strProblem);
  int freeNumber(bool bRight, int iWanted) const;
  void updateSchedule();
  void rollBall();
  void runScript(std::vector<std::string>& reports);
  void runEvent(const ScriptEvent& event, std::vector<std::string>& reports);
  SimPlayer* findPlayer(bool bRight, int iUnum);

  Field m_Field;
  double m_KickoffAt;
  std::vector<ScriptEvent> m_Script;
  size_t m_NextEvent = 0;
  long m_Cycle = 0;
  bool m_KickedOff = false;
  bool m_PlayingOn = false;
  std::string m_PlayMode;
  Vorn::VecPosition m_Ball{0, 0, Field::BallRadius};
  Vorn::VecPosition m_BallVelocity{0, 0, 0};
  std::map<std::string, std::unique_ptr<RobotModel>> m_Models;
  std::map<int, std::unique_ptr<SimPlayer>> m_Players;
  std::vector<JoinRequest> m_JoinRequests;
  std::vector<SaidMessage> m_Said;
  std::vector<SaidMessage> m_Heard;
  std::vector<int> m_FirstStateOwed;
  std::vector<std::pair<int, std::string>> m_Refused;
  std::string m_TeamNames[2];
};

#endif
