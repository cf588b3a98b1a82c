#ifndef AGENT_SETTINGS_H
#define AGENT_SETTINGS_H

#include "parse/SLangParser.h"
#include "soccer/SoccerEnums.h"
#include "soccer/SoccerTypes.h"

#include <string>

// How the agent finds its own pose on the field: from the first three landmarks of a vision
// message, or by a weighted least-squares fit of everything the message shows.
enum LocalisationT : int { LOCALISATION_THREE_LANDMARKS = 0, LOCALISATION_LEAST_SQUARES };

// The agent's tunable configuration, read from the settings file at start-up.
class AgentSettings {
public:
  static AgentSettings* getSingleton();
  static void freeSingleton();

  // True when every option was applied; stops at the first bad option.
  bool loadFromFile(std::string strFileName);
  void saveToFile(std::string strFileName) const;

  AgentModelT getAgentModel() const { return m_AgentModel; }
  double getWalkingMutationRateGenes() const { return m_WalkingMutationRateGenes; }
  double getWalkingMutationRate() const { return m_WalkingMutationRate; }
  double getWalkingXOverRateGenes() const { return m_WalkingXOverRateGenes; }
  double getWalkingXOverRate() const { return m_WalkingXOverRate; }
  int getWalkingStepTest() const { return m_WalkingStepTest; }
  int getWalkingPopulation() const { return m_WalkingPopulation; }
  AngDeg getWalkingWhenToTurn() const { return m_WalkingWhenToTurn; }
  double getPlayerConfThr() const { return m_PlayerConfThr; }
  double getPlayerHighConfThr() const { return m_PlayerHighConfThr; }
  bool isTraining() const { return m_Training; }
  // Lockstep: every cycle's message ends with "(syn)", which a server in sync mode waits for.
  bool isSyncMode() const { return m_SyncMode; }
  void setSyncMode(bool bSync) { m_SyncMode = bSync; }
  // The server's robot type to play, built from the typed Nao model; a negative value (the
  // default) plays the plain model of agent_model. Read as any whole number: start-up refuses
  // one the server does not field.
  int getRobotType() const { return m_RobotType; }
  bool hasRobotType() const { return m_RobotType >= 0; }
  void setRobotType(int iType) { m_RobotType = iType; }
  // The localisation method; three landmarks unless the file chooses the fit.
  LocalisationT getLocalisation() const { return m_Localisation; }
  void setLocalisation(LocalisationT method) { m_Localisation = method; }
  // Our own walk engine instead of the timed gaits, and the file of its parameters.
  bool hasOwnMotions() const { return m_OwnMotions; }
  void setOwnMotions(bool bOwn) { m_OwnMotions = bOwn; }
  const std::string& getWalkFile() const { return m_WalkFile; }
  // Field players that play the ball in play: walk to it, line up behind it and kick it towards
  // the opponents' goal. Needs our own motions; off by default, when they only look for it.
  bool playsBall() const { return m_PlayBall; }
  void setPlayBall(bool bPlay) { m_PlayBall = bPlay; }
  void setWalkFile(const std::string& strFile) { m_WalkFile = strFile; }
  // A walking trial: in play the player walks as this asks (forward and sideways m/s, turning
  // deg/s) for the trial's seconds, then stops; none unless the file sets one.
  bool hasWalkTrial() const { return m_WalkTrialSeconds > 0; }
  double getWalkTrialForward() const { return m_WalkTrial[0]; }
  double getWalkTrialLeft() const { return m_WalkTrial[1]; }
  AngDeg getWalkTrialTurn() const { return m_WalkTrial[2]; }
  Time getWalkTrialSeconds() const { return m_WalkTrialSeconds; }
  double getFieldLength() const { return m_FieldLength; }
  double getFieldWidth() const { return m_FieldWidth; }
  double getGoalWidth() const { return m_GoalWidth; }
  double getGoalHeight() const { return m_GoalHeight; }
  double getFlagHeight() const { return m_FlagHeight; }

private:
  AgentSettings();
  ~AgentSettings() = default;
  AgentSettings(const AgentSettings&) = delete;
  AgentSettings& operator=(const AgentSettings&) = delete;
  static AgentSettings* singletonOperation(bool bFree);

  bool applyOption(const std::string& strOption);
  bool applyValue(const std::string& strKey, const std::string& strValue);
  bool setAgentModel(const std::string& strValue);
  bool readRobotType(const std::string& strValue);
  bool readLocalisation(const std::string& strValue);
  bool readWalkTrial(const Vorn::StringList& tokens);

  AgentModelT m_AgentModel;
  double m_WalkingMutationRateGenes;
  double m_WalkingMutationRate;
  double m_WalkingXOverRateGenes;
  double m_WalkingXOverRate;
  int m_WalkingStepTest;
  int m_WalkingPopulation;
  AngDeg m_WalkingWhenToTurn;
  double m_PlayerConfThr;
  double m_PlayerHighConfThr;
  bool m_Training;
  bool m_SyncMode;
  int m_RobotType;
  LocalisationT m_Localisation;
  double m_FieldLength;
  double m_FieldWidth;
  double m_GoalWidth;
  double m_GoalHeight;
  double m_FlagHeight;
  bool m_OwnMotions = false;
  bool m_PlayBall = false;
  std::string m_WalkFile;
  double m_WalkTrial[3] = {0, 0, 0};
  Time m_WalkTrialSeconds = 0;
};

#endif
