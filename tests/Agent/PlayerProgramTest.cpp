#include "TestPeer.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The player program run as a child process with its output captured in files.
class PlayerProcess {
public:
  explicit PlayerProcess(const std::vector<std::string>& args) {
    char dir[] = "/tmp/tarnvik-player-XXXXXX";
    if (mkdtemp(dir) != nullptr)
      m_Dir = dir;
    std::vector<std::string> words = {PLAYER_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
      argv.push_back(&w[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    if (posix_spawn(&m_Pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
      m_Pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }

  ~PlayerProcess() {
    if (m_Pid > 0 && !m_Finished) {
      kill(m_Pid, SIGKILL);
      waitpid(m_Pid, nullptr, 0);
    }
    for (const std::string& path : {outPath(), errPath(), logPath()})
      unlink(path.c_str());
    rmdir(m_Dir.c_str());
  }

  // Waits at most iTimeoutMs for the program to end; false when it is still running.
  bool waitForExit(int iTimeoutMs = 10000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(iTimeoutMs);
    while (m_Pid > 0 && std::chrono::steady_clock::now() < deadline) {
      if (waitpid(m_Pid, &m_Status, WNOHANG) == m_Pid) {
        m_Finished = true;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  bool exitedNormally() const { return m_Finished && WIFEXITED(m_Status); }
  int exitCode() const { return WEXITSTATUS(m_Status); }
  std::string output() const { return readAll(outPath()); }
  std::string errors() const { return readAll(errPath()); }
  std::string logPath() const { return m_Dir + "/log.txt"; }
  static std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

private:
  std::string outPath() const { return m_Dir + "/out.txt"; }
  std::string errPath() const { return m_Dir + "/err.txt"; }

  std::string m_Dir;
  pid_t m_Pid = -1;
  int m_Status = 0;
  bool m_Finished = false;
};

std::vector<std::string> playerArgs(int iPort, std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"-h", "127.0.0.1", "-p", std::to_string(iPort)};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

const std::string SCENE = "(scene rsg/agent/nao/nao.rsg)";
const std::string INIT = "(init (unum 0)(teamname Solvane))";

const std::vector<std::string> MESSAGES = {"(time (now 0.02))", "(GS (t 0.00) (pm BeforeKickOff))",
                                           "(hear 0.04 self hello)"};

TEST(PlayerProgramTest, SceneFirstThenInitEveryCycleUntilNumbered) {
  TestPeer peer;
  ASSERT_TRUE(peer.listening());
  PlayerProcess player(playerArgs(peer.port(), {"-l", "2"}));
  ASSERT_TRUE(peer.acceptClient());
  std::string strReply;
  ASSERT_TRUE(peer.receiveFramed(strReply));
  EXPECT_EQ(strReply, SCENE);
  for (const std::string& strMsg : MESSAGES) {
    ASSERT_TRUE(peer.sendFramed(strMsg));
    ASSERT_TRUE(peer.receiveFramed(strReply));
    EXPECT_EQ(strReply, INIT);
    ASSERT_TRUE(peer.receiveFramed(strReply)) << "every cycle ends with one message";
    EXPECT_EQ(strReply, "");
  }
  peer.closeClient();
  ASSERT_TRUE(player.waitForExit());
  ASSERT_TRUE(player.exitedNormally());
  EXPECT_EQ(player.exitCode(), 0);

  // Every message in and out is logged; the lines of a cycle carry its game time, except
  // those of the closing command message.
  std::string strExpected = "Agent: \"" + SCENE + "\"\n";
  for (const std::string& strMsg : MESSAGES)
    strExpected += "Simulator: \"(" + strMsg + ")\"\n0.00: Agent: \"" + INIT + "\"\nAgent: \"\"\n";
  strExpected += "#-1 out.\n";
  EXPECT_EQ(player.output(), strExpected);
  EXPECT_EQ(player.errors(), "");
}

TEST(PlayerProgramTest, ServerClosingWhileAgentStillSendsEndsCleanly) {
  TestPeer peer;
  PlayerProcess player(playerArgs(peer.port()));
  ASSERT_TRUE(peer.acceptClient());
  for (const std::string& strMsg : MESSAGES)
    ASSERT_TRUE(peer.sendFramed(strMsg));
  peer.closeClient(); // the player's answers now go to a closed socket
  ASSERT_TRUE(player.waitForExit());
  ASSERT_TRUE(player.exitedNormally()) << "killed by a signal";
  EXPECT_EQ(player.exitCode(), 0);
  EXPECT_EQ(player.output(), "#-1 out.\n");
}

TEST(PlayerProgramTest, LogFileTakesTheLogButNotTheFarewell) {
  TestPeer peer;
  char dir[] = "/tmp/tarnvik-log-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string strLog = std::string(dir) + "/player.log";
  {
    PlayerProcess player(playerArgs(peer.port(), {"-o", strLog, "-l", "2", "-l", "6"}));
    ASSERT_TRUE(peer.acceptClient());
    ASSERT_TRUE(peer.sendFramed("(x)"));
    std::string strReply;
    for (int i = 0; i < 3; ++i) // scene, init, the cycle's message
      ASSERT_TRUE(peer.receiveFramed(strReply));
    peer.closeClient();
    ASSERT_TRUE(player.waitForExit());
    EXPECT_EQ(player.exitCode(), 0);
    EXPECT_EQ(player.output(), "#-1 out.\n");
  }
  EXPECT_EQ(PlayerProcess::readAll(strLog),
            "Agent: \"" + SCENE +
                "\"\nAgent execution started\nSimulator: \"((x))\"\n0.00: Agent: \"" + INIT +
                "\"\nAgent: \"\"\nAgent execution finished\n");
  unlink(strLog.c_str());
  rmdir(dir);
}

TEST(PlayerProgramTest, StartUpFailuresEndWithExitCodeOne) {
  const int iNobody = TestPeer::unusedPort();
  struct Case {
    std::vector<std::string> args;
    const char* out;
    const char* err;
  } cases[] = {
      {playerArgs(iNobody), "",
       "(StartAgent) Could not connect to simulator\n(main) Could not start agent\n"},
      {playerArgs(iNobody, {"-n", "12"}), "",
       "(StartAgent) Shirt number must be between 0 and 11, not 12\n"
       "(main) Could not start agent\n"},
      {playerArgs(iNobody, {"-n", "-1"}), "",
       "(StartAgent) Shirt number must be between 0 and 11, not -1\n"
       "(main) Could not start agent\n"},
      {playerArgs(iNobody, {"-p"}), "Need argument for option: -p\n",
       "(main) Could not start agent\n"},
  };
  for (const Case& c : cases) {
    PlayerProcess player(c.args);
    ASSERT_TRUE(player.waitForExit());
    ASSERT_TRUE(player.exitedNormally());
    EXPECT_EQ(player.exitCode(), 1);
    EXPECT_EQ(player.output(), c.out);
    EXPECT_EQ(player.errors(), c.err);
  }
}

TEST(PlayerProgramTest, ConnectFailureIsLoggedAtLevelOne) {
  PlayerProcess player(playerArgs(TestPeer::unusedPort(), {"-l", "1"}));
  ASSERT_TRUE(player.waitForExit());
  EXPECT_EQ(player.exitCode(), 1);
  const std::string strOut = player.output();
  EXPECT_NE(strOut.find("(Connection::openConnection) Connection refused\n"), std::string::npos)
      << strOut;
  EXPECT_NE(strOut.find("(Agent::singletonOperation free) No singletons present\n"),
            std::string::npos);
}

TEST(PlayerProgramTest, SingletonsAreCreatedAndFreedInOrder) {
  TestPeer peer;
  PlayerProcess player(playerArgs(peer.port(), {"-l", "1"}));
  ASSERT_TRUE(peer.acceptClient());
  peer.closeClient();
  ASSERT_TRUE(player.waitForExit());
  EXPECT_EQ(player.exitCode(), 0);
  EXPECT_EQ(player.output(), "(AgentSettings::singletonOperation create) Created Singleton\n"
                             "(Formations::singletonOperation create) Created Singleton\n"
                             "(RoboCupConnection::singletonOperation create) Created Singleton\n"
                             // the world model brings the agent's body
                             "(AgentObject::singletonOperation create) Created Singleton\n"
                             "(WorldModel::singletonOperation create) Created Singleton\n"
                             // the agent's construction brings the command queue first
                             "(ActHandler::singletonOperation create) Created Singleton\n"
                             "(Agent::singletonOperation create) Created Singleton\n"
                             // loading the robot model brings the node types
                             "(SceneNodeFactory::singletonOperation create) Created Singleton\n"
                             "#-1 out.\n"
                             "(Agent::singletonOperation free) Destroyed Singleton\n"
                             "(ActHandler::singletonOperation free) Destroyed Singleton\n"
                             "(WorldModel::singletonOperation free) Destroyed Singleton\n"
                             "(AgentObject::singletonOperation free) Destroyed Singleton\n"
                             "(RoboCupConnection::singletonOperation free) Destroyed Singleton\n"
                             "(Formations::singletonOperation free) Destroyed Singleton\n"
                             "(AgentSettings::singletonOperation free) Destroyed Singleton\n"
                             "(Logger::singletonOperation free) Destroyed Singleton\n");
}

TEST(PlayerProgramTest, MissingFormationFileStopsStartUp) {
  TestPeer peer;
  PlayerProcess player(playerArgs(peer.port(), {"-f", "/nonexistent/formations.conf"}));
  ASSERT_TRUE(player.waitForExit());
  ASSERT_TRUE(player.exitedNormally());
  EXPECT_EQ(player.exitCode(), 1);
  EXPECT_EQ(player.errors(), "(readValues::readValues) Could not open file "
                             "'/nonexistent/formations.conf'\n(main) Could not start agent\n");
  EXPECT_FALSE(peer.acceptClient(200)) << "formations are read before connecting";
}

TEST(PlayerProgramTest, MissingSettingsFileKeepsDefaultsAndTrainingIsSilent) {
  TestPeer peer;
  PlayerProcess player(playerArgs(peer.port(), {"-a", "/nonexistent/agent.conf", "-l", "6"}));
  ASSERT_TRUE(peer.acceptClient());
  peer.closeClient();
  ASSERT_TRUE(player.waitForExit());
  EXPECT_EQ(player.exitCode(), 0);
  // The built-in default is a training run: no farewell and no closing log line.
  EXPECT_EQ(player.output(), "Agent execution started\n");
  EXPECT_EQ(player.errors(),
            "(AgentSettings::loadFromFile) Counld not load file: /nonexistent/agent.conf\n");
}

} // namespace
