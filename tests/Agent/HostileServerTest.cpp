// The whole player against servers of ours that send what no simulator should:
// oversize, cut, binary and absurd messages. Whatever comes, the player must
// not crash, hang or grow; it answers every whole message, still answers a
// proper one afterwards, and says its farewell with exit code 0 when the server
// closes.
#include "PlayerProcess.h"
#include "TestPeer.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Replies = std::vector<std::string>;

const std::string SCENE = "(scene rsg/agent/nao/nao.rsg)";
const std::string INIT = "(init (unum 0)(teamname Solvane))";
const std::string UNNUMBERED_FAREWELL = "#-1 out.\n";
const std::string PROPER_LATER = "(time (now 1.00))(GS (t 0.00) (pm BeforeKickOff))";
// How much the resident memory may move while the player handles one hostile
// message: allocator and page noise, far below what keeping a message or a list
// would cost.
constexpr long GrowthSlackKb = 1024;

std::string oversizeReport(std::size_t uiLength) {
  return "(RoboCupConnection::getMessage) Message size more than BIG buffer: " +
         std::to_string(uiLength) + "\n";
}

// The resident memory of a process in kB, or -1 when it cannot be read.
long residentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string strLine;
  while (std::getline(status, strLine))
    if (strLine.rfind("VmRSS:", 0) == 0)
      return std::stol(strLine.substr(6));
  return -1;
}

// Under AddressSanitizer freed memory is held back for a while, which looks
// like growth over thousands of cycles; the runs that measure growth switch
// that off. Other programs ignore it.
std::string allocatorWithoutQuarantine() {
  const char* strOld = std::getenv("ASAN_OPTIONS");
  return std::string("ASAN_OPTIONS=") + (strOld != nullptr ? strOld : "") +
         ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
}

// A folder of its own for the log of one player, removed with its files afterwards.
class LogFolder {
public:
  LogFolder() {
    char dir[] = "/tmp/tarnvik-hostile-XXXXXX";
    if (mkdtemp(dir) != nullptr)
      m_Dir = dir;
  }
  ~LogFolder() {
    unlink(logPath().c_str());
    rmdir(m_Dir.c_str());
  }
  LogFolder(const LogFolder&) = delete;
  LogFolder& operator=(const LogFolder&) = delete;
  std::string logPath() const { return m_Dir + "/player.log"; }

private:
  std::string m_Dir;
};

// Every log level is on, so that the hostile text also goes through the log's formatting.
std::vector<std::string> playerArgs(int iPort, int iNumber, const std::string& strLog) {
  return {"-h",   "127.0.0.1", "-p",  std::to_string(iPort), "-n", std::to_string(iNumber), "-l",
          "1-10", "-o",        strLog};
}

// A server of ours with the player as its one client.
class HostileServer {
public:
  explicit HostileServer(int iNumber = 0, const std::vector<std::string>& env = {})
      : player(playerArgs(peer.port(), iNumber, logs.logPath()), env) {}

  // Accepts the player and reads its scene message.
  bool start() {
    std::string strScene;
    return peer.acceptClient() && peer.receiveFramed(strScene) && strScene == SCENE;
  }

  // Sends bytes as they are and collects the answers of one cycle, up to and
  // including its command message.
  Replies cycleRaw(const std::string& strBytes) {
    if (!peer.sendRaw(strBytes))
      return {"<send failed>"};
    Replies replies;
    std::string strReply;
    while (peer.receiveFramed(strReply)) {
      replies.push_back(strReply);
      if (strReply.rfind("(beam", 0) != 0 && strReply.rfind("(init", 0) != 0)
        break;
    }
    return replies;
  }
  Replies cycle(const std::string& strBody) { return cycleRaw(TestPeer::frame(strBody)); }

  // The unnumbered player's answers to a proper message before kick-off: the init on the
  // first cycle, then only the cycle's empty command message until a second has passed.
  bool joins() { return cycle(PROPER_LATER) == Replies{INIT, ""}; }
  bool answersProperly() { return cycle(PROPER_LATER) == Replies{""}; }

  // Closes the connection; the player must end by itself with exit code 0.
  bool closeAndEnd() {
    peer.closeClient();
    return player.waitForExit() && player.exitedNormally() && player.exitCode() == 0;
  }

  long residentKb() const { return ::residentKb(player.pid()); }

  TestPeer peer;
  LogFolder logs;
  PlayerProcess player;
};

// ---- whole messages the player cannot use: it answers each and carries on

// A well-formed message of exactly uiLength bytes: a time node and a heard
// message padded with letters.
std::string paddedMessage(std::size_t uiLength) {
  std::string strMsg = "(time (now 0.50))(hear 0.50 self )";
  strMsg.insert(strMsg.size() - 1, uiLength - strMsg.size(), 'x');
  return strMsg;
}

// Bytes of every value, zero among them, the same in every run.
std::string binaryBody(std::size_t uiLength, unsigned uiSeed) {
  std::mt19937 random(uiSeed);
  std::string strBody;
  for (std::size_t i = 0; i < uiLength; ++i)
    strBody.push_back(static_cast<char>(random() & 0xff));
  return strBody;
}

std::string repeated(const std::string& str, std::size_t uiCount) {
  std::string strOut;
  for (std::size_t i = 0; i < uiCount; ++i)
    strOut += str;
  return strOut;
}

std::string nested(std::size_t uiDepth, const std::string& strInside = "") {
  return std::string(uiDepth, '(') + strInside + std::string(uiDepth, ')');
}

std::string allByteValues() {
  std::string str;
  for (int i = 0; i < 256; ++i)
    str.push_back(static_cast<char>(i));
  return str;
}

// Players with numbers in and out of range, of two teams and no team at all.
std::string crowdedVision(int iPlayers) {
  std::string strSee = "(See";
  for (int i = 0; i < iPlayers; ++i) {
    char buf[64];
    const char* strTeam = i % 10 == 0 ? "Solvane" : (i % 2 == 1 ? "B" : "");
    std::snprintf(buf, sizeof(buf), "(P (team %s) (id %d) (pol 3 %d 0))", strTeam, i % 13, i % 10);
    strSee += buf;
  }
  return strSee + ")";
}

struct UnusableMessage {
  const char* strName;
  std::string strBody;
  bool bOversize; // dropped by the connection with its report rather than parsed
};

std::vector<UnusableMessage> unusableMessages() {
  return {
      {"largest accepted body", paddedMessage(16381), false},
      {"one byte short of it", paddedMessage(16380), false},
      {"one byte over the buffer", paddedMessage(16382), true},
      {"two bytes over", paddedMessage(16383), true},
      {"the buffer's size", paddedMessage(16384), true},
      {"one past the buffer's size", paddedMessage(16385), true},
      {"64 KiB", paddedMessage(65536), true},
      {"20 MB", paddedMessage(20 * 1000 * 1000), true},
      {"binary body", binaryBody(16381, 1), false},
      {"binary body in parentheses", "(" + binaryBody(4000, 2) + ")", false},
      {"every byte value in a node", "(See (B " + allByteValues() + "))", false},
      {"zero bytes only", std::string(100, '\0'), false},
      {"closing parentheses", std::string(16381, ')'), false},
      {"opening parentheses", std::string(16381, '('), false},
      {"unbalanced nodes", "(time (now 1)(GS (t 1) (pm PlayOn)(See (B (pol 1 2", false},
      {"10 000 nodes", repeated("()", 10000), true},
      {"as many nodes as fit", repeated("(t)", 5460), false},
      {"as many joint nodes as fit", repeated("(HJ (n hj1) (ax 1))", 862), false},
      {"lists 100 000 deep", nested(100000), true},
      {"lists as deep as fit", nested(8190), false},
      {"deep lists in vision", "(See " + nested(4000, "B (pol 1 2 3)") + ")", false},
      {"deep lists in a player", "(See (P (team A) (id 2) " + nested(4000, "pol 1 1 1") + "))",
       false},
      {"deep lists in a sensor", "(GYR (n torso) (rt " + nested(4000) + " 1 2))", false},
      {"500 players in view", crowdedVision(500), false},
      {"heads without bodies", "(t)(G)(GS)(GY)(A)(F)(H)(U)(h)(S)(See (B)(F1L)(P)(G1R))", false},
      {"words instead of numbers", "(time (now now))(GS (t t) (pm pm) (unum unum))", false},
  };
}

// Test reports name the case rather than dumping its bytes.
void PrintTo(const UnusableMessage& c, std::ostream* os) { *os << c.strName; }

class HostileMessageTest : public ::testing::TestWithParam<UnusableMessage> {};

TEST_P(HostileMessageTest, AnsweredLikeAnyMessageAndTheNextOneProperly) {
  const UnusableMessage& c = GetParam();
  HostileServer server;
  ASSERT_TRUE(server.start());
  ASSERT_TRUE(server.joins());
  const long lBefore = server.residentKb();
  EXPECT_EQ(server.cycle(c.strBody), Replies({""}));
  EXPECT_TRUE(server.answersProperly());
  const long lAfter = server.residentKb();
  EXPECT_LT(lAfter - lBefore, GrowthSlackKb) << lBefore << " kB before, " << lAfter << " after";
  ASSERT_TRUE(server.closeAndEnd());
  EXPECT_EQ(server.player.output(), UNNUMBERED_FAREWELL);
  EXPECT_EQ(server.player.errors(), c.bOversize ? oversizeReport(c.strBody.size()) : "");
}

INSTANTIATE_TEST_SUITE_P(Messages, HostileMessageTest, ::testing::ValuesIn(unusableMessages()),
                         [](const ::testing::TestParamInfo<UnusableMessage>& info) {
                           std::string strName = info.param.strName;
                           for (char& ch : strName)
                             if (!std::isalnum(static_cast<unsigned char>(ch)))
                               ch = '_';
                           return strName;
                         });

// ---- absurd numbers in every numeric field of every node the player reads

// Every joint perceptor of the robot, each reporting angle and rate x.
std::string allJoints(const std::string& x) {
  std::string str;
  for (const char* strJoint :
       {"hj1",  "hj2",  "raj1", "raj2", "raj3", "raj4", "laj1", "laj2", "laj3", "laj4", "rlj1",
        "rlj2", "rlj3", "rlj4", "rlj5", "rlj6", "llj1", "llj2", "llj3", "llj4", "llj5", "llj6"})
    str += "(HJ (n " + std::string(strJoint) + ") (ax " + x + ") (rt " + x + "))";
  return str;
}

std::string polar(const std::string& x) { return "(pol " + x + " " + x + " " + x + ")"; }

// A full perception message in which every number is x.
std::string everyNumberIs(const std::string& x, const char* strPlayMode) {
  const std::string v3 = x + " " + x + " " + x;
  std::string str = "(time (now " + x + ") (step " + x + "))(GS (t " + x + ") (pm " + strPlayMode +
                    ") (unum " + x + ") (team left))(GYR (n torso) (rt " + v3 +
                    "))(ACC (n torso) (a " + v3 + "))";
  for (const char* strFoot : {"lf", "rf"})
    str += "(FRP (n " + std::string(strFoot) + ") (c " + v3 + ") (f " + v3 + "))";
  str += allJoints(x) + "(UJ (n laj1_2) (ax1 " + x + ") (ax2 " + x + ") (rt1 " + x + ") (rt2 " + x +
         "))(hear " + x + " " + x + " hello)(See (B " + polar(x) + ")";
  for (const char* strFlag : {"F1L", "F2L", "F1R", "F2R", "G1L", "G2L", "G1R", "G2R"})
    str += "(" + std::string(strFlag) + " " + polar(x) + ")";
  for (const char* strTeam : {"Solvane", "Rival"})
    str += "(P (team " + std::string(strTeam) + ") (id " + x + ") " + polar(x) + " (head " +
           polar(x) + ") (rlowerarm " + polar(x) + ") (llowerarm " + polar(x) + ") (rfoot " +
           polar(x) + ") (lfoot " + polar(x) + "))";
  return str + ")";
}

// A proper cycle in play: time, game state, joints at rest and a full view.
std::string properCycle(double t, int iNumber, const char* strPlayMode) {
  char buf[200];
  std::snprintf(buf, sizeof(buf), "(time (now %.2f))(GS (unum %d) (team left) (t %.2f) (pm %s))", t,
                iNumber, t, strPlayMode);
  return buf + allJoints("0") +
         "(See (B (pol 2 10 -5))(F1L (pol 8 40 -3))(F2L (pol 8 -40 -3))(G1L "
         "(pol 5 10 -4)))";
}

// One command message: joint speeds or a say, each a word and finite numbers.
bool isProperCommandMessage(const std::string& strMsg) {
  static const std::regex command(R"((\([a-z]+[0-9]* -?[0-9]+\.[0-9]+\)|\(say [^()]*\))*)");
  return std::regex_match(strMsg, command);
}

struct AbsurdNumber {
  const char* strName;
  const char* strText;
};

void PrintTo(const AbsurdNumber& c, std::ostream* os) { *os << c.strText; }

class AbsurdNumberTest : public ::testing::TestWithParam<AbsurdNumber> {};

TEST_P(AbsurdNumberTest, FieldPlayerAndGoalkeeperCarryOnWithProperCommands) {
  const std::string x = GetParam().strText;
  for (int iNumber : {5, 1}) {
    SCOPED_TRACE(iNumber);
    HostileServer server(iNumber);
    ASSERT_TRUE(server.start());
    server.cycle(properCycle(0.02, iNumber, "BeforeKickOff"));
    // Before kick-off, in play and with a close ball the player's decisions
    // differ.
    for (const char* strPlayMode : {"BeforeKickOff", "PlayOn", "BeforeKickOff"}) {
      const Replies replies = server.cycle(everyNumberIs(x, strPlayMode));
      ASSERT_FALSE(replies.empty()) << strPlayMode;
      EXPECT_NE(replies.back(), "<send failed>");
      // Whatever the player makes of such numbers, none that is not one reaches the server.
      for (const std::string& strReply : replies) {
        EXPECT_EQ(strReply.find("nan"), std::string::npos) << strPlayMode << strReply;
        EXPECT_EQ(strReply.find("inf"), std::string::npos) << strPlayMode << strReply;
      }
    }
    for (double t : {20.0, 20.02, 20.04}) {
      const Replies replies = server.cycle(properCycle(t, iNumber, "PlayOn"));
      ASSERT_EQ(replies.size(), 1u) << t;
      EXPECT_TRUE(isProperCommandMessage(replies[0])) << replies[0];
    }
    ASSERT_TRUE(server.closeAndEnd());
    const std::string strOut = server.player.output();
    const std::string strFarewell = iNumber == 1 ? "Goalie out.\n" : "#5 out.\n";
    EXPECT_EQ(strOut.substr(strOut.size() - std::min(strOut.size(), strFarewell.size())),
              strFarewell)
        << strOut;
    EXPECT_EQ(server.player.errors(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, AbsurdNumberTest,
    ::testing::Values(AbsurdNumber{"Huge", "1e308"}, AbsurdNumber{"HugeNegative", "-1e308"},
                      AbsurdNumber{"Tiny", "1e-308"}, AbsurdNumber{"NotANumber", "nan"},
                      AbsurdNumber{"NegativeNotANumber", "-nan"}, AbsurdNumber{"Infinite", "inf"},
                      AbsurdNumber{"NegativeInfinite", "-inf"},
                      AbsurdNumber{"TwentyDigits", "99999999999999999999"},
                      AbsurdNumber{"TwentyDigitsNegative", "-99999999999999999999"},
                      AbsurdNumber{"OverflowingExponent", "1e+400"},
                      AbsurdNumber{"UnderflowingExponent", "1e-400"}),
    [](const ::testing::TestParamInfo<AbsurdNumber>& info) {
      return std::string(info.param.strName);
    });

// ---- shirt numbers no team has, and perceptors the robot does not have

class ShirtNumberTest : public ::testing::TestWithParam<const char*> {};

// A number outside 1 ... 11 is taken neither as the player's own nor as a seen player's.
TEST_P(ShirtNumberTest, NeitherGivenToThePlayerNorTakenFromIt) {
  const std::string n = GetParam();
  const std::string strMsg = "(time (now 0.02))(GS (unum " + n +
                             ") (team left) (t 0.00) (pm BeforeKickOff))"
                             "(See (P (team Solvane) (id " +
                             n + ") (pol 1 2 3))(P (team Rival) (id " + n + ") (pol 1 2 3)))";
  HostileServer server;
  ASSERT_TRUE(server.start());
  EXPECT_EQ(server.cycle(strMsg), Replies({INIT, ""})) << "still without a number";
  server.cycle("(GS (unum 5) (team left) (t 0.00) (pm BeforeKickOff))");
  EXPECT_EQ(server.cycle(strMsg), Replies({""})) << "keeps its number";
  ASSERT_TRUE(server.closeAndEnd());
  EXPECT_EQ(server.player.output(), "#5 out.\n");
}

INSTANTIATE_TEST_SUITE_P(Numbers, ShirtNumberTest,
                         ::testing::Values("0", "12", "-1", "2147483647", "-2147483648",
                                           "2147483648", "99999999999999999999"));

TEST(HostileServerTest, PerceptorsTheRobotDoesNotHaveAreAnsweredAndIgnored) {
  const char* const messages[] = {
      "(HJ (n zz9) (ax 1) (rt 2))",
      "(HJ (n he1) (ax 1))", // an effector's name
      "(HJ (n) (ax 1))",
      "(UJ (n laj1_2) (ax1 1) (ax2 2) (rt1 3) (rt2 4))",
      "(GYR (n head) (rt 1 2 3))",
      "(ACC (n left) (a 1 2 3))",
      "(FRP (n lf2) (c 1 2 3) (f 1 2 3))",
      "(TCH (n bumper) (val 1))(GPS (n torso) (pos 1 2 3))(IMU (n imu) (q 1 0 0 0))",
      "(See (F3L (pol 1 2 3))(X1L (pol 1 2 3))(G3R (pol 1 1 1))(L (pol 1 2 3) (pol 4 5 6)))",
      "(See (P (team Rival) (id 2) (pol 1 2 3) (tail (pol 1 1 1)) (wing (pol 2 2 2))))",
  };
  HostileServer server;
  ASSERT_TRUE(server.start());
  ASSERT_TRUE(server.joins());
  for (const char* strMsg : messages) {
    SCOPED_TRACE(strMsg);
    EXPECT_EQ(server.cycle(strMsg), Replies({""}));
  }
  EXPECT_TRUE(server.answersProperly());
  ASSERT_TRUE(server.closeAndEnd());
  EXPECT_EQ(server.player.output(), UNNUMBERED_FAREWELL);
  EXPECT_EQ(server.player.errors(), "");
}

// ---- servers that close in the middle of things: the player ends with its farewell

// CPU time a process has used, in clock ticks, or -1.
long cpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string strStat;
  std::getline(stat, strStat);
  if (strStat.rfind(')') == std::string::npos)
    return -1;
  std::istringstream fields(strStat.substr(strStat.rfind(')') + 2));
  std::string strField;
  long lUser = -1, lSystem = -1;
  for (int i = 3; i <= 15 && fields >> strField; ++i) {
    if (i == 14)
      lUser = std::stol(strField);
    else if (i == 15)
      lSystem = std::stol(strField);
  }
  return lUser < 0 || lSystem < 0 ? -1 : lUser + lSystem;
}

std::string lengthPrefix(uint32_t uiLength) {
  std::string str;
  for (int iShift = 24; iShift >= 0; iShift -= 8)
    str.push_back(static_cast<char>((uiLength >> iShift) & 0xff));
  return str;
}

struct Closing {
  const char* strName;
  std::function<void(HostileServer&)> beforeClose;
  const char* strErrors;
};

const std::string PROPER = "(time (now 0.02))(GS (t 0.00) (pm BeforeKickOff))";

TEST(HostileServerTest, ServerClosingAtAnyPointEndsThePlayerWithItsFarewell) {
  const Closing cases[] = {
      {"before the scene is read", [](HostileServer& s) { EXPECT_TRUE(s.peer.acceptClient()); },
       ""},
      {"before the init is answered", [](HostileServer& s) { EXPECT_TRUE(s.start()); }, ""},
      {"inside the length prefix",
       [](HostileServer& s) {
         EXPECT_TRUE(s.start());
         EXPECT_TRUE(s.peer.sendRaw(TestPeer::frame(PROPER).substr(0, 2)));
       },
       ""},
      {"inside the body",
       [](HostileServer& s) {
         EXPECT_TRUE(s.start());
         EXPECT_TRUE(s.peer.sendRaw(TestPeer::frame(PROPER).substr(0, 20)));
       },
       ""},
      {"after a whole message, inside the next",
       [](HostileServer& s) {
         EXPECT_TRUE(s.start());
         EXPECT_EQ(s.cycle(PROPER), Replies({INIT, ""}));
         EXPECT_TRUE(s.peer.sendRaw(TestPeer::frame(PROPER + PROPER).substr(0, 40)));
       },
       ""},
      {"while an oversize body is dropped",
       [](HostileServer& s) {
         EXPECT_TRUE(s.start());
         EXPECT_TRUE(s.peer.sendRaw(lengthPrefix(20000000) + std::string(1000000, 'x')));
       },
       "(RoboCupConnection::getMessage) Message size more than BIG buffer: 20000000\n"},
      {"after the largest length there is",
       [](HostileServer& s) {
         EXPECT_TRUE(s.start());
         EXPECT_TRUE(s.peer.sendRaw(lengthPrefix(0xffffffff) + binaryBody(100000, 3)));
       },
       "(RoboCupConnection::getMessage) Message size more than BIG buffer: 4294967295\n"},
      {"after text without framing",
       [](HostileServer& s) {
         EXPECT_TRUE(s.start());
         EXPECT_TRUE(s.peer.sendRaw("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
       },
       // "GET " read as a length
       "(RoboCupConnection::getMessage) Message size more than BIG buffer: 1195725856\n"},
      {"after a long silence",
       [](HostileServer& s) {
         EXPECT_TRUE(s.start());
         const long lTicks = cpuTicks(s.player.pid());
         EXPECT_FALSE(s.player.waitForExit(1500)) << "the player waits for the server";
         EXPECT_LT(cpuTicks(s.player.pid()) - lTicks, 50) << "and waits without working";
         std::string strAny;
         EXPECT_FALSE(s.peer.receiveFramed(strAny, 0)) << "nothing is sent unasked: " << strAny;
       },
       ""},
  };
  for (const Closing& c : cases) {
    SCOPED_TRACE(c.strName);
    HostileServer server;
    c.beforeClose(server);
    ASSERT_TRUE(server.closeAndEnd());
    EXPECT_EQ(server.player.output(), UNNUMBERED_FAREWELL);
    EXPECT_EQ(server.player.errors(), c.strErrors);
  }
}

// ---- a minute of play with nothing in it: every cycle answered, no growth

struct LongRun {
  const char* strName;
  std::function<std::string(int)> message; // the message of cycle i
};

void PrintTo(const LongRun& c, std::ostream* os) { *os << c.strName; }

class LongRunTest : public ::testing::TestWithParam<LongRun> {};

TEST_P(LongRunTest, EveryCycleAnsweredWithoutGrowth) {
  constexpr int Cycles = 3000, Measured = 500;
  HostileServer server(5, {allocatorWithoutQuarantine()});
  ASSERT_TRUE(server.start());
  server.cycle("(time (now 0.00))(GS (unum 5) (team left) (t 0.00) (pm PlayOn))");
  long lEarly = -1;
  for (int i = 1; i <= Cycles; ++i) {
    const Replies replies = server.cycle(GetParam().message(i));
    ASSERT_EQ(replies.size(), 1u) << "cycle " << i;
    ASSERT_TRUE(isProperCommandMessage(replies[0])) << "cycle " << i << ": " << replies[0];
    if (i == Measured)
      lEarly = server.residentKb();
  }
  const long lLate = server.residentKb();
  ASSERT_GT(lEarly, 0);
  EXPECT_LT(lLate - lEarly, 256) << lEarly << " kB at cycle " << Measured << ", " << lLate
                                 << " kB at cycle " << Cycles;
  ASSERT_TRUE(server.closeAndEnd());
  EXPECT_EQ(server.player.output(), "#5 out.\n");
  EXPECT_EQ(server.player.errors(), "");
}

std::string timeOnly(int i) {
  char buf[64];
  std::snprintf(buf, sizeof(buf), "(time (now %.2f))", 0.02 * i);
  return buf;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LongRunTest,
    ::testing::Values(LongRun{"EmptyMessages", [](int) { return std::string(); }},
                      LongRun{"TimeStepsOnly", timeOnly}),
    [](const ::testing::TestParamInfo<LongRun>& info) { return std::string(info.param.strName); });

} // namespace
