// The motions against the simulation stand-in, in lockstep: every perception goes into the
// world model, the skill queues its commands, and the cycle's message is the answer. The
// stand-in turns the joints by the commanded speeds, so the joints must follow each phase
// towards its targets and end near the motion's last ones; and as it holds a speed until the
// next command, as the server does, the joints must stay where a completed motion left them.
#include "ScratchFolder.h"
#include "SimHarness.h"
#include "TarnvikConfig.h"
#include "motions/MotionTables.h"
#include "skills/MotionFixture.h"
#include "soccer/AgentSettings.h"
#include "walking/WalkEngine.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using Vorn::Quaternion;
using Vorn::VecPosition;

namespace {

const double CycleTime = 0.02;
// A motion's length in cycle times: the times differ in their last bits, so a bound may fall
// to the next cycle.
const double EndTolerance = 1.5 * CycleTime;
// The stand-in writes angles with two decimals; orientations agree to a few of them.
const double AxisTolerance = 0.005;

// The angles of one cycle's perception, by mover.
struct Sample {
  double t;
  std::vector<double> angles;
};

class MotionSimTest : public MotionTest {
protected:
  void TearDown() override {
    us.close();
    if (bStarted) {
      EXPECT_EQ(sim.stop(), 0) << sim.errors();
    }
    MotionTest::TearDown();
  }

  // The stand-in with the events of the script, by default with all-round vision in every
  // cycle, and our player joined as number 5 of the left team.
  bool start(const std::string& strScript, const std::vector<std::string>& vision = {
                                               "--vision-interval", "1", "--view-cone", "0"}) {
    strTruth = scratch.path("truth.jsonl");
    std::vector<std::string> args = {
        "--sync",  "--kickoff-at", "1000", "--script", scratch.write("script.txt", strScript),
        "--truth", strTruth};
    args.insert(args.end(), vision.begin(), vision.end());
    bStarted = sim.start(args);
    if (!bStarted) {
      ADD_FAILURE() << sim.errors();
      return false;
    }
    WorldModel::initWorldModel("Solvane", 5);
    if (!us.connect(sim.port()) || !us.handshake("Solvane", 5))
      return false;
    std::string strBody;
    for (int i = 0; i < 20; ++i) {
      if ((i > 0 && !us.send("")) || !us.receive(strBody))
        return false;
      update(strBody);
      if (strBody.find("(unum 5)") != std::string::npos)
        return true;
    }
    return false;
  }

  // Answers the last perception with the queued commands and takes in the next one.
  bool step() {
    const std::string strAnswer = act->buildMessage();
    act->emptyQueue();
    std::string strBody;
    if (!us.send(strAnswer) || !us.receive(strBody)) {
      ADD_FAILURE() << "no perception after " << wm->getTime() << ": " << sim.errors();
      return false;
    }
    update(strBody);
    return true;
  }
  // Steps without commands until the simulation time reaches t (bounded by the cycles).
  bool stepUntil(double t) {
    for (int i = 0; i < 1000 && wm->getTime() < t - 1e-6; ++i)
      if (!step())
        return false;
    return wm->getTime() >= t - 1e-6;
  }

  // The stand-in tips the robot onto `posture` at 0.5 s (and sets it upright at 9 s); the fall
  // state the player recognises within ten cycles after that.
  AgentFallStateT tipOver(const std::string& strPosture) {
    if (!start("0.5 tip left 5 " + strPosture + "\n9 tip left 5 up\n") || !stepUntil(0.5))
      return AS_NORMAL;
    AgentFallStateT fall = AS_NORMAL;
    for (int i = 0; i < 10 && fall == AS_NORMAL; ++i) {
      if (!step())
        return AS_NORMAL;
      fall = wm->getAgentFallState();
    }
    return fall;
  }

  Sample sample() const {
    Sample s{wm->getTime(), {}};
    for (int m = 0; m < MOVER_COUNT; ++m)
      s.angles.push_back(
          wm->getJointAngle(getJointMoverInfo(static_cast<JointMoverT>(m)).perceptor));
    return s;
  }

  // Calls the skill once per cycle until it reports completion; the samples of every cycle,
  // the last one that of the completing cycle.
  std::vector<Sample> run(const std::function<bool()>& skill, int iMaxCycles) {
    std::vector<Sample> samples;
    for (int i = 0; i < iMaxCycles; ++i) {
      samples.push_back(sample());
      if (skill())
        return samples;
      if (!step())
        break;
    }
    ADD_FAILURE() << "the motion did not complete";
    return samples;
  }

  // Calls Stand once per cycle until it completes a get-up of about dLength seconds (with a
  // margin of twenty cycles).
  std::vector<Sample> runStand(double dLength) {
    return run(
        [&] {
          agent->Stand();
          return queuedOnlyRest();
        },
        static_cast<int>(dLength / CycleTime) + 20);
  }

  // Within every phase each commanded joint comes no further from its target; in the last
  // phase it closes in as fast as its proportional gain allows, give or take a cycle.
  void expectFollowed(const std::vector<Sample>& samples, const ExpectedMotion& motion,
                      double dStart) {
    ASSERT_FALSE(samples.empty());
    const auto phaseOf = [&](double t) {
      size_t p = 0;
      while (p < motion.ends.size() && t - dStart >= motion.ends[p])
        ++p;
      return p;
    };
    for (size_t p = 0; p < motion.ends.size(); ++p) {
      const Sample* first = nullptr;
      const Sample* after = nullptr;
      for (const Sample& s : samples) {
        const size_t q = phaseOf(s.t + 1e-9);
        if (q == p && first == nullptr)
          first = &s;
        if (q > p && after == nullptr)
          after = &s;
      }
      ASSERT_TRUE(first != nullptr && after != nullptr) << motion.name << " phase " << p;
      const double dLength = after->t - first->t;
      for (const JointTargetT& t : expectedTargets(motion, p)) {
        const double e0 = std::fabs(t.angle - first->angles[t.mover]);
        const double e1 = std::fabs(t.angle - after->angles[t.mover]);
        const std::string what =
            motion.name + " phase " + std::to_string(p) + " " + getJointMoverInfo(t.mover).name;
        EXPECT_LE(e1, e0 + 0.5) << what;
        if (p + 1 == motion.ends.size()) {
          EXPECT_LE(e1,
                    e0 * std::exp(-t.factor * motion.baseGain * (dLength - 2 * CycleTime)) + 1.0)
              << what << ", from " << first->angles[t.mover];
        }
      }
    }
  }

  // Stand's running sequence queues commands in every cycle; the completing one only stops
  // joints.
  bool queuedOnlyRest() const {
    const std::vector<JointCommand> cmds = commands();
    for (const JointCommand& cmd : cmds)
      if (cmd.speed != 0)
        return false;
    return !cmds.empty();
  }

  // The completing cycle's message: speed 0 for exactly the joints the motion drove, in the
  // order of their first calls, by their effectors' names.
  static std::string restMessage(const ExpectedMotion& motion) {
    std::string str;
    for (const JointCommand& cmd : rested(motion))
      str += restCommand(cmd.joint);
    return str;
  }
  // The same for one of our own tables: its movers come in the order of their first calls.
  static std::string restMessage(const MotionTableT& table) {
    std::string str;
    for (JointMoverT mover : table.movers())
      str += restCommand(getJointMoverInfo(mover).perceptor);
    return str;
  }
  // Speed 0 for the joint of one perceptor, by its effector's name.
  static std::string restCommand(const std::string& strPerceptor) {
    return "(" + AgentObject::getSingleton()->getEffectorFromPerceptor(strPerceptor) + " 0.00)";
  }

  // With nothing more sent for a second after the completing cycle, every joint the motion
  // drove stays where the rest found it.
  void expectHeld(const ExpectedMotion& motion) {
    std::vector<JointMoverT> movers;
    for (const JointCommand& cmd : rested(motion))
      for (int m = 0; m < MOVER_COUNT; ++m)
        if (cmd.joint == getJointMoverInfo(static_cast<JointMoverT>(m)).perceptor)
          movers.push_back(static_cast<JointMoverT>(m));
    expectHeld(motion.name, movers);
  }
  void expectHeld(const MotionTableT& table) { expectHeld(table.name, table.movers()); }
  void expectHeld(const std::string& strMotion, const std::vector<JointMoverT>& movers) {
    ASSERT_TRUE(step());
    const Sample stopped = sample();
    for (int i = 0; i < 50; ++i)
      ASSERT_TRUE(step());
    const Sample later = sample();
    for (JointMoverT mover : movers)
      EXPECT_NEAR(later.angles[mover], stopped.angles[mover], 0.015)
          << strMotion << " " << getJointMoverInfo(mover).perceptor << " drifted from " << stopped.t
          << " to " << later.t;
  }

  // The leg joints of the completing cycle.
  void report(const std::string& strName, const Sample& end) const {
    std::cout << strName << " ends at " << end.t << ":";
    for (JointMoverT m :
         {MOVER_HIP_L, MOVER_HIP_R, MOVER_KNEE_L, MOVER_KNEE_R, MOVER_ANKLE_L, MOVER_ANKLE_R})
      std::cout << " " << getJointMoverInfo(m).name << " " << end.angles[m];
    std::cout << std::endl;
  }

  ScratchFolder scratch;
  SimProcess sim;
  SimConnection us;
  bool bStarted = false;
  std::string strTruth;
};

struct SideCase {
  const char* posture;
  AgentFallStateT fall;
  const ExpectedMotion* motion;
};

const SideCase SideCases[] = {
    {"back", AS_FALLEN_BACK, &BackGetUp},
    {"front", AS_FALLEN_FRONT, &FrontGetUp},
    {"left", AS_FALLEN_LEFT, &LeftSideGetUp},
    {"right", AS_FALLEN_RIGHT, &RightSideGetUp},
};

class GetUpSimTest : public MotionSimTest, public ::testing::WithParamInterface<SideCase> {};

// Tipped over, the player recognises the side it lies on, Stand plays that side's sequence to
// its end with the legs in the standing pose, and once set upright it counts as standing.
TEST_P(GetUpSimTest, StandsUpFromTheSideItLiesOn) {
  const SideCase& c = GetParam();
  ASSERT_EQ(tipOver(c.posture), c.fall);
  const double dStart = wm->getTime();
  const std::vector<Sample> samples = runStand(c.motion->ends.back());
  EXPECT_EQ(act->buildMessage(), restMessage(*c.motion));
  expectFollowed(samples, *c.motion, dStart);
  const Sample& end = samples.back();
  report(c.motion->name, end);
  EXPECT_NEAR(end.t - dStart, c.motion->ends.back(), EndTolerance);
  const struct {
    JointMoverT mover;
    double target;
  } standing[] = {{MOVER_HIP_L, 10},   {MOVER_HIP_R, 10},   {MOVER_KNEE_L, -29},
                  {MOVER_KNEE_R, -29}, {MOVER_ANKLE_L, 19}, {MOVER_ANKLE_R, 19}};
  for (const auto& s : standing)
    EXPECT_NEAR(end.angles[s.mover], s.target, 2.5) << getJointMoverInfo(s.mover).name;
  expectHeld(*c.motion);
  ASSERT_TRUE(stepUntil(9.1));
  EXPECT_EQ(wm->getAgentFallState(), AS_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(EverySide, GetUpSimTest, ::testing::ValuesIn(SideCases),
                         [](const ::testing::TestParamInfo<SideCase>& info) {
                           return std::string(info.param.posture);
                         });

struct OwnSideCase {
  const char* posture;
  AgentFallStateT fall;
  const MotionTableT& (*table)();
};

const OwnSideCase OwnSideCases[] = {
    {"back", AS_FALLEN_BACK, MotionTables::ownBackGetUp},
    {"front", AS_FALLEN_FRONT, MotionTables::ownFrontGetUp},
    {"left", AS_FALLEN_LEFT, MotionTables::ownLeftSideGetUp},
    {"right", AS_FALLEN_RIGHT, MotionTables::ownRightSideGetUp},
};

class OwnGetUpSimTest : public MotionSimTest, public ::testing::WithParamInterface<OwnSideCase> {
protected:
  void TearDown() override {
    AgentSettings::getSingleton()->setOwnMotions(false);
    MotionSimTest::TearDown();
  }
};

// With (own_motions yes), the side the stand-in tips the robot onto chooses our own table; it
// plays to its end, the legs reach its standing pose, the completing cycle stops exactly the
// table's joints, they stay put, and once upright the robot counts as standing.
TEST_P(OwnGetUpSimTest, PlaysOurOwnTableOfTheSideToItsStandingPose) {
  const OwnSideCase& c = GetParam();
  const MotionTableT& table = c.table();
  AgentSettings::getSingleton()->setOwnMotions(true);
  ASSERT_EQ(tipOver(c.posture), c.fall);
  const double dStart = wm->getTime();
  const std::vector<Sample> samples = runStand(table.length());
  EXPECT_EQ(act->buildMessage(), restMessage(table));
  const Sample& end = samples.back();
  EXPECT_NEAR(end.t - dStart, table.length(), EndTolerance);
  for (const JointTargetT& target : table.phases.back().targets)
    EXPECT_NEAR(end.angles[target.mover], target.angle, 6) << getJointMoverInfo(target.mover).name;
  ASSERT_NO_FATAL_FAILURE(expectHeld(table));
  ASSERT_TRUE(stepUntil(9.1));
  EXPECT_EQ(wm->getAgentFallState(), AS_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(EverySide, OwnGetUpSimTest, ::testing::ValuesIn(OwnSideCases),
                         [](const ::testing::TestParamInfo<OwnSideCase>& info) {
                           return std::string(info.param.posture);
                         });

// The numbers of the JSON array "key":[...] after `from`.
std::vector<double> jsonArray(const std::string& strLine, size_t from, const std::string& strKey) {
  std::vector<double> values;
  const size_t pos = strLine.find("\"" + strKey + "\":[", from);
  if (pos == std::string::npos)
    return values;
  std::istringstream in(strLine.substr(pos + strKey.size() + 4));
  char c = ',';
  for (double d; c == ',' && in >> d; in >> c)
    values.push_back(d);
  return values;
}

// With the head turned and raised, every side the stand-in tips the robot onto is recognised,
// and the torso's orientation is the stand-in's own in every cycle.
TEST_F(MotionSimTest, FallsAreRecognisedWithTheHeadTurned) {
  ASSERT_TRUE(start("1 tip left 5 back\n1.5 tip left 5 up\n2 tip left 5 front\n"
                    "2.5 tip left 5 up\n3 tip left 5 left\n3.5 tip left 5 up\n"
                    "4 tip left 5 right\n4.5 tip left 5 up\n"));
  // Turn the head to the left and tilt it down, then hold it.
  std::map<long, Quaternion> body;
  const std::string strTurn = "(he1 1.5)(he2 -0.8)", strHold = "(he1 0)(he2 0)";
  const struct {
    double t;
    AgentFallStateT fall;
  } checks[] = {{1.1, AS_FALLEN_BACK}, {1.6, AS_NORMAL}, {2.1, AS_FALLEN_FRONT}, {2.6, AS_NORMAL},
                {3.1, AS_FALLEN_LEFT}, {3.6, AS_NORMAL}, {4.1, AS_FALLEN_RIGHT}, {4.6, AS_NORMAL}};
  size_t uiCheck = 0;
  while (wm->getTime() < 4.7 && !HasFailure()) {
    std::string strBody;
    const bool bTurn = wm->getTime() < 0.4;
    ASSERT_TRUE(us.send(bTurn ? strTurn : strHold) && us.receive(strBody)) << sim.errors();
    update(strBody);
    body[std::lround(wm->getTime() / CycleTime)] = wm->getBodyOrientation();
    if (uiCheck < std::size(checks) && wm->getTime() >= checks[uiCheck].t - 1e-6) {
      EXPECT_EQ(wm->getAgentFallState(), checks[uiCheck].fall) << "at " << wm->getTime();
      wm->setAgentStoodUp(); // as a completed get-up would
      ++uiCheck;
    }
  }
  EXPECT_EQ(uiCheck, std::size(checks));
  EXPECT_GT(wm->getJointAngle("hj1"), 20);
  EXPECT_LT(wm->getJointAngle("hj2"), -10);
  us.close();
  EXPECT_EQ(sim.stop(), 0) << sim.errors();
  bStarted = false;
  size_t uiCompared = 0;
  std::ifstream in(strTruth);
  for (std::string strLine; std::getline(in, strLine);) {
    const double dTime = std::atof(strLine.c_str() + strLine.find("\"time\":") + 7);
    const size_t player = strLine.find("{\"team\":\"Solvane\"");
    const auto it = body.find(std::lround(dTime / CycleTime));
    if (player == std::string::npos || it == body.end())
      continue;
    const std::vector<double> q = jsonArray(strLine, player, "torso_quat");
    ASSERT_EQ(q.size(), 4u);
    const Quaternion truth(q[0], q[1], q[2], q[3]);
    for (const VecPosition& axis :
         {VecPosition(1, 0, 0), VecPosition(0, 1, 0), VecPosition(0, 0, 1)})
      EXPECT_LT(((it->second * axis) - (truth * axis)).getMagnitude(), AxisTolerance)
          << "at " << dTime;
    ++uiCompared;
  }
  EXPECT_GT(uiCompared, 200u);
}

// Today's shipped settings, which choose the least-squares fit, on the stand-in's copy of
// today's field with the server's noise, vision every third cycle in a 120-degree cone.
class FitMotionSimTest : public MotionSimTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(AgentSettings::getSingleton()->loadFromFile(DATA_PATH "/agent.conf"));
    MotionSimTest::SetUp();
  }
  bool startOnTodaysField(const std::string& strScript) {
    return start(strScript, {"--field", "30x20", "--noise", "server", "--seed", "7"});
  }
};

// The joined player stands near our corner facing their goal and sees the landmarks of their
// half only, which no vision message turns into a lying pose: the accelerometer tells the fall
// state within half a second which side it lies on, whatever its side, and the robot set
// upright again counts as standing.
TEST_F(FitMotionSimTest, FallWithOneHalfInViewIsKnownWithinHalfASecond) {
  ASSERT_EQ(AgentSettings::getSingleton()->getLocalisation(), LOCALISATION_LEAST_SQUARES);
  const struct {
    double t;
    const char* posture;
    AgentFallStateT fall;
  } falls[] = {{1, "back", AS_FALLEN_BACK},
               {3, "front", AS_FALLEN_FRONT},
               {5, "left", AS_FALLEN_LEFT},
               {7, "right", AS_FALLEN_RIGHT}};
  std::string strScript;
  for (const auto& f : falls)
    strScript += std::to_string(f.t) + " tip left 5 " + f.posture + "\n" + std::to_string(f.t + 1) +
                 " tip left 5 up\n";
  ASSERT_TRUE(startOnTodaysField(strScript));
  for (const auto& f : falls) {
    SCOPED_TRACE(f.posture);
    // Standing, it sees the landmarks of their half only.
    std::set<ObjectT> seen;
    while (wm->getTime() < f.t - 0.1 - 1e-6) {
      ASSERT_TRUE(step());
      ObjectList flags;
      wm->getListOfObjects(flags, OBJECT_SET_FLAGS, 1.0);
      seen.insert(flags.begin(), flags.end());
    }
    EXPECT_EQ(seen, std::set<ObjectT>(
                        {OBJECT_FLAG_GRT, OBJECT_FLAG_GRB, OBJECT_FLAG_CRT, OBJECT_FLAG_CRB}));
    EXPECT_EQ(wm->getAgentFallState(), AS_NORMAL) << "at " << wm->getTime();
    // The tip takes effect in the first cycle at its time; the fall must be known half a
    // second later.
    ASSERT_TRUE(stepUntil(f.t));
    AgentFallStateT fall = wm->getAgentFallState();
    while (fall == AS_NORMAL && wm->getTime() < f.t + 0.5 - 1e-6) {
      ASSERT_TRUE(step());
      fall = wm->getAgentFallState();
    }
    EXPECT_EQ(fall, f.fall) << "at " << wm->getTime();
    // Set upright, it stands again once a get-up would have ended.
    ASSERT_TRUE(stepUntil(f.t + 1.3));
    wm->setAgentStoodUp();
    EXPECT_EQ(wm->getAgentFallState(), AS_NORMAL) << "at " << wm->getTime();
  }
}

// The kick and one stride from standing, each to the cycle that completes it and stops their
// joints.
TEST_F(MotionSimTest, KickAndStrideFollowTheirPhases) {
  ASSERT_TRUE(start(""));
  bool bKick = true;
  double dStart = wm->getTime();
  std::vector<Sample> samples = run([&] { return agent->kickHeuristickic(bKick); }, 400);
  expectFollowed(samples, RightKick, dStart);
  report("rightKick", samples.back());
  EXPECT_NEAR(samples.back().t - dStart, 6.5, EndTolerance);
  EXPECT_EQ(act->buildMessage(), restMessage(RightKick));
  expectHeld(RightKick);

  bool bWalk = true;
  agent->setWho(0);
  dStart = wm->getTime() + 1; // after the preparation second
  testing::internal::CaptureStdout();
  samples = run([&] { return agent->walkStraight(bWalk); }, 200);
  testing::internal::GetCapturedStdout();
  expectFollowed(samples, WalkStride, dStart);
  report("walkStride", samples.back());
  EXPECT_NEAR(samples.back().t - dStart, 2, EndTolerance);
  EXPECT_EQ(act->buildMessage(), restMessage(WalkStride));
  EXPECT_EQ(agent->getWho(), 2);
}

// Our own walk on the stand-in, which turns each joint by its commanded speed: every leg joint
// follows the engine's angles cycle by cycle, and once stopped the legs hold the stand.
TEST_F(MotionSimTest, OwnWalkJointsFollowTheEngine) {
  ASSERT_TRUE(start(""));
  const std::string strFile = scratch.write("walk.conf", "((settle_time 0) (joint_gain 25))");
  AgentSettings::getSingleton()->setOwnMotions(true);
  AgentSettings::getSingleton()->setWalkFile(strFile);
  WalkParameters params;
  ASSERT_TRUE(params.loadFromFile(strFile));
  LegGeometry legs[2];
  const Vorn::SceneGraph& graph = *AgentObject::getSingleton()->getSceneGraph();
  ASSERT_TRUE(legs[LEG_LEFT].readFromModel(graph, LEG_LEFT));
  ASSERT_TRUE(legs[LEG_RIGHT].readFromModel(graph, LEG_RIGHT));
  WalkEngine reference(params, legs[LEG_LEFT], legs[LEG_RIGHT]);
  const JointMoverT legMovers[2][LegJointCount] = {
      {MOVER_HIP_ROTATE_L, MOVER_HIP_SIDE_L, MOVER_HIP_L, MOVER_KNEE_L, MOVER_ANKLE_L,
       MOVER_ANKLE_SIDE_L},
      {MOVER_HIP_ROTATE_R, MOVER_HIP_SIDE_R, MOVER_HIP_R, MOVER_KNEE_R, MOVER_ANKLE_R,
       MOVER_ANKLE_SIDE_R}};
  // How far the leg joints are from where the engine wanted them a cycle ago.
  const auto lag = [&](const LegTargetsT& wanted) {
    double d = 0;
    for (LegSideT side : {LEG_LEFT, LEG_RIGHT})
      for (int i = 0; i < LegJointCount; ++i)
        d = std::max(d,
                     std::fabs(wm->getJointAngle(getJointMoverInfo(legMovers[side][i]).perceptor) -
                               wanted.of(side)[i]));
    return d;
  };
  const WalkCommandT walk{0.3, 0, 20};
  double worst = 0;
  // From straight legs the first cycles crouch as fast as the motors go; then the legs keep up.
  for (int c = 0; c < 150; ++c) {
    agent->walkOwn(walk);
    const LegTargetsT wanted = reference.next(walk);
    ASSERT_TRUE(step());
    if (c >= 25)
      worst = std::max(worst, lag(wanted));
  }
  EXPECT_LT(worst, 2.0);
  LegTargetsT stand;
  for (int c = 0; c < 40; ++c) {
    agent->walkOwn({});
    stand = reference.next({});
    ASSERT_TRUE(step());
  }
  ASSERT_TRUE(reference.standing());
  EXPECT_LT(lag(stand), 0.1);
  for (int c = 0; c < 25; ++c) {
    agent->walkOwn({});
    ASSERT_TRUE(step());
  }
  EXPECT_LT(lag(stand), 0.1);
}

} // namespace
