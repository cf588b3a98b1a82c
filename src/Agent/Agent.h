#ifndef AGENT_H
#define AGENT_H

#include "JoinWatch.h"
#include "skills/BallPlay.h"
#include "skills/BasicAgent.h"

#include <vector>

// The player: start-up of the body, the main loop and the decisions by play mode.
class Agent : public BasicAgent {
public:
  static Agent* getSingleton();
  static void freeSingleton();

  bool initializeAgent();
  void mainLoop();
  void makeDecision();

  // Kick-off preparation, the dead-ball handlers, play and the goalkeeper.
  void startGame();
  void takeCorner();
  void throwIn();
  void playOnGoalKick();
  void takeFreeKick();
  void play();
  // Play with the ball (the setting play_ball): one cycle of the ball play's decision.
  void decideBallAction();
  void makeGoalieDecision();
  // The settings' walking trial, one cycle.
  void walkTrial();
  // The init message, sent and repeated as long as the server gives no number.
  void join();
  // True when the server never gave a number: the run then ends with exit code 1.
  bool joinFailed() const { return m_JoinFailed; }
  void awaitFirstPerception();

private:
  // What the ball play needs to know this cycle, from the world model.
  BallPlayViewT ballPlayView();
  // Where the teammates seen lately stand, the goalkeeper left out.
  std::vector<Vorn::VecPosition> teammatesSeen(Time now) const;
  // The head turned to the ball near the feet, looking down.
  void lookAtBall(const BallPlayViewT& view);
  void holdHead();
  // One head joint turned towards an angle, slowly.
  void turnHeadTo(JointMoverT mover, AngDeg target);
  void logBallPlay(const BallPlayViewT& view, const BallPlayActionT& action) const;

  Agent() = default;
  ~Agent() = default;
  static Agent* singletonOperation(bool bFree);

  JoinWatch m_JoinWatch;
  bool m_JoinFailed = false;
  bool m_Joined = false;
  Time m_TrialStart = UnknownTime;
  bool m_TrialStartFlag = true;
  BallPlay m_BallPlay;
  bool m_KickStart = true;
};

#endif
