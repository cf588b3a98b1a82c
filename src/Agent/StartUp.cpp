/*
 * Takes the player from its command line to its exit code. Options are first collected in the
 * globals below, then applied on top of the settings file, so the command line wins. After that
 * come the formations, the connection and the agent's own initialization, and the first step to
 * fail ends the start. RunPlayer then runs the main loop and tears everything down, whether or not
 * the start succeeded.
 */
#include "StartUp.h"

#include "Agent.h"
#include "TarnvikConfig.h"
#include "acting/ActHandler.h"
#include "acting/PlayerSingletons.h"
#include "data/InstallLayout.h"
#include "formations/Formations.h"
#include "logger/Logger.h"
#include "math/MathHelpers.h"
#include "network/RoboCupConnection.h"
#include "parse/Parse.h"
#include "soccer/AgentSettings.h"
#include "world/WorldModel.h"

#include <algorithm>
#include <cstring>
#include <iostream>

std::string strHost = "127.0.0.1";
int iPort = 3100;
int iReqNumber = 0;
std::string strTeamName = "Solvane";
// The installed data when the program is installed, else those of the build.
std::string strFormations = Vorn::InstallLayout::dataPath() + "/formations.conf";
std::string strAgentConf = Vorn::InstallLayout::dataPath() + "/agent.conf";
bool bSuppliedLog = false;
// -1 means that no -s was given and the settings file decides; 0 or 1 overrides it.
int iSyncMode = -1;
std::string strRobotType;
// The logger is handed this very stream, so it lives at file scope and is closed only in
// StopAgent.
std::ofstream os;

namespace {

// "N" enables one level; "N-M" or "N.M" the range N..M, where a missing or zero M means N.
void applyLogLevels(char* strValue) {
  char* cursor = strValue;
  // The reader moves the cursor past the number: for "3-7" it reads 3 and stops at the '-', which
  // is skipped before 7 is read.
  const int iFirst = Vorn::Parse::parseFirstInt(&cursor);
  Vorn::Logger* log = Vorn::Logger::getSingleton();
  if (*cursor == '.' || *cursor == '-') {
    ++cursor;
    const int iLast = Vorn::Parse::parseFirstInt(&cursor);
    log->addLogRange(iFirst, iLast == 0 ? iFirst : iLast);
  } else {
    log->addLogLevel(iFirst);
  }
}

// The pointer is a copy, so the caller's argument stays at its start.
int firstInt(char* strValue) { return Vorn::Parse::parseFirstInt(&strValue); }

// The comparison is exact and case-sensitive: "Yes" or "2" counts as no.
bool isYes(const char* strValue) {
  for (const char* strYes : {"yes", "on", "true", "1"})
    if (std::strcmp(strValue, strYes) == 0)
      return true;
  return false;
}

void openLogFile(const char* strName) {
  // A second -o replaces the first; a file that cannot be opened leaves the default stream.
  if (os.is_open())
    os.close();
  // Drops failure flags left by an earlier -o, so that good() below speaks of this file alone.
  os.clear();
  os.open(strName, std::ios::out | std::ios::trunc);
  bSuppliedLog = os.good();
}

void applyOption(const char* strOption, char* strValue) {
  // Only the first letter after the dash decides, so "-n", "-number" and "-nr" are the same
  // option. Under 'h' the next letter decides too: "-he..." prints the help, anything else sets
  // the host.
  switch (strOption[1]) {
  case 'a':
    strAgentConf = strValue;
    break;
  case 'f':
    strFormations = strValue;
    break;
  case 'h':
    if (strOption[2] == 'e')
      PrintOptions();
    else
      strHost = strValue;
    break;
  case 'l':
    applyLogLevels(strValue);
    break;
  case 'n':
    iReqNumber = firstInt(strValue);
    break;
  case 'o':
    openLogFile(strValue);
    break;
  case 'p':
    iPort = firstInt(strValue);
    break;
  case 'r':
    strRobotType = strValue;
    break;
  case 's':
    iSyncMode = isYes(strValue) ? 1 : 0;
    break;
  case 't':
    strTeamName = strValue;
    break;
  default:
    PrintOptions();
  }
}

} // namespace

// Arguments are read in pairs, option then value. Values are stored as given; their ranges are
// checked later, in StartAgent and ChooseRobotType.
bool ConfigureArguments(int argc, char** argv) {
  for (int i = 1; i < argc; i += 2) {
    const char* strOption = argv[i];
    // Only an option beginning with "-he" may stand last without a value: applyOption then gets
    // the null pointer that ends argv, and the help branch does not read it.
    if (i == argc - 1 && std::strncmp(strOption, "-help", 3) != 0) {
      std::cout << "Need argument for option: " << strOption << std::endl;
      return false;
    }
    // A word without a dash, or a lone dash, is skipped together with the word after it.
    if (strOption[0] != '-' || strOption[1] == '\0')
      continue;
    applyOption(strOption, argv[i + 1]);
  }
  return true;
}

namespace {

// Returns false in every case, so that callers can report and refuse in one statement.
bool refuseRobotType(const std::string& strType) {
  std::cerr << "(StartAgent) Robot type must be between " << MIN_ROBOT_TYPE << " and "
            << MAX_ROBOT_TYPE << ", not " << strType << std::endl;
  return false;
}

} // namespace

// Must run after the settings file is loaded. A type from -r is checked before it replaces the
// file's type, and a type that came from the file is checked as well. Having no type at all is
// accepted.
bool ChooseRobotType() {
  AgentSettings* settings = AgentSettings::getSingleton();
  if (!strRobotType.empty()) {
    int iType = NO_ROBOT_TYPE;
    if (!SoccerTypes::readRobotType(strRobotType, iType) || !SoccerTypes::isRobotType(iType))
      return refuseRobotType(strRobotType);
    settings->setRobotType(iType);
  }
  if (settings->hasRobotType() && !SoccerTypes::isRobotType(settings->getRobotType()))
    return refuseRobotType(std::to_string(settings->getRobotType()));
  return true;
}

void PrintOptions() {
  std::cout << "usage: tarnvik_player [-param_name param_value]     \n"
               "                                                    \n"
               "  -host       : Specify the server host to  connect \n"
               "  -port       : Specify the server port to  connect \n"
               "  -number     : Specify the agents number  in  game \n"
               "  -team       : Specify the  team  name   of  agent \n"
               "  -agentconf  : Specify the  agent   configurations \n"
               "  -formations : Specify the formation configuration \n"
               "\n";
}

namespace {

// Reads the sync mode from the settings, so both the file and -s must have been applied before.
// The mode passed to the act handler is the one Agent::awaitFirstPerception asks for.
void createAgent() {
  WorldModel::getSingleton();
  WorldModel::initWorldModel(strTeamName, iReqNumber);
  Agent::getSingleton();
  ActHandler::getSingleton()->setSyncMode(AgentSettings::getSingleton()->isSyncMode());
}

} // namespace

bool StartAgent(int argc, char** argv) {
  Vorn::Randomize();
  if (!ConfigureArguments(argc, argv))
    return false;
  // The formation tables have one entry per shirt number 1 to 11.
  if (iReqNumber < MIN_SHIRT_NUMBER || iReqNumber > MAX_SHIRT_NUMBER) {
    std::cerr << "(StartAgent) Shirt number must be between " << MIN_SHIRT_NUMBER << " and "
              << MAX_SHIRT_NUMBER << ", not " << iReqNumber << std::endl;
    return false;
  }
  if (bSuppliedLog)
    Vorn::Logger::getSingleton()->setOutputStream(os);
  // A missing or bad settings file leaves the defaults in force.
  AgentSettings::getSingleton()->loadFromFile(strAgentConf);
  // Comes after the file is loaded, or the file's value would replace the one from -s.
  if (iSyncMode >= 0)
    AgentSettings::getSingleton()->setSyncMode(iSyncMode == 1);
  if (!ChooseRobotType())
    return false;
  Formations::getSingleton();
  // The player index counts from zero: shirt 7 gives 6, and a requested number of 0 also gives 0.
  if (!Formations::initSingleton(strFormations, FT_INITIAL_OFFENSIVE, std::max(iReqNumber - 1, 0)))
    return false;
  // A server in sync mode stalls for good when a player it has accepted keeps it waiting for
  // its scene longer than one of its cycles: in lockstep everything that can be made before
  // connecting is made first, so the scene follows the connection at once.
  const bool bSync = AgentSettings::getSingleton()->isSyncMode();
  if (bSync)
    createAgent();
  if (!Vorn::RoboCupConnection::getSingleton()->connectToSimulator(strHost.c_str(), iPort)) {
    std::cerr << "(StartAgent) Could not connect to simulator" << std::endl;
    return false;
  }
  // Outside sync mode the agent is made only once the connection stands, so a failed connection
  // ends the start before that work.
  if (!bSync)
    createAgent();
  if (!Agent::getSingleton()->initializeAgent()) {
    std::cerr << "(StartAgent) Errors occured, agent was not started" << std::endl;
    return false;
  }
  return true;
}

// Also called after a failed start, when the agent may never have been created.
void StopAgent() {
  Agent::freeSingleton();
  PlayerSingletons::freeAll();
  if (os.good())
    os.close();
}

int RunPlayer(int argc, char** argv) {
  if (!StartAgent(argc, argv)) {
    std::cerr << "(main) Could not start agent" << std::endl;
    StopAgent();
    return 1;
  }
  Agent::getSingleton()->mainLoop();
  // Read before StopAgent, which destroys the agent that holds the flag.
  const bool bRefused = Agent::getSingleton()->joinFailed();
  StopAgent();
  return bRefused ? 1 : 0;
}
