/*
 * Runs the recorder program from outside, once replaying a stored monitor stream and once
 * following a TestPeer that plays the server. The checks look at its JSON lines, its exit codes
 * and the commands it sends back. The conversion of script events into trainer commands is tested
 * directly, without the program. Frame counts and times rest on the stored stream, which has 77
 * messages 0.04 s apart, so another stream would need new numbers.
 */
#include "CommandRun.h"
#include "ScriptReader.h"
#include "TestPeer.h"
#include "TrainerCommands.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs the recorder with the arguments.
CommandRun record(const std::string& strArgs) {
  return CommandRun::of(std::string(RECORDER) + " " + strArgs);
}

std::vector<std::string> lines(const std::string& strText) {
  std::vector<std::string> out;
  size_t start = 0;
  // Text after the last newline is dropped, so an unfinished line is not counted.
  for (size_t end; (end = strText.find('\n', start)) != std::string::npos; start = end + 1)
    out.push_back(strText.substr(start, end - start));
  return out;
}

const std::string Stream = TOOLS_TEST_DIR "/recorder/monitor-stream.txt";

TEST(RecorderProgramTest, ReplayWritesOneTruthLinePerFrame) {
  const CommandRun run = record("--replay " + Stream);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<std::string> out = lines(run.output);
  ASSERT_EQ(out.size(), 77u);
  // rfind with position 0 can match just at the start, which makes it a test for a prefix.
  EXPECT_EQ(out[0].rfind("{\"time\":0.0000,\"gametime\":0.0000,\"playmode\":\"BeforeKickOff\","
                         "\"ball\":[0.0000,0.0000,",
                         0),
            0u)
      << out[0];
  EXPECT_EQ(out[1].rfind("{\"time\":0.0400,", 0), 0u) << "a frame every second cycle";
  EXPECT_NE(out.back().find("\"players\":[{\"team\":\"Alpha\",\"side\":\"left\",\"unum\":1,"
                            "\"torso\":[-8.39"),
            std::string::npos)
      << out.back();
  EXPECT_NE(out.back().find("\"playmode\":\"Goal_Left\""), std::string::npos);
  // The expected ending has 14 characters, which is where the number comes from.
  EXPECT_EQ(out.back().substr(out.back().size() - 14), "\"score\":[1,0]}");
}

// The clock of the script and of the duration starts with the frame that shows two numbered
// robots (the 12th of the stream).
TEST(RecorderProgramTest, DurationCountsFromTheFrameWithEnoughRobots) {
  const CommandRun run = record("--replay " + Stream + " --start-robots 2 --duration 1");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<std::string> out = lines(run.output);
  // Twelve frames up to and including the one that starts the clock, then 1 s / 0.04 s = 25 more.
  // Without --start-robots the clock starts at the first frame, which gives 1 + 25 = 26.
  ASSERT_EQ(out.size(), 12u + 25u);
  EXPECT_EQ(lines(record("--replay " + Stream + " --duration 1").output).size(), 26u);
}

TEST(RecorderProgramTest, RefusesWhatItCannotDo) {
  char dir[] = "/tmp/tarnvik-recorder-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string strScript = std::string(dir) + "/tip.script";
  // The unnamed stream is closed at the end of the statement, so the script is on disk before the
  // recorder reads it.
  std::ofstream(strScript) << "1 tip left 2 back\n";
  // Wrong usage ends with 2; a well-formed call that cannot be carried out ends with 1.
  const struct {
    std::string args;
    int exitCode;
    const char* says;
  } cases[] = {
      {"--colour red", 2, "tarnvik_recorder: unknown option --colour\nusage: tarnvik_recorder"},
      {"--port 70000", 2, "tarnvik_recorder: bad value '70000' for --port"},
      {"--duration", 2, "tarnvik_recorder: option --duration needs a value"},
      {"--replay /nonexistent/stream.txt", 1, "tarnvik_recorder: cannot read /nonexistent"},
      {"--script " + strScript, 1, "the server has no trainer command to tip a robot over"},
      {"--port " + std::to_string(TestPeer::unusedPort()) + " --connect-wait 0", 1,
       "tarnvik_recorder: cannot connect to 127.0.0.1:"},
  };
  for (const auto& c : cases) {
    const CommandRun run = record(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << ": " << run.output;
  }
  // rmdir removes just an empty folder, so the script has to go first.
  unlink(strScript.c_str());
  rmdir(dir);
}

TEST(RecorderProgramTest, TrainerCommandsOfScriptEvents) {
  // A ball without a height gets 0.042, and roll takes x, y and the two velocities. For the right
  // team, move negates the position and turns the heading: 30 - 180 = -150.
  const struct {
    const char* event;
    const char* command;
  } cases[] = {
      {"1 playmode KickOff_Left", "(kickOff Left)"},
      {"1 playmode KickOff_Right", "(kickOff Right)"},
      {"1 playmode PlayOn", "(playMode PlayOn)"},
      {"1 ball 1 -2", "(ball (pos 1.0000 -2.0000 0.0420) (vel 0.0000 0.0000 0.0000))"},
      {"1 ball 1 -2 0.5", "(ball (pos 1.0000 -2.0000 0.5000) (vel 0.0000 0.0000 0.0000))"},
      {"1 roll 1 2 -3 4", "(ball (pos 1.0000 2.0000 0.0420) (vel -3.0000 4.0000 0.0000))"},
      {"1 move left 3 -5 1 30",
       "(agent (unum 3) (team Left) (move -5.0000 1.0000 0.3800 30.0000))"},
      // The right team's own view is the field turned half round.
      {"1 move right 9 -5 1 30",
       "(agent (unum 9) (team Right) (move 5.0000 -1.0000 0.3800 -150.0000))"},
  };
  for (const auto& c : cases) {
    ScriptEvent event;
    // The same two steps as for a script file: a line becomes an event, and the event becomes the
    // text of a command.
    ASSERT_TRUE(ScriptReader::readLine(c.event, event)) << c.event;
    std::string strCommand, strError;
    ASSERT_TRUE(TrainerCommands::text(event, strCommand, strError)) << c.event;
    EXPECT_EQ(strCommand, c.command);
  }
}

// A live peer on the monitor port: the recorder follows it, sends the script's commands when
// their time comes, and ends when the peer closes.
TEST(RecorderProgramTest, FollowsALiveStreamAndSendsTheScriptOnTime) {
  std::ifstream in(Stream);
  std::vector<std::string> messages;
  for (std::string strLine; std::getline(in, strLine);)
    messages.push_back(strLine);
  char dir[] = "/tmp/tarnvik-recorder-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string strScript = std::string(dir) + "/go.script";
  const std::string strOut = std::string(dir) + "/truth.jsonl";
  // Both events are due at the same time, which also checks that they are sent in the order of the
  // script.
  std::ofstream(strScript) << "0.2 playmode KickOff_Left\n0.2 ball 1 1\n";
  // The peer listens before the recorder is started, so the connection cannot come too early.
  TestPeer peer;
  ASSERT_TRUE(peer.listening());
  FILE* pipe = popen((std::string(RECORDER) + " -p " + std::to_string(peer.port()) + " -o " +
                      strOut + " --script " + strScript + " --start-robots 2 2>&1")
                         .c_str(),
                     "r");
  ASSERT_NE(pipe, nullptr);
  ASSERT_TRUE(peer.acceptClient());
  std::vector<std::string> received;
  for (size_t i = 0; i < messages.size(); ++i) {
    ASSERT_TRUE(peer.sendFramed(messages[i]));
    std::string strCommand;
    // Collects commands until none arrives for 20 ms, and puts the frame's index in front of each.
    // The next frame is held back meanwhile, so a command is tied to the frame that caused it.
    while (peer.receiveFramed(strCommand, 20))
      received.push_back(std::to_string(i) + " " + strCommand);
  }
  // The recorder runs until its peer closes, and pclose waits for it to end; the other order would
  // block.
  peer.closeClient();
  EXPECT_EQ(pclose(pipe), 0);
  // Two robots from the 12th frame (index 11) on: 0.2 s later is the 17th.
  EXPECT_EQ(received, (std::vector<std::string>{
                          "16 (kickOff Left)",
                          "16 (ball (pos 1.0000 1.0000 0.0420) (vel 0.0000 0.0000 0.0000))"}));
  std::ifstream truth(strOut);
  int iLines = 0;
  for (std::string strLine; std::getline(truth, strLine);)
    ++iLines;
  // Frames before the robots appear are written too; --start-robots holds back the clock, not the
  // output.
  EXPECT_EQ(iLines, 77);
  unlink(strScript.c_str());
  unlink(strOut.c_str());
  rmdir(dir);
}

} // namespace
