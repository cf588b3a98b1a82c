/*
 * Checks how the command line ends up in the start-up globals, and which robot type is then
 * accepted. SetUp gives those globals known values, configure runs the parser on a made-up argv
 * while capturing stdout, and the tests read the globals and the captured text. Only SetUp resets
 * the globals, so several configure calls in one test build on each other's results. The settings
 * and the logger are singletons, freed after each test to keep one test's choices out of the next.
 */
#include "StartUp.h"

#include "TarnvikConfig.h"
#include "logger/Logger.h"
#include "soccer/AgentSettings.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Compared character for character, so the trailing spaces count. Tests expect it exactly once per
// run.
const char* const USAGE = "usage: tarnvik_player [-param_name param_value]     \n"
                          "                                                    \n"
                          "  -host       : Specify the server host to  connect \n"
                          "  -port       : Specify the server port to  connect \n"
                          "  -number     : Specify the agents number  in  game \n"
                          "  -team       : Specify the  team  name   of  agent \n"
                          "  -agentconf  : Specify the  agent   configurations \n"
                          "  -formations : Specify the formation configuration \n"
                          "\n";

// Runs ConfigureArguments on a command line with fresh defaults and captures its output.
class ConfigureArgumentsTest : public ::testing::Test {
protected:
  // The parser writes to globals, which outlive the fixture object, so each one has to be put back
  // by hand.
  void SetUp() override {
    strHost = "127.0.0.1";
    iPort = 3100;
    iReqNumber = 0;
    strTeamName = "Solvane";
    strFormations = DATA_PATH "/formations.conf";
    strAgentConf = DATA_PATH "/agent.conf";
    bSuppliedLog = false;
    iSyncMode = -1;
    strRobotType.clear();
    if (os.is_open())
      os.close();
    // Closing does not reset a stream's error flags; a failed open in an earlier test would
    // otherwise still show here.
    os.clear();
  }
  void TearDown() override {
    AgentSettings::freeSingleton();
    Vorn::Logger::freeSingleton();
    if (os.is_open())
      os.close();
  }

  // Puts the program name in front, as a real command line has it, and leaves the output of this
  // one run in `printed`.
  bool configure(std::initializer_list<const char*> args) {
    std::vector<std::string> words = {"tarnvik_player"};
    words.insert(words.end(), args.begin(), args.end());
    // Pointers are taken only once `words` is complete: adding a word later could move the strings
    // and leave argv dangling.
    std::vector<char*> argv;
    for (std::string& w : words)
      argv.push_back(&w[0]);
    // argv ends with a null as in main, and the count passed below leaves it out.
    argv.push_back(nullptr);
    testing::internal::CaptureStdout();
    const bool bResult = ConfigureArguments(static_cast<int>(words.size()), argv.data());
    printed = testing::internal::GetCapturedStdout();
    return bResult;
  }

  // Asks for levels 1 to 12 one by one; a level outside that range would go unnoticed.
  static std::vector<int> enabledLevels() {
    std::vector<int> levels;
    for (int i = 1; i <= 12; ++i)
      if (Vorn::Logger::getSingleton()->isInLogLevel(i))
        levels.push_back(i);
    return levels;
  }

  std::string printed;
};

TEST_F(ConfigureArgumentsTest, NoArgumentsKeepTheDefaults) {
  EXPECT_TRUE(configure({}));
  EXPECT_EQ(printed, "");
  EXPECT_EQ(strHost, "127.0.0.1");
  EXPECT_EQ(iPort, 3100);
  EXPECT_EQ(iReqNumber, 0);
  EXPECT_EQ(strTeamName, "Solvane");
  // The default was set from DATA_PATH, so this also requires DATA_PATH to be the conf folder
  // below RSG_BASE_PATH.
  EXPECT_EQ(strFormations, std::string(RSG_BASE_PATH) + "/conf/formations.conf");
  EXPECT_EQ(strAgentConf, std::string(RSG_BASE_PATH) + "/conf/agent.conf");
  EXPECT_FALSE(bSuppliedLog);
}

TEST_F(ConfigureArgumentsTest, OptionsAreChosenBySecondCharacter) {
  EXPECT_TRUE(configure({"-host", "sim.local", "-port", "3200", "-number", "5", "-team", "Reds",
                         "-agentconf", "a.conf", "-formations", "f.conf"}));
  EXPECT_EQ(printed, "");
  EXPECT_EQ(strHost, "sim.local");
  EXPECT_EQ(iPort, 3200);
  EXPECT_EQ(iReqNumber, 5);
  EXPECT_EQ(strTeamName, "Reds");
  EXPECT_EQ(strAgentConf, "a.conf");
  EXPECT_EQ(strFormations, "f.conf");

  EXPECT_TRUE(configure({"-h", "h1"}));
  EXPECT_EQ(strHost, "h1");
  // Only the letter after the dash counts, so -nonsense is -number. Numbers skip leading text:
  // "x=81" gives 81 and "n7" gives 7.
  EXPECT_TRUE(configure({"-hx", "h2", "-pz", "x=81", "-nonsense", "n7"}));
  EXPECT_EQ(strHost, "h2");
  EXPECT_EQ(iPort, 81);
  EXPECT_EQ(iReqNumber, 7);
}

TEST_F(ConfigureArgumentsTest, SyncOptionSaysYesOrNoAndIsUnsetWithoutIt) {
  EXPECT_TRUE(configure({"-t", "Reds"}));
  EXPECT_EQ(iSyncMode, -1);
  // Just "yes", "1" and "on" switch it on, and case matters: "Yes" gives 0 like "no" does.
  const struct {
    const char* option;
    const char* value;
    int sync;
  } cases[] = {{"-sync", "yes", 1}, {"-s", "1", 1},    {"-sync", "on", 1},
               {"-sync", "no", 0},  {"-sx", "off", 0}, {"-sync", "Yes", 0}};
  for (const auto& c : cases) {
    EXPECT_TRUE(configure({c.option, c.value}));
    EXPECT_EQ(iSyncMode, c.sync) << c.option << " " << c.value;
    EXPECT_EQ(printed, "");
  }
}

TEST_F(ConfigureArgumentsTest, RobotTypeIsKeptAsWrittenAndUnsetWithoutIt) {
  EXPECT_TRUE(configure({"-t", "Reds"}));
  EXPECT_EQ(strRobotType, "");
  // Parsing judges nothing here: "x" and "-1" are stored too, and are refused only by
  // ChooseRobotType.
  const struct {
    const char* option;
    const char* value;
  } cases[] = {{"-robottype", "3"}, {"-r", "0"}, {"-rt", "x"}, {"-robottype", "-1"}};
  for (const auto& c : cases) {
    EXPECT_TRUE(configure({c.option, c.value}));
    EXPECT_EQ(strRobotType, c.value) << c.option;
    EXPECT_EQ(printed, "");
  }
}

// The command line's type wins over the settings file's; either must be one the server fields.
TEST_F(ConfigureArgumentsTest, RobotTypeInForceIsCheckedAtStartUp) {
  // `type` is the setting after the call. A refused command line value leaves the file's type in
  // place: 2 with "-1" given stays 2. A negative type passes from the file but not from the
  // command line, and a bad 9 in the file does no harm once "3" is given.
  const struct {
    int fileType;
    const char* given;
    bool ok;
    int type;
    const char* errors;
  } cases[] = {
      {NO_ROBOT_TYPE, "", true, NO_ROBOT_TYPE, ""},
      {-4, "", true, -4, ""}, // negative in the file: the plain model
      {2, "", true, 2, ""},
      {2, "4", true, 4, ""},
      {NO_ROBOT_TYPE, "0", true, 0, ""},
      {9, "3", true, 3, ""},
      {9, "", false, 9, "(StartAgent) Robot type must be between 0 and 4, not 9\n"},
      {NO_ROBOT_TYPE, "5", false, NO_ROBOT_TYPE,
       "(StartAgent) Robot type must be between 0 and 4, not 5\n"},
      {2, "-1", false, 2, "(StartAgent) Robot type must be between 0 and 4, not -1\n"},
      {2, "x", false, 2, "(StartAgent) Robot type must be between 0 and 4, not x\n"},
      {2, "1.5", false, 2, "(StartAgent) Robot type must be between 0 and 4, not 1.5\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fileType) + " in the file, '" + c.given + "' given");
    // The settings object is shared by all rows, so each row first overwrites what the one before
    // it chose.
    AgentSettings::getSingleton()->setRobotType(c.fileType);
    strRobotType = c.given;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ChooseRobotType(), c.ok);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.errors);
    EXPECT_EQ(AgentSettings::getSingleton()->getRobotType(), c.type);
  }
}

// The port shows that zero is really stored: it goes from 3100 to 0.
TEST_F(ConfigureArgumentsTest, NumbersWithoutDigitsReadAsZero) {
  EXPECT_TRUE(configure({"-n", "none", "-p", "abc"}));
  EXPECT_EQ(iReqNumber, 0);
  EXPECT_EQ(iPort, 0);
}

TEST_F(ConfigureArgumentsTest, HelpPrintsUsageSkipsItsValueAndGoesOn) {
  EXPECT_TRUE(configure({"-help", "-t", "-n", "4"}));
  EXPECT_EQ(printed, USAGE);
  EXPECT_EQ(strTeamName, "Solvane"); // "-t" was the value of -help
  EXPECT_EQ(iReqNumber, 4);
}

TEST_F(ConfigureArgumentsTest, HelpAsLastArgumentIsNoComplaint) {
  // Other options fail when they come last without a value; -help still succeeds.
  EXPECT_TRUE(configure({"-t", "Blue", "-help"}));
  EXPECT_EQ(printed, USAGE);
  EXPECT_EQ(strTeamName, "Blue");
}

TEST_F(ConfigureArgumentsTest, UnknownOptionPrintsUsageAndGoesOn) {
  // The unknown option takes its value along, so "1" is not read as the next option and -t is
  // still found.
  EXPECT_TRUE(configure({"-x", "1", "-t", "Green"}));
  EXPECT_EQ(printed, USAGE);
  EXPECT_EQ(strTeamName, "Green");
}

TEST_F(ConfigureArgumentsTest, LastOptionWithoutValueFails) {
  // The missing value is noticed before the word is checked for being an option: "alone" and "-"
  // fail here, though the same kind of word followed by a value is skipped without complaint.
  struct Case {
    std::initializer_list<const char*> args;
    const char* printed;
  } cases[] = {
      {{"-p"}, "Need argument for option: -p\n"},
      {{"-t", "A", "-h"}, "Need argument for option: -h\n"},
      {{"alone"}, "Need argument for option: alone\n"},
      {{"-"}, "Need argument for option: -\n"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(configure(c.args));
    EXPECT_EQ(printed, c.printed);
  }
}

TEST_F(ConfigureArgumentsTest, PairsThatAreNoOptionsAreSkipped) {
  // Words are taken two at a time: "one two" and "- x" are dropped as pairs, which leaves -t at
  // the start of the third.
  EXPECT_TRUE(configure({"one", "two", "-", "x", "-t", "Gold"}));
  EXPECT_EQ(printed, "");
  EXPECT_EQ(strTeamName, "Gold");
}

TEST_F(ConfigureArgumentsTest, LogLevelsAndRanges) {
  // Any single character may separate the ends, so "2.5" means 2 to 5. An absent or zero upper end
  // means just the first level, and an upper end below the first enables nothing. Repeated options
  // add up: 1 and then 6 gives both. The last row has the largest int as its upper end, where a
  // plain int counter would overflow before passing it.
  struct Case {
    std::initializer_list<const char*> args;
    std::vector<int> levels;
  } cases[] = {
      {{"-l", "4"}, {4}},
      {{"-l", "2-5"}, {2, 3, 4, 5}},
      {{"-l", "2.5"}, {2, 3, 4, 5}},
      {{"-l", "7-"}, {7}},
      {{"-l", "7-0"}, {7}},
      {{"-l", "5-3"}, {}},
      {{"-l", "1", "-l", "6"}, {1, 6}},
      {{"-log", "3", "-l", "2-3"}, {2, 3}},
      {{"-l", "3--1"}, {}},
      {{"-l", "0-2147483647"}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
  };
  for (const Case& c : cases) {
    // Levels add up in the logger, so without a new one the 4 of the first row would still be on
    // in the second.
    Vorn::Logger::freeSingleton();
    EXPECT_TRUE(configure(c.args));
    EXPECT_EQ(enabledLevels(), c.levels) << *c.args.begin() << " " << *(c.args.begin() + 1);
  }
}

TEST_F(ConfigureArgumentsTest, LogFileIsOpenedWhenPossible) {
  // mkdtemp writes the generated name over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char dir[] = "/tmp/tarnvik-args-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string strMissing = std::string(dir) + "/no/such/folder/log.txt";
  // The folders above the file do not exist, so the open fails; that alone does not make the
  // command line invalid.
  EXPECT_TRUE(configure({"-o", strMissing.c_str()}));
  EXPECT_FALSE(bSuppliedLog);
  EXPECT_EQ(printed, "");

  const std::string strFile = std::string(dir) + "/log.txt";
  EXPECT_TRUE(configure({"-o", strFile.c_str()}));
  EXPECT_TRUE(bSuppliedLog);
  EXPECT_TRUE(os.is_open());
  os << "written";

  // A second -o replaces the first; one that cannot be opened leaves no stream in use.
  const std::string strSecond = std::string(dir) + "/second.txt";
  EXPECT_TRUE(configure({"-o", strFile.c_str(), "-o", strSecond.c_str()}));
  EXPECT_TRUE(bSuppliedLog);
  os << "second";
  // Flushing pushes the text out to the file, so that a failed write would show in the check
  // below.
  os.flush();
  EXPECT_TRUE(os.good());
  EXPECT_TRUE(configure({"-o", strFile.c_str(), "-o", strMissing.c_str()}));
  EXPECT_FALSE(bSuppliedLog);
  // Closed before the files are read back and removed.
  os.close();
  std::ifstream first(strFile), second(strSecond);
  std::string strFirst, strSecondText;
  std::getline(first, strFirst);
  std::getline(second, strSecondText);
  // An empty file makes getline fail and leave the string empty, so "written" must be gone.
  EXPECT_EQ(strFirst, ""); // truncated by the later -o of the same file
  EXPECT_EQ(strSecondText, "second");
  std::remove(strFile.c_str());
  std::remove(strSecond.c_str());
  // rmdir removes only an empty folder, hence the two files go first.
  rmdir(dir);
}

} // namespace
