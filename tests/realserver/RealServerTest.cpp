// The player against the real simulation server, with the match recorder as the oracle. The
// server runs in lockstep: as fast as the players answer (sync-fast) for a lone player, and at
// most in real time (sync) wherever robots join one after another, since in sync-fast this
// server may stall for good when a robot joins while others play (about one join in ten).
#include "ChildProcess.h"
#include "MatchRecords.h"
#include "RealServerFixture.h"
#include "SimHarness.h"
#include "TestPeer.h"
#include "TestWaits.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class RealServerTest : public RealServerFixture {
protected:
  // The recorder, its clock started once `iRobots` robots have numbers, with a script.
  void startRecorder(int iRobots, double dDuration, const std::string& strScript = "") {
    recorder = std::make_unique<ChildProcess>(
        RECORDER,
        std::vector<std::string>{"-p", std::to_string(server->monitorPort()), "-o",
                                 scratch.path("truth.jsonl"), "--start-robots",
                                 std::to_string(iRobots), "--duration", std::to_string(dDuration),
                                 "--script", scratch.write("trainer.script", strScript)});
  }
  // A player of the match; its log (level 2) is players[i]->logPath().
  ChildProcess& addPlayer(int iNumber, const std::string& strTeam = "Solvane") {
    players.push_back(std::make_unique<ChildProcess>(
        PLAYER_PROGRAM,
        std::vector<std::string>{"-p", std::to_string(server->agentPort()), "-t", strTeam, "-n",
                                 std::to_string(iNumber), "-sync", "yes", "-l", "2", "-o",
                                 scratch.path("player-" + std::to_string(iNumber) + ".log")}));
    return *players.back();
  }
  std::string logOf(int iNumber) const {
    return scratch.path("player-" + std::to_string(iNumber) + ".log");
  }
  // Waits for the recorder's duration, then stops the server: every player ends with its
  // farewell and exit code 0.
  void finish() {
    ASSERT_TRUE(recorder->waitForExit(90000)) << "the match did not run its duration";
    EXPECT_EQ(recorder->exitCode(), 0) << recorder->errors();
    ASSERT_TRUE(server->stop());
    for (const auto& p : players) {
      ASSERT_TRUE(p->waitForExit(10000)) << "a player outlived the server";
      EXPECT_EQ(p->exitCode(), 0) << p->errors();
    }
    frames = readTruth(scratch.path("truth.jsonl"));
  }

  std::unique_ptr<ChildProcess> recorder;
  std::vector<std::unique_ptr<ChildProcess>> players;
  std::vector<SeenFrame> frames;
};

// Distance on the ground between where a robot stands and where it beamed itself.
double beamError(const SeenPlayer& p, const std::vector<double>& beam) {
  return std::hypot(p.own[0] - beam[0], p.own[1] - beam[1]);
}

TEST_F(RealServerTest, FieldPlayerBeamsToItsFormationPlaceBeforeKickOff) {
  startServer("sync-fast");
  startRecorder(1, 7.0);
  addPlayer(2);
  finish();
  ASSERT_FALSE(frames.empty());
  const std::vector<std::vector<double>> beams = readBeams(logOf(2));
  ASSERT_FALSE(beams.empty()) << "no beam after 4 s";
  // The shipped formation puts number 2 at (-10.0, 2.2) before the kick-off, facing angle 0.
  EXPECT_NEAR(beams.back()[0], -10.0, 1e-9);
  EXPECT_NEAR(beams.back()[1], 2.2, 1e-9);
  EXPECT_NEAR(beams.back()[2], 0.0, 1e-9);
  const SeenPlayer* p = frames.back().player(false, 2);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(frames.back().playMode, "BeforeKickOff");
  EXPECT_LT(beamError(*p, beams.back()), 0.15);
  EXPECT_LT(std::fabs(p->own[2]), 15.0);
  std::printf("beam of player 2: %.3f m and %.1f degrees off\n", beamError(*p, beams.back()),
              p->own[2]);
}

// The goalkeeper beams at once and holds its place; after the trainer's kick-off and play-on
// the field player sweeps its head, and the recorder's neck angles follow what the player's
// own joint sensors report, cycle by cycle.
TEST_F(RealServerTest, GoalkeeperHoldsItsPlaceAndFieldPlayerSweepsItsHeadInPlay) {
  startServer("sync");
  startRecorder(2, 10.0, "5 playmode KickOff_Left\n5.5 playmode PlayOn\n");
  addPlayer(1);
  addPlayer(2);
  finish();
  // The keeper lands where it beamed itself, and then drives its stance joints (arms, hips,
  // knees, ankles); whether it stays on its feet afterwards is the physics' and the gait's
  // business, not the join's.
  const std::vector<std::vector<double>> keeperBeams = readBeams(logOf(1));
  ASSERT_FALSE(keeperBeams.empty());
  double dBest = 1e9;
  for (const SeenFrame& f : frames)
    if (const SeenPlayer* keeper = f.player(false, 1))
      if (f.playMode == "BeforeKickOff" && keeper->torso[2] > 0.3)
        dBest = std::min(dBest, beamError(*keeper, keeperBeams.back()));
  EXPECT_LT(dBest, 0.15) << "never stood at its place";
  const std::string strKeeperLog = ChildProcess::readAll(logOf(1));
  const std::size_t uiBeam = strKeeperLog.find("Agent: \"(beam ");
  ASSERT_NE(uiBeam, std::string::npos);
  for (const char* strEffector : {"(lae1 ", "(rae1 ", "(lle3 ", "(rle3 ", "(lle4 ", "(lle5 "})
    EXPECT_NE(strKeeperLog.find(strEffector, uiBeam), std::string::npos) << strEffector;

  std::vector<LoggedPerception> perceptions = readPerceptions(logOf(2));
  double dLow = 1e9, dHigh = -1e9;
  int iCompared = 0;
  for (const SeenFrame& f : frames) {
    const SeenPlayer* p = f.player(false, 2);
    if (p == nullptr || f.playMode != "PlayOn")
      continue;
    dLow = std::min(dLow, p->hj1);
    dHigh = std::max(dHigh, p->hj1);
    for (const LoggedPerception& seen : perceptions)
      if (seen.playMode == "PlayOn" && std::fabs(seen.gameTime - f.gameTime) < 0.005) {
        EXPECT_NEAR(p->hj1, seen.hj1, 1.0) << "game time " << f.gameTime;
        EXPECT_NEAR(p->hj2, seen.hj2, 1.0) << "game time " << f.gameTime;
        ++iCompared;
      }
  }
  EXPECT_GT(iCompared, 50);
  EXPECT_GT(dHigh - dLow, 90.0) << "the head sweeps from side to side";
}

// In lockstep the server waits for every player's "(syn)": over 30 s of a match of two, each
// player gets every cycle's perception, one 0.02 s after the other.
TEST_F(RealServerTest, LockstepMatchOfTwoPlayersMissesNoCycle) {
  startServer("sync");
  startRecorder(2, 30.0, "3 playmode KickOff_Left\n");
  addPlayer(1);
  addPlayer(2, "Vestby");
  finish();
  EXPECT_GE(frames.size(), 750u);
  for (int iNumber : {1, 2}) {
    const std::vector<LoggedPerception> seen = readPerceptions(logOf(iNumber));
    ASSERT_GT(seen.size(), 1500u) << "player " << iNumber;
    int iGaps = 0;
    for (std::size_t i = 1; i < seen.size(); ++i)
      if (std::fabs(seen[i].time - seen[i - 1].time - 0.02) > 0.005)
        ++iGaps;
    EXPECT_EQ(iGaps, 0) << "player " << iNumber;
    EXPECT_GT(seen.back().gameTime, 26.0) << "player " << iNumber;
  }
}

TEST_F(RealServerTest, PlayerSaysFarewellWhenTheServerStops) {
  startServer("normal");
  ChildProcess p(PLAYER_PROGRAM, {"-p", std::to_string(server->agentPort()), "-n", "3", "-l", "2",
                                  "-o", scratch.path("player.log")});
  ASSERT_TRUE(waitUntil(
      [&] {
        return ChildProcess::readAll(scratch.path("player.log")).find("(unum 3)") !=
               std::string::npos;
      },
      20000))
      << "no number within 20 s";
  ASSERT_TRUE(server->stop());
  ASSERT_TRUE(p.waitForExit(10000));
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_EQ(p.output(), "#3 out.\n");
}

TEST_F(RealServerTest, PlayerWithoutServerEndsWithExitCodeOne) {
  ChildProcess p(PLAYER_PROGRAM, {"-p", std::to_string(TestPeer::unusedPort()), "-n", "3"});
  ASSERT_TRUE(p.waitForExit(10000));
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_NE(p.errors().find("(StartAgent) Could not connect to simulator\n"), std::string::npos);
}

// ---- whole teams, started the way a user starts them

const std::vector<int> DefaultTypes = {0, 0, 1, 1, 2, 2, 3, 3, 4, 0, 1};

class RealTeamTest : public RealServerTest {
protected:
  // Starts a team with the team script, in lockstep, logging every message; true once the
  // script has started all eleven.
  bool startTeam(const std::string& strTeam, const std::string& strTypes = "") {
    std::vector<std::string> env = {std::string("TARNVIK_PLAYER=") + PLAYER_PROGRAM,
                                    "TARNVIK_TEAM_DIR=" + scratch.path("team")};
    if (!strTypes.empty())
      env.push_back("TARNVIK_TEAM_TYPES=" + strTypes);
    ChildProcess script("/bin/bash",
                        {TEAM_SCRIPT, "127.0.0.1", std::to_string(server->agentPort()), strTeam,
                         "-sync", "yes", "-l", "2"},
                        env);
    const bool bDone = script.waitForExit(120000) && script.exitCode() == 0;
    scriptOutput += script.output() + script.errors();
    return bDone;
  }
  std::string teamLog(const std::string& strTeam, int iNumber) const {
    return scratch.path("team/player-" + strTeam + "-" + std::to_string(iNumber) + ".log");
  }
  // Every player of the team stands where it beamed itself, with the type of its number.
  // Every player stood, upright, where it beamed itself and facing the other goal, with the
  // type of its number. Each is taken at its best frame before kick-off: whether a robot
  // stays on its feet afterwards is the physics' and the motions' business, not the join's.
  void expectAtTheirPlaces(const std::string& strTeam, bool bRight) {
    ASSERT_FALSE(frames.empty());
    for (int n = 1; n <= 11; ++n) {
      SCOPED_TRACE(strTeam + " " + std::to_string(n));
      const SeenPlayer* last = frames.back().player(bRight, n);
      ASSERT_NE(last, nullptr) << "not on the field";
      EXPECT_EQ(last->type, DefaultTypes[static_cast<std::size_t>(n - 1)]);
      const std::vector<std::vector<double>> beams = readBeams(teamLog(strTeam, n));
      ASSERT_FALSE(beams.empty());
      const SeenPlayer* best = nullptr;
      for (const SeenFrame& f : frames) {
        const SeenPlayer* p = f.player(bRight, n);
        if (p != nullptr && f.playMode == "BeforeKickOff" && p->torso[2] > 0.3 &&
            (best == nullptr || beamError(*p, beams.back()) < beamError(*best, beams.back())))
          best = p;
      }
      ASSERT_NE(best, nullptr) << "never upright";
      EXPECT_LT(beamError(*best, beams.back()), 0.15);
      EXPECT_LT(std::fabs(best->own[2]), 15.0);
      worstBeam = std::max(worstBeam, beamError(*best, beams.back()));
      upright += last->torso[2] > 0.3 ? 1 : 0;
    }
  }
  // The players end with the server, each with its farewell.
  void expectFarewells(const std::string& strTeam) {
    for (int n = 1; n <= 11; ++n) {
      const std::string strFarewell = n == 1 ? "Goalie out." : "#" + std::to_string(n) + " out.";
      EXPECT_TRUE(waitUntil(
          [&] {
            return ChildProcess::readAll(teamLog(strTeam, n)).find(strFarewell) !=
                   std::string::npos;
          },
          10000))
          << strTeam << " " << n;
    }
  }

  // Players the team script started end with the server; any left are ended by their ids.
  void TearDown() override {
    if (server)
      server->stop();
    for (const char* strTeam : {"Solvane", "Vestby"})
      ChildProcess("/bin/bash", {KILL_SCRIPT, strTeam},
                   {"TARNVIK_TEAM_DIR=" + scratch.path("team")})
          .waitForExit(20000);
  }

  std::string scriptOutput;
  double worstBeam = 0;
  int upright = 0; // at the end
};

TEST_F(RealTeamTest, ElevenOfMixedTypesJoinAndStandAtTheirPlaces) {
  startServer("sync");
  startRecorder(11, 6.0);
  ASSERT_TRUE(startTeam("Solvane")) << scriptOutput;
  EXPECT_NE(scriptOutput.find("robot types by shirt number: 1:0 2:0 3:1 4:1 5:2 6:2 7:3 8:3 "
                              "9:4 10:0 11:1"),
            std::string::npos)
      << scriptOutput;
  finish();
  expectAtTheirPlaces("Solvane", false);
  expectFarewells("Solvane");
  std::printf("eleven players: worst beam error %.3f m, %d upright at the end\n", worstBeam,
              upright);
}

TEST_F(RealTeamTest, TwoTeamsOfElevenStandAtTheirPlacesAndTheServerLivesOn) {
  startServer("sync");
  startRecorder(22, 60.0);
  ASSERT_TRUE(startTeam("Solvane")) << scriptOutput;
  ASSERT_TRUE(startTeam("Vestby")) << scriptOutput;
  ASSERT_TRUE(recorder->waitForExit(150000)) << "the match did not run its duration";
  EXPECT_TRUE(server->running()) << "the server died";
  finish();
  ASSERT_FALSE(frames.empty());
  EXPECT_GE(frames.back().time - frames.front().time, 60.0);
  expectAtTheirPlaces("Solvane", false);
  expectAtTheirPlaces("Vestby", true);
  expectFarewells("Solvane");
  expectFarewells("Vestby");
  std::printf("twenty-two players: worst beam error %.3f m, %d upright at the end\n", worstBeam,
              upright);
}

// A twelfth player, and a team whose eighth robot of one type breaks the server's rules: each
// refused player ends with exit code 1 and says why, and the server plays on.
TEST_F(RealTeamTest, RefusedPlayersEndWithTheirMessageAndTheServerLivesOn) {
  startServer("sync");
  ASSERT_TRUE(startTeam("Solvane")) << scriptOutput;
  ChildProcess twelfth(
      PLAYER_PROGRAM, {"-p", std::to_string(server->agentPort()), "-t", "Solvane", "-sync", "yes"});
  ASSERT_TRUE(twelfth.waitForExit(30000));
  EXPECT_EQ(twelfth.exitCode(), 1);
  EXPECT_NE(twelfth.errors().find("(Agent::join) Team Solvane got no shirt number for any number "
                                  "after 3 tries"),
            std::string::npos)
      << twelfth.errors();
  EXPECT_TRUE(server->running());

  ASSERT_TRUE(startTeam("Vestby", "0 0 0 0 0 0 0 0 1 1 2")) << scriptOutput;
  EXPECT_NE(scriptOutput.find("the server will refuse players of this mix"), std::string::npos);
  EXPECT_TRUE(waitUntil(
      [&] {
        return ChildProcess::readAll(teamLog("Vestby", 8))
                   .find("(Agent::join) Team Vestby got no shirt number for number 8") !=
               std::string::npos;
      },
      30000))
      << ChildProcess::readAll(teamLog("Vestby", 8)).substr(0, 300);
  EXPECT_TRUE(server->running());
  EXPECT_NE(ChildProcess::readAll(teamLog("Vestby", 7)).find("(unum 7)"), std::string::npos)
      << "the seventh of the type plays";
  ASSERT_TRUE(server->stop());
}

// ---- today's perception dialect from the real server

// A robot of the test's own, on a raw connection: it joins and says a word every tenth cycle,
// in lockstep, until the server closes.
class Speaker {
public:
  Speaker(int iPort, const std::string& strTeam, int iNumber, const std::string& strWord)
      : m_Thread([=] { run(iPort, strTeam, iNumber, strWord); }) {}
  ~Speaker() { m_Thread.join(); }

private:
  void run(int iPort, const std::string& strTeam, int iNumber, const std::string& strWord) {
    SimConnection link;
    if (!link.connect(iPort) || !link.send("(scene rsg/agent/nao/nao.rsg)(syn)"))
      return;
    std::string strMsg;
    for (int i = 0; link.receive(strMsg, 10000); ++i) {
      if (i == 0)
        link.send("(init (unum " + std::to_string(iNumber) + ")(teamname " + strTeam + "))");
      link.send(i % 10 == 5 ? "(say " + strWord + ")(syn)" : "(syn)");
    }
  }
  std::thread m_Thread;
};

// Every message of a match on today's server reads without a parse error: scores, field lines,
// other robots' body parts, and what the players of both teams say. The world-model dump is
// printed on every cycle that counts no error; what errors remain come from the three-landmark
// localisation (a view of one half of the field gives it no pose) and from a teammate heard
// where none is seen.
TEST_F(RealServerTest, TodaysMessagesReadWithoutParseErrors) {
  startServer("sync");
  startRecorder(3, 8.0, "4 playmode KickOff_Left\n4.5 playmode PlayOn\n");
  ChildProcess& p = addPlayer(2);
  (void)p;
  players.push_back(std::make_unique<ChildProcess>(
      PLAYER_PROGRAM,
      std::vector<std::string>{"-p", std::to_string(server->agentPort()), "-t", "Solvane", "-n",
                               "3", "-sync", "yes", "-l", "2-4", "-o", scratch.path("dump.log")}));
  {
    Speaker ours(server->agentPort(), "Solvane", 7, "hi");
    Speaker theirs(server->agentPort(), "Vestby", 5, "hello");
    ASSERT_TRUE(recorder->waitForExit(90000));
    ASSERT_TRUE(server->stop());
  }
  for (const auto& player : players)
    ASSERT_TRUE(player->waitForExit(10000));
  std::ifstream in(scratch.path("dump.log"));
  int iCycles = 0, iDumps = 0, iErrorCycles = 0, iHeardOurs = 0, iHeardTheirs = 0;
  bool bError = false, bDump = false;
  const auto endCycle = [&] {
    iDumps += bDump ? 1 : 0;
    iErrorCycles += bError ? 1 : 0;
    EXPECT_NE(bDump, bError) << "cycle " << iCycles;
    bDump = bError = false;
  };
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Simulator: \"", 0) == 0) {
      if (iCycles++ > 0)
        endCycle();
      iHeardOurs += line.find("(hear Solvane ") != std::string::npos ? 1 : 0;
      iHeardTheirs += line.find("(hear Vestby ") != std::string::npos ? 1 : 0;
    }
    bDump = bDump || line.find("(Time ") != std::string::npos;
    bError = bError || line.find("erros occured updating WorldModel") != std::string::npos;
    // No parser complains; errors come from localisation, which says nothing of its own, and
    // from a speaker not seen.
    EXPECT_EQ(line.find("(WorldModel::parse"), std::string::npos) << line;
    EXPECT_EQ(line.find("(WorldModel::updateFromSeeMessage)"), std::string::npos) << line;
  }
  EXPECT_GT(iCycles, 300);
  EXPECT_GT(iHeardOurs, 5);
  EXPECT_GT(iHeardTheirs, 5);
  std::printf("%d cycles: a dump in %d, errors counted in %d\n", iCycles, iDumps, iErrorCycles);
}

} // namespace
