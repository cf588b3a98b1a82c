/*
 * Holds the agent's configuration in one shared object and reads and writes it as a list of
 * bracketed options. loadFromFile splits the text into options, applyOption splits an option into
 * its key and values, and applyValue or readWalkTrial stores them in the fields. A false from one
 * of these steps travels back up and ends the loading. saveToFile writes the same form but leaves
 * out some settings that are off or unset, so for those a reload keeps what the object already
 * holds.
 */
#include "soccer/AgentSettings.h"

#include "logger/SingletonOperation.h"
#include "parse/SLangParser.h"

#include <fstream>
#include <iostream>

using Vorn::SLangParser;
using Vorn::StringList;

namespace {
const char* const WHERE = "(AgentSettings::loadFromFile) ";
// The words of the localisation setting, indexed by LocalisationT.
const char* const LocalisationWords[] = {"three_landmarks", "least_squares"};
} // namespace

AgentSettings* AgentSettings::getSingleton() { return singletonOperation(false); }

void AgentSettings::freeSingleton() { singletonOperation(true); }

// The instance pointer lives here so that getting and freeing work on the same one.
AgentSettings* AgentSettings::singletonOperation(bool bFree) {
  static AgentSettings* instance = nullptr;
  return Vorn::SingletonOperation(
      instance, bFree, "AgentSettings", [] { return new AgentSettings(); },
      [](AgentSettings* p) { delete p; });
}

// The crossover rates have no default of their own; 0 marks them as not set.
AgentSettings::AgentSettings()
    : m_AgentModel(MODEL_NAO), m_WalkingMutationRateGenes(0.02), m_WalkingMutationRate(0.2),
      m_WalkingXOverRateGenes(0.0), m_WalkingXOverRate(0.0), m_WalkingStepTest(1),
      m_WalkingPopulation(50), m_WalkingWhenToTurn(30.0), m_PlayerConfThr(0.94),
      m_PlayerHighConfThr(0.84), m_Training(true), m_SyncMode(false), m_RobotType(NO_ROBOT_TYPE),
      m_Localisation(LOCALISATION_THREE_LANDMARKS), m_FieldLength(18.0), m_FieldWidth(12.0),
      m_GoalWidth(2.1), m_GoalHeight(0.8), m_FlagHeight(0.375) {}

bool AgentSettings::loadFromFile(std::string strFileName) {
  std::string strFile;
  if (!SLangParser::loadFile(strFileName, strFile)) {
    std::cerr << WHERE << "Counld not load file: " << strFileName << std::endl;
    return false;
  }
  // The file's text becomes one list whose first element is the options list; a text
  // without any list counts as truncated.
  StringList outer, options;
  // With the file text "((training yes) (field_length 18))", outer[0] is that whole list and
  // options holds "(training yes)" and "(field_length 18)". Lists after the first are ignored.
  if (!SLangParser::parseSExpression("(" + strFile + ")", outer, nullptr) || outer.empty() ||
      !SLangParser::parseSExpression(outer[0], options, nullptr)) {
    std::cerr << WHERE << "Could not parse from file - pro file is truncated" << std::endl;
    return false;
  }
  // Options take effect one by one in file order: a repeated key overwrites the earlier value, and
  // a refused option leaves those before it applied and those after it unread.
  for (const std::string& strOption : options)
    if (!applyOption(strOption))
      return false;
  return true;
}

bool AgentSettings::applyOption(const std::string& strOption) {
  StringList tokens;
  if (!SLangParser::parseSExpression(strOption, tokens, nullptr)) {
    std::cerr << WHERE << "Could not parse option: " << strOption << std::endl;
    return false;
  }
  // Must come before the check for two tokens, because a walk trial has five. An empty option
  // falls through to that check and is refused there.
  if (!tokens.empty() && tokens[0] == "walk_trial")
    return readWalkTrial(tokens);
  if (tokens.size() != 2) {
    std::cerr << WHERE << "Wrong number of tokens got here" << std::endl;
    return false;
  }
  return applyValue(tokens[0], tokens[1]);
}

// An unknown name leaves m_AgentModel as it was and returns false, which makes loadFromFile stop
// at this option.
bool AgentSettings::setAgentModel(const std::string& strValue) {
  const AgentModelT model = SoccerTypes::getAgentModelFromString(strValue);
  if (model == MODEL_ILLEGAL) {
    std::cerr << WHERE << "Unknown Agent Model: '" << strValue << "'" << std::endl;
    std::cerr << WHERE << "Reverting to default agent model: '"
              << SoccerTypes::getAgentModelString(m_AgentModel) << "'" << std::endl;
    return false;
  }
  m_AgentModel = model;
  return true;
}

bool AgentSettings::readRobotType(const std::string& strValue) {
  // Parsed into a local first, so a value that is refused leaves m_RobotType unchanged.
  int iType = NO_ROBOT_TYPE;
  if (!SoccerTypes::readRobotType(strValue, iType)) {
    std::cerr << WHERE << "Robot type is not a whole number: '" << strValue << "'" << std::endl;
    return false;
  }
  m_RobotType = iType;
  return true;
}

bool AgentSettings::readLocalisation(const std::string& strValue) {
  // The loop needs LocalisationWords to stand in the order of the enum. A further method needs its
  // word at the matching index and a new upper bound here.
  for (int i = LOCALISATION_THREE_LANDMARKS; i <= LOCALISATION_LEAST_SQUARES; ++i)
    if (strValue == LocalisationWords[i]) {
      m_Localisation = static_cast<LocalisationT>(i);
      return true;
    }
  std::cerr << WHERE << "Unknown localisation method: '" << strValue
            << "' (three_landmarks or least_squares)" << std::endl;
  return false;
}

bool AgentSettings::readWalkTrial(const StringList& tokens) {
  // The count includes the key: "(walk_trial 0.3 0 10 20)" stores 0.3, 0 and 10 in m_WalkTrial and
  // 20 in m_WalkTrialSeconds.
  if (tokens.size() != 5) {
    std::cerr << WHERE << "walk_trial takes forward, sideways, turn and seconds" << std::endl;
    return false;
  }
  for (int i = 0; i < 3; ++i)
    m_WalkTrial[i] = SLangParser::parseFirstDouble(tokens[i + 1]);
  m_WalkTrialSeconds = SLangParser::parseFirstDouble(tokens[4]);
  return true;
}

bool AgentSettings::applyValue(const std::string& strKey, const std::string& strValue) {
  if (strKey == "agent_model")
    return setAgentModel(strValue);
  if (strKey == "training") {
    // Just the exact word "yes" switches on; "no", "Yes" or "true" switch off without a message.
    // The other switches below read their value the same way.
    m_Training = strValue == "yes";
    return true;
  }
  if (strKey == "sync_mode") {
    m_SyncMode = strValue == "yes";
    return true;
  }
  if (strKey == "own_motions") {
    m_OwnMotions = strValue == "yes";
    return true;
  }
  if (strKey == "play_ball") {
    m_PlayBall = strValue == "yes";
    return true;
  }
  if (strKey == "walk_file") {
    m_WalkFile = strValue;
    return true;
  }
  if (strKey == "robot_type")
    return readRobotType(strValue);
  if (strKey == "localisation")
    return readLocalisation(strValue);
  if (strKey == "walking_step_test" || strKey == "walking_population") {
    int& iField = strKey == "walking_step_test" ? m_WalkingStepTest : m_WalkingPopulation;
    iField = SLangParser::parseFirstInt(strValue, 0);
    return true;
  }
  // Built anew in each call because the pointers lead to this object's own fields. A new
  // real-valued setting needs a row here and a line in saveToFile to survive saving and loading.
  const std::pair<const char*, double*> reals[] = {
      {"walking_mutation_rate_genes", &m_WalkingMutationRateGenes},
      {"walking_mutation_rate", &m_WalkingMutationRate},
      {"walking_crossover_rate_genes", &m_WalkingXOverRateGenes},
      {"walking_crossover_rate", &m_WalkingXOverRate},
      {"walking_when_to_turn", &m_WalkingWhenToTurn},
      {"player_conf_thr", &m_PlayerConfThr},
      {"player_high_conf_thr", &m_PlayerHighConfThr},
      {"field_length", &m_FieldLength},
      {"field_width", &m_FieldWidth},
      {"goal_width", &m_GoalWidth},
      {"goal_height", &m_GoalHeight},
      {"flag_height", &m_FlagHeight},
  };
  for (const auto& real : reals)
    if (strKey == real.first) {
      *real.second = SLangParser::parseFirstDouble(strValue);
      return true;
    }
  // A misspelt key is an error rather than being skipped, so it makes the whole load return false.
  std::cerr << WHERE << "Unknown configuration or threshold: '" << strKey << "'" << std::endl;
  return false;
}

void AgentSettings::saveToFile(std::string strFileName) const {
  // Opening truncates the file, so its former content is gone before the first line is written.
  std::ofstream out(strFileName, std::ios::out | std::ios::trunc);
  if (!out)
    return;
  out << "\n;\n; Agent Configuration and thresholds\n; Tarnvik 3D Soccer Simulation Team\n;\n\n\n";
  // Opens the single list that loadFromFile takes as its options; the bracket is closed after the
  // last option.
  out << "(\n";
  out << "  (agent_model " << SoccerTypes::getAgentModelString(m_AgentModel) << ")\n\n";
  // Numbers go out with the stream's default six significant digits: 0.0123456789 is saved as
  // 0.0123457 and reads back rounded.
  out << "  (walking_mutation_rate_genes " << m_WalkingMutationRateGenes << ")\n";
  out << "  (walking_mutation_rate " << m_WalkingMutationRate << ")\n";
  out << "  (walking_crossover_rate_genes " << m_WalkingXOverRateGenes << ")\n";
  out << "  (walking_crossover_rate " << m_WalkingXOverRate << ")\n";
  out << "  (walking_step_test " << m_WalkingStepTest << ")\n";
  out << "  (walking_population " << m_WalkingPopulation << ")\n";
  out << "  (walking_when_to_turn " << m_WalkingWhenToTurn << ")\n";
  out << "  (player_conf_thr " << m_PlayerConfThr << ")\n";
  out << "  (player_high_conf_thr " << m_PlayerHighConfThr << ")\n";
  out << "  (field_length " << m_FieldLength << ")\n";
  out << "  (field_width " << m_FieldWidth << ")\n";
  out << "  (goal_width " << m_GoalWidth << ")\n";
  out << "  (goal_height " << m_GoalHeight << ")\n";
  out << "  (flag_height " << m_FlagHeight << ")\n";
  // Written for both states because m_Training starts as true: if "no" were left out, a fresh
  // object loading the file would have training on.
  out << "  (training " << (m_Training ? "yes" : "no") << ")\n";
  // Written only when on, so a file without lockstep keeps its usual layout.
  if (m_SyncMode)
    out << "  (sync_mode yes)\n";
  // Likewise the robot type: without one the player builds the plain model.
  if (hasRobotType())
    out << "  (robot_type " << m_RobotType << ")\n";
  // And the localisation method, when it is not the three landmarks.
  if (m_Localisation != LOCALISATION_THREE_LANDMARKS)
    out << "  (localisation " << LocalisationWords[m_Localisation] << ")\n";
  // And our own motions with their walk file, when chosen.
  if (m_OwnMotions)
    out << "  (own_motions yes)\n";
  // An empty name must not be written: "(walk_file )" has one token, and applyOption refuses it,
  // which would fail the whole load. The name is kept even when own motions are off.
  if (!m_WalkFile.empty())
    out << "  (walk_file " << m_WalkFile << ")\n";
  if (m_PlayBall)
    out << "  (play_ball yes)\n";
  out << ")\n\n;\n; End of file\n;\n";
}
