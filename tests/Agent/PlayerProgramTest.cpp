#include "LogCapture.h"
#include "PlayerProcess.h"
#include "ScratchFolder.h"
#include "SimHarness.h"
#include "TarnvikConfig.h"
#include "TestPeer.h"
#include "formations/Formations.h"
#include "soccer/AgentSettings.h"
#include "world/WorldModel.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> playerArgs(int iPort, std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"-h", "127.0.0.1", "-p", std::to_string(iPort)};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

const std::string SCENE = "(scene rsg/agent/nao/nao.rsg)";
const std::string INIT = "(init (unum 0)(teamname Solvane))";

const std::vector<std::string> MESSAGES = {"(time (now 0.02))", "(GS (t 0.00) (pm BeforeKickOff))",
                                           "(hear 0.04 self hello)"};

TEST(PlayerProgramTest, SceneFirstThenTheInitOnceThenOneMessageEachCycle) {
  TestPeer peer;
  ASSERT_TRUE(peer.listening());
  PlayerProcess player(playerArgs(peer.port(), {"-l", "2"}));
  ASSERT_TRUE(peer.acceptClient());
  std::string strReply;
  ASSERT_TRUE(peer.receiveFramed(strReply));
  EXPECT_EQ(strReply, SCENE);
  for (std::size_t i = 0; i < MESSAGES.size(); ++i) {
    ASSERT_TRUE(peer.sendFramed(MESSAGES[i]));
    if (i == 0) {
      ASSERT_TRUE(peer.receiveFramed(strReply));
      EXPECT_EQ(strReply, INIT);
    }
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
  for (std::size_t i = 0; i < MESSAGES.size(); ++i)
    strExpected += "Simulator: \"(" + MESSAGES[i] + ")\"\n" +
                   (i == 0 ? "0.00: Agent: \"" + INIT + "\"\n" : "") + "Agent: \"\"\n";
  strExpected += "#-1 out.\n";
  EXPECT_EQ(player.output(), strExpected);
  EXPECT_EQ(player.errors(), "");
}

// A server that never gives a number: three inits a second apart, then the player ends with
// exit code 1 and says why.
TEST(PlayerProgramTest, NoNumberAfterThreeTriesEndsWithExitCodeOne) {
  TestPeer peer;
  PlayerProcess player(playerArgs(peer.port(), {"-n", "8", "-t", "Reds"}));
  ASSERT_TRUE(peer.acceptClient());
  std::string strReply;
  ASSERT_TRUE(peer.receiveFramed(strReply));
  int iInits = 0;
  for (int i = 1; i <= 200 && !player.waitForExit(0); ++i) {
    char buf[80];
    std::snprintf(buf, sizeof(buf), "(time (now %.2f))(GS (t 0.00) (pm BeforeKickOff))", 0.02 * i);
    if (!peer.sendFramed(buf))
      break;
    while (peer.receiveFramed(strReply, 200) && strReply.rfind("(init", 0) == 0)
      ++iInits;
  }
  ASSERT_TRUE(player.waitForExit());
  EXPECT_EQ(player.exitCode(), 1);
  EXPECT_EQ(iInits, 3);
  EXPECT_EQ(player.errors(), "(Agent::join) Team Reds got no shirt number for number 8 after 3 "
                             "tries: the team may be full, the number taken, or the team may have "
                             "too many robots of this type\n");
}

// Lockstep, asked for on the command line or in the settings: the scene and the init go out on
// their own, the scene marked with a first "(syn)" (a server in sync mode waits for it before it
// sends anything), and each cycle's message ends with "(syn)"; the command line wins over the
// file.
TEST(PlayerProgramTest, SyncModeEndsEveryCycleWithSyn) {
  ScratchFolder scratch;
  const std::string strOn = scratch.write("on.conf", "((training no)(sync_mode yes))");
  const struct {
    std::vector<std::string> extra;
    const char* cycleEnd;
  } cases[] = {{{"-sync", "yes"}, "(syn)"},
               {{"-a", strOn}, "(syn)"},
               {{"-a", strOn, "-sync", "no"}, ""},
               {{}, ""}};
  for (const auto& c : cases) {
    TestPeer peer;
    PlayerProcess player(playerArgs(peer.port(), c.extra));
    ASSERT_TRUE(peer.acceptClient());
    std::string strReply;
    ASSERT_TRUE(peer.receiveFramed(strReply));
    EXPECT_EQ(strReply, SCENE + c.cycleEnd);
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(peer.sendFramed(MESSAGES[i]));
      if (i == 0) {
        ASSERT_TRUE(peer.receiveFramed(strReply));
        EXPECT_EQ(strReply, INIT);
      }
      ASSERT_TRUE(peer.receiveFramed(strReply));
      EXPECT_EQ(strReply, c.cycleEnd) << "cycle " << i;
    }
    peer.closeClient();
    ASSERT_TRUE(player.waitForExit());
    EXPECT_EQ(player.exitCode(), 0);
  }
}

// The robot type from the command line or the settings file names the typed model and the
// type in the scene message; the command line wins. Without a type, the plain model as ever.
TEST(PlayerProgramTest, SceneMessageNamesTheRobotType) {
  ScratchFolder scratch;
  const std::string strTyped = scratch.write("typed.conf", "((training no)(robot_type 4))");
  const std::string strPlain = scratch.write("plain.conf", "((training no)(robot_type -1))");
  const struct {
    std::vector<std::string> extra;
    std::string scene;
  } cases[] = {{{"-robottype", "2"}, "(scene rsg/agent/nao/nao_hetero.rsg 2)"},
               {{"-a", strTyped}, "(scene rsg/agent/nao/nao_hetero.rsg 4)"},
               {{"-a", strTyped, "-r", "0"}, "(scene rsg/agent/nao/nao_hetero.rsg 0)"},
               {{"-a", strPlain}, SCENE},
               {{}, SCENE}};
  for (const auto& c : cases) {
    TestPeer peer;
    PlayerProcess player(playerArgs(peer.port(), c.extra));
    ASSERT_TRUE(peer.acceptClient());
    std::string strReply;
    ASSERT_TRUE(peer.receiveFramed(strReply));
    EXPECT_EQ(strReply, c.scene);
    ASSERT_TRUE(peer.sendFramed(MESSAGES[0]));
    ASSERT_TRUE(peer.receiveFramed(strReply));
    EXPECT_EQ(strReply, INIT);
    peer.closeClient();
    ASSERT_TRUE(player.waitForExit());
    EXPECT_EQ(player.exitCode(), 0);
    EXPECT_EQ(player.errors(), "");
  }
}

// A player of the toed type plays a short lockstep match against the stand-in, which builds the
// same body: every command it sends is known there, and the toes are part of the truth.
TEST(PlayerProgramTest, TypedPlayerPlaysAgainstTheStandIn) {
  ScratchFolder scratch;
  const std::string strTruth = scratch.path("truth.jsonl");
  SimProcess sim;
  ASSERT_TRUE(sim.start({"--sync", "--duration", "2", "--kickoff-at", "0.5", "--truth", strTruth}));
  PlayerProcess player(playerArgs(sim.port(), {"-n", "1", "-robottype", "4"}));
  EXPECT_EQ(sim.waitExit(), 0);
  ASSERT_TRUE(player.waitForExit());
  EXPECT_EQ(player.exitCode(), 0);
  EXPECT_EQ(player.output(), "Goalie out.\n");
  EXPECT_EQ(player.errors(), "");
  EXPECT_EQ(sim.errors().find("ignored"), std::string::npos) << sim.errors();
  const std::string strTruthText = PlayerProcess::readAll(strTruth);
  const std::string strLast = strTruthText.substr(strTruthText.rfind("{\"time\""));
  EXPECT_NE(strLast.find("\"llj7\":"), std::string::npos) << strLast;
  EXPECT_NE(strLast.find("\"unum\":1"), std::string::npos) << strLast;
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
  ScratchFolder scratch;
  const std::string strBadType = scratch.write("type7.conf", "((robot_type 7))");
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
      // refused before any connection is tried
      {playerArgs(iNobody, {"-robottype", "5"}), "",
       "(StartAgent) Robot type must be between 0 and 4, not 5\n"
       "(main) Could not start agent\n"},
      {playerArgs(iNobody, {"-r", "two"}), "",
       "(StartAgent) Robot type must be between 0 and 4, not two\n"
       "(main) Could not start agent\n"},
      {playerArgs(iNobody, {"-a", strBadType}), "",
       "(StartAgent) Robot type must be between 0 and 4, not 7\n"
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
  // Closing with the scene message still unread would reset the connection instead of
  // ending it, and the player would log the reset.
  std::string strScene;
  ASSERT_TRUE(peer.receiveFramed(strScene));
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

namespace {

// Where the world model of a player with this number puts its strategic place after this
// message, in the formations shipped with the player. A field player before kick-off first
// takes the formation of its side: named defensive when it kicks off, offensive otherwise.
Vorn::VecPosition strategicPlace(int iNumber, const std::string& strFirstMessage) {
  LogCapture quiet({});
  AgentSettings::getSingleton()->loadFromFile(DATA_PATH "/agent.conf");
  Formations::getSingleton();
  Formations::initSingleton(DATA_PATH "/formations.conf", FT_INITIAL_OFFENSIVE, iNumber - 1);
  WorldModel* wm = WorldModel::getSingleton();
  wm->updateFromServerMsg("(" + strFirstMessage + ")");
  FormationT formation = FT_ILLEGAL;
  if (iNumber != 1)
    formation = wm->isBeforeKickOffUs() ? FT_INITIAL_DEFENSIVE : FT_INITIAL_OFFENSIVE;
  const Vorn::VecPosition place = wm->getStrategicPosition(-1, formation);
  WorldModel::freeSingleton();
  Formations::freeSingleton();
  AgentSettings::freeSingleton();
  return place;
}

std::string gameState(double t, int iNumber, const char* strMode) {
  char buf[200];
  std::snprintf(buf, sizeof(buf), "(time (now %.2f))(GS (unum %d) (team left) (t %.2f) (pm %s))", t,
                iNumber, t, strMode);
  return buf;
}

// A scripted simulator: each cycle sends one message and collects what the player answers,
// up to and including the cycle's command message.
class ScriptedMatch {
public:
  explicit ScriptedMatch(int iNumber)
      : player(playerArgs(peer.port(), {"-n", std::to_string(iNumber)})) {}
  bool start() {
    std::string strScene;
    return peer.acceptClient() && peer.receiveFramed(strScene) && strScene == SCENE;
  }
  std::vector<std::string> cycle(const std::string& strMsg) {
    std::vector<std::string> replies;
    if (!peer.sendFramed(strMsg))
      return {"<send failed>"};
    std::string strReply;
    while (peer.receiveFramed(strReply)) {
      replies.push_back(strReply);
      if (strReply.rfind("(beam", 0) != 0 && strReply.rfind("(init", 0) != 0)
        break;
    }
    return replies;
  }
  bool finish() {
    peer.closeClient();
    return player.waitForExit() && player.exitedNormally() && player.exitCode() == 0;
  }

  TestPeer peer;
  PlayerProcess player;
};

using Replies = std::vector<std::string>;

std::string beamText(const Vorn::VecPosition& p) {
  char buf[100];
  std::snprintf(buf, sizeof(buf), "(beam %.2f %.2f 0.00)", p.getX(), p.getY());
  return buf;
}

TEST(PlayerProgramTest, GoalkeeperBeamsOnceThenHoldsItsStance) {
  ScriptedMatch match(1);
  ASSERT_TRUE(match.start());
  const std::string strFirst = gameState(0.02, 1, "BeforeKickOff");
  EXPECT_EQ(match.cycle(strFirst), Replies({beamText(strategicPlace(1, strFirst)), ""}));
  // Fresh controllers, every joint at 0: 10 e + 4 sign(e) - e degrees per second.
  EXPECT_EQ(match.cycle(gameState(0.04, 1, "BeforeKickOff")),
            Replies({"(lae1 -14.21)(rae1 -14.21)(lle3 1.64)(rle3 1.64)"
                     "(lle4 -3.21)(rle4 -3.21)(lle5 1.64)(rle5 1.64)"}));
  const Replies next = match.cycle(gameState(0.06, 1, "BeforeKickOff"));
  ASSERT_EQ(next.size(), 1u) << "no second beam";
  EXPECT_EQ(next[0].substr(0, 6), "(lae1 ");
  EXPECT_EQ(match.cycle(gameState(2.1, 1, "BeforeKickOff")), Replies({""}));
  EXPECT_TRUE(match.finish());
  EXPECT_EQ(match.player.output(), "Goalie out.\n");
}

TEST(PlayerProgramTest, FieldPlayerBeamsAfterFourSecondsIsSilentInDeadBallsAndSearchesInPlay) {
  ScriptedMatch match(5);
  ASSERT_TRUE(match.start());
  EXPECT_EQ(match.cycle("(time (now 0.02))(GS (t 0.00) (pm BeforeKickOff))"),
            Replies({"(init (unum 5)(teamname Solvane))", ""}));
  EXPECT_EQ(match.cycle(gameState(3.9, 5, "BeforeKickOff")), Replies({""}));
  const std::string strLater = gameState(4.1, 5, "BeforeKickOff");
  EXPECT_EQ(match.cycle(strLater), Replies({beamText(strategicPlace(5, strLater)), ""}));
  for (const char* strMode :
       {"KickIn_Left", "corner_kick_right", "goal_kick_left", "offside_right", "free_kick_left"}) {
    SCOPED_TRACE(strMode);
    EXPECT_EQ(match.cycle(gameState(5, 5, strMode)), Replies({""}));
  }
  // In play the head sweeps; it reverses three degrees before each stop of its joints.
  const struct {
    const char* strJoints;
    const char* strCommands;
  } sweep[] = {
      {"", "(he1 -3.14)(he2 -3.14)"},
      {"(HJ (n hj1) (ax -60) (rt -40))(HJ (n hj2) (ax -20) (rt -40))", "(he1 -3.14)(he2 -3.14)"},
      {"(HJ (n hj1) (ax -117.5) (rt -40))(HJ (n hj2) (ax -42.5) (rt -40))", "(he1 3.14)(he2 3.14)"},
      {"(HJ (n hj1) (ax 60) (rt 40))(HJ (n hj2) (ax 20) (rt 40))", "(he1 3.14)(he2 3.14)"},
      {"(HJ (n hj1) (ax 117.5) (rt 40))(HJ (n hj2) (ax 42.5) (rt 40))", "(he1 -3.14)(he2 -3.14)"},
  };
  double t = 6;
  for (const auto& step : sweep) {
    SCOPED_TRACE(step.strJoints);
    t += 0.02;
    EXPECT_EQ(match.cycle(gameState(t, 5, "PlayOn") + step.strJoints), Replies({step.strCommands}));
  }
  EXPECT_TRUE(match.finish());
  EXPECT_EQ(match.player.output(), "#5 out.\n");
}

} // namespace
