#ifndef TARNVIK_GETUP_TRIAL_GETUPTRIAL_H
#define TARNVIK_GETUP_TRIAL_GETUPTRIAL_H

#include "MonitorLink.h"
#include "MonitorScene.h"
#include "soccer/SoccerEnums.h"

#include <ostream>
#include <random>
#include <string>
#include <vector>

class BasicAgent;

// What one try found: simulation times in seconds (negative: never), from the throw's start.
struct TryResultT {
  double fellAt = -1;              // the torso tilted past 60° (truth)
  double recognisedAt = -1;        // the player's fall state left normal
  double stoodAt = -1;             // from here the torso stayed above 0.3 m and upright for 3 s
  AgentFallStateT lay = AS_NORMAL; // the side the torso lay on (truth)
  bool success(double dWithin, double dRecognise) const;
};

// One player on a server in lockstep, thrown over again and again on one side while the
// monitor's scene tells where its torso truly is.
class GetUpTrial {
public:
  GetUpTrial(BasicAgent& agent, MonitorLink& monitor, AgentFallStateT side, unsigned uiSeed);
  // Joins as player 5 of team "Trial"; false when the server will not have it.
  bool join();
  // One try: put down standing, thrown, then getting up until it has stood 3 s or given up.
  bool runTry(TryResultT& result);
  // Every truth sample of the tries goes there too: time, torso height, the heights of its up,
  // ahead and left axes; the left hip, knee, ankle and shoulder, the left hip yaw-pitch and
  // roll (degrees); last the height of the up axis the player itself believes in.
  void setTrace(std::ostream* trace) { m_Trace = trace; }

private:
  // Sends the cycle's commands, takes the next perception and whatever the monitor has sent.
  bool cycle();
  bool receive();
  bool putDown();
  bool hold(double dSeconds);
  bool throwOver(TryResultT& result, double dStart);
  bool getUp(TryResultT& result, double dStart);
  // Plays out a get-up still running, so that the next try starts one afresh.
  bool finishStand();
  void watchTruth(double dStart);
  // The torso's height, its up axis's height and the side it lies on, as the monitor shows
  // them now; also keeps the heights of its ahead and left axes for the trace.
  bool truthNow(double& dZ, double& dUp, AgentFallStateT& lay);
  static double stoodAt(const std::vector<std::vector<double>>& samples, double dFell);

  BasicAgent& m_Agent;
  MonitorLink& m_Monitor;
  MonitorScene m_Scene;
  AgentFallStateT m_Side;
  std::mt19937 m_Random;
  // Truth of the try: time since the throw, torso height, torso up axis's height.
  std::vector<std::vector<double>> m_Samples;
  std::ostream* m_Trace = nullptr;
  double m_Ahead = 0;
  double m_Left = 0;
};

#endif
