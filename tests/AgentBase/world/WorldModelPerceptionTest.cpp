/*
 * Feeds single nodes, whole messages and a sample of server messages to the world model and checks
 * the values it ends up with, the log text and the number of errors it reports. Most node forms
 * are rows of one table, which a parameterised test takes through the same steps: set the team,
 * start the clock, send an optional preparing message, then send the node under test and look only
 * at the log written since. The tests further down cover what a row cannot show, such as node
 * order, missing robot parts, scores by side and complete server messages.
 */
#include "world/WorldModelFixture.h"

#include "ScratchFolder.h"
#include "SimHarness.h"
#include "parse/SLangParser.h"
#include "scene/SceneGraph.h"
#include "scene/SceneJoint.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using Vorn::VecPosition;

namespace {

// Turns a measurement in metres and degrees into camera coordinates, with x straight ahead,
// positive horizontal angles towards +y and positive vertical angles towards +z. So (2, 90, 0)
// becomes (0, 2, 0) and (1, 0, -90) becomes (0, 0, -1), up to rounding; the results are therefore
// compared with a tolerance.
VecPosition fromPolar(double dDist, double dHorizontal, double dVertical) {
  const double h = dHorizontal * M_PI / 180, v = dVertical * M_PI / 180;
  return VecPosition(dDist * std::cos(v) * std::cos(h), dDist * std::cos(v) * std::sin(h),
                     dDist * std::sin(v));
}

// Goes through the agent object's singleton and not through the world model, which is why the
// accelerometer checks in the table leave their WorldModel argument unnamed.
VecPosition accelerometer(const std::string& strName) {
  return AgentObject::getSingleton()->getAccelerometerRate(strName);
}

// A missing joint gives NaN, which compares unequal to every number. A check on a joint the robot
// lacks therefore fails as an ordinary expectation instead of crashing on a null pointer.
double angle(WorldModel* w, const char* strJoint, int iAxis = 0) {
  const Vorn::SceneJoint* joint = w->getJoint(strJoint);
  return joint == nullptr ? std::nan("") : joint->getCurrentAngle(iAxis);
}

// Gives NaN for a missing joint, for the same reason as angle. The rate is either the one sent in
// the message or the difference between the last two angles, as the hinge rows show.
double rate(WorldModel* w, const char* strJoint, int iAxis = 0) {
  const Vorn::SceneJoint* joint = w->getJoint(strJoint);
  return joint == nullptr ? std::nan("") : joint->getCurrentRate(iAxis);
}

// Our robot model has hinges only; the universal-joint rows run on a small robot that has one.
const char* const UniversalRobot = R"((RSG 0 1)
(
  (nd Transform (setName body)
    (nd Body (setName torsoBody) (setBoxTotal 2 0.1 0.1 0.2))
    (nd RestrictedVisionPerceptor (setViewCones 120 120)))
  (nd Transform (setName lhip) (setLocalPos 0 0 -0.2)
    (nd Body (setName hipBody) (setSphereTotal 1 0.05))
    (nd UniversalJoint (attach ../hipBody ../../body/torsoBody) (setAxis1 1 0 0) (setAxis2 0 1 0)
      (nd UniversalJointPerceptor (setName laj1_2)) (nd UniversalJointEffector (setName lae1_2))))
)
)";

// Three landmarks on both halves, so that a vision node localises without an error of its own.
#define SEE                                                                                        \
  "(See (G1L (pol 9.06 173.35 -0.79)) (G1R (pol 9.06 6.65 -0.79)) (F1L (pol 10.82 146.31 -2.65)) "

// Chooses the body a row runs on: Nao keeps the robot the fixture has set up, WithUniversalJoint
// makes the test load UniversalRobot in its place.
enum RobotT { Nao, WithUniversalJoint };

// One row of the table: what to send, and what the world model must log, count and hold
// afterwards. The log and the error count are separate fields because they do not follow from each
// other: a time node without a time logs a line but counts no error, and vision without landmarks
// counts an error but logs no line of its own.
struct GrammarCase {
  // Becomes part of the test's name, so it must be unique within the table and made of letters and
  // digits, as GoogleTest demands of parameter names.
  const char* strName;
  RobotT robot;
  const char* strBefore; // handed over in an update of its own first (may be empty)
  const char* strBody;   // the message under test
  const char* strLog;    // its whole level-3 log, without the summary line of the update
  int iErrors;           // the count the update reports
  // Looks at the model after the message; NO_CHECK leaves it empty for rows where log and error
  // count say enough.
  std::function<void(WorldModel*)> check;
};

// GoogleTest finds this overload through the argument's namespace and prints the message under
// test with a failure; without it, it would print the raw bytes of the struct.
void PrintTo(const GrammarCase& c, std::ostream* os) { *os << c.strBody; }

// Joined by the compiler with the literal that follows it. The row goes on with the function name
// and its closing parenthesis, so WM "parseTimeInfo) ..." gives "(WorldModel::parseTimeInfo) ...".
#define WM "(WorldModel::"
#define NO_CHECK nullptr

// Each row runs on a world model of its own whose clock already stands at 1.00, in cycle 1,
// because the test sends that time first. Values such as a time of 1 or a cycle count of 2 in the
// checks come from there. Where a row has a preparing message, its values are the old ones that a
// faulty node must leave alone or that a rate is worked out from.
const GrammarCase GrammarCases[] = {
    // Dispatch by the character after the opening parenthesis.
    {"UnknownGNode", Nao, "", "(GX 1)", WM "updateFromServerMsg) Unknown 'G' node: '(GX 1)'\n", 1,
     NO_CHECK},
    {"UnknownNode", Nao, "", "(zz 1)", WM "updateFromServerMsg) Unknown message node: '(zz 1)'\n",
     1, NO_CHECK},

    // time
    {"Time", Nao, "", "(time (now 12.34) (step 0.04))", "", 0,
     [](WorldModel* w) {
       // The clock goes from 1.00 to 12.34, which makes this the second cycle. The step sent along
       // replaces the initial 0.02, the value that the faulty time rows further down expect to
       // find unchanged.
       EXPECT_EQ(w->getTime(), 12.34);
       EXPECT_EQ(w->getSimulatorStep(), 0.04);
       EXPECT_EQ(w->getCurrentCycle(), 2);
     }},
    {"TimeRepeated", Nao, "(time (now 12.34))", "(time (now 12.34))", "", 0,
     [](WorldModel* w) { EXPECT_EQ(w->getCurrentCycle(), 2) << "the time did not grow"; }},
    {"TimeGoingBack", Nao, "(time (now 12.34))", "(time (now 11))", "", 0,
     [](WorldModel* w) {
       // The new time is taken over even though it is smaller, but the cycle count grows only with
       // a growing time: 1.00 was cycle 1, 12.34 cycle 2, and 11 adds none.
       EXPECT_EQ(w->getTime(), 11);
       EXPECT_EQ(w->getCurrentCycle(), 2);
     }},
    {"TimeSplit", Nao, "", "(time ;)", WM "parseTimeInfo) Could not split S-Expression: '(time ;)'\n",
     1, NO_CHECK},
    {"TimeAlone", Nao, "", "(time)", WM "parseTimeInfo) Token size mismatch: '(time)'\n", 1,
     NO_CHECK},
    {"TimeHead", Nao, "", "(tim (now 1))",
     WM "parseTimeInfo) This is not a time node: '(tim (now 1))'\n", 1, NO_CHECK},
    {"TimeNow", Nao, "", "(time (now) (step 0.5))",
     WM "parseTimeInfo) Parse error on now compound: '(now)'\n", 1,
     [](WorldModel* w) {
       // Reading ends at the broken compound, so the time is still that of the opening message,
       // and the valid step of 0.5 behind it is not reached.
       EXPECT_EQ(w->getTime(), 1);
       EXPECT_EQ(w->getSimulatorStep(), 0.02) << "stops at once";
     }},
    {"TimeStep", Nao, "", "(time (now 5) (step))",
     WM "parseTimeInfo) Parse error on step compound: '(step)'\n", 1,
     [](WorldModel* w) {
       // Compounds take effect in the order they stand in: the time was read before the broken
       // step and is kept, although the node as a whole counts an error.
       EXPECT_EQ(w->getTime(), 5);
       EXPECT_EQ(w->getSimulatorStep(), 0.02);
     }},
    {"TimeToken", Nao, "", "(time (now 5) (later 1))",
     WM "parseTimeInfo) Unknown token: '(later 1)'\n", 1,
     [](WorldModel* w) { EXPECT_EQ(w->getTime(), 5); }},
    {"TimeMissing", Nao, "", "(time (step 0.04))",
     WM "parseTimeInfo) No time was parsed from the message\n", 0,
     [](WorldModel* w) {
       // The step of 0.04 is well formed but is dropped with the rest, because a node without a
       // time is not applied at all. The line is logged, yet the update still counts as free of
       // errors.
       EXPECT_EQ(w->getTime(), 1);
       EXPECT_EQ(w->getSimulatorStep(), 0.02) << "changes nothing";
     }},

    // GS
    {"GameState", Nao, "", "(GS (unum 7) (team left) (t 3.50) (pm PlayOn))", "", 0,
     [](WorldModel* w) {
       // The shirt number reaches the model by this node and not by the team set-up at the start
       // of the test, which also passes a 7: the next row sends no number and finds -1.
       EXPECT_EQ(w->getAgentNumber(), 7);
       EXPECT_EQ(w->getSide(), SIDE_LEFT);
       EXPECT_EQ(w->getGameTime(), 3.5);
       EXPECT_EQ(w->getPlayMode(), PM_PLAY_ON);
     }},
    {"GameStateWithoutSide", Nao, "", "(GS (t 0.00) (pm KickOff_Right))", "", 0,
     [](WorldModel* w) {
       // Side and shirt number may be left out without an error; both then hold their values from
       // before any assignment. Time and play mode together are already enough data, while a node
       // with one compound is refused as too short.
       EXPECT_EQ(w->getSide(), SIDE_ILLEGAL);
       EXPECT_EQ(w->getAgentNumber(), -1);
       EXPECT_EQ(w->getPlayMode(), PM_KICK_OFF_RIGHT);
     }},
    {"GameStateSplit", Nao, "", "(GS ;)",
     WM "parseGameState) Could not split S-Expression: '(GS ;)'\n", 1, NO_CHECK},
    {"GameStateShort", Nao, "", "(GS (t 1))", WM "parseGameState) Insufficient data: '(GS (t 1))'\n",
     1, [](WorldModel* w) { EXPECT_EQ(w->getGameTime(), 0); }},
    {"GameStateHead", Nao, "", "(GSX (t 1) (pm PlayOn))",
     WM "parseGameState) This is not a GameState node: '(GSX (t 1) (pm PlayOn))'\n", 1, NO_CHECK},
    {"GameStateCompoundSplit", Nao, "", "(GS (t ;) (pm PlayOn))",
     WM "parseGameState) Could not parse compound '(t ;)'\n" WM
        "parseGameState) *** No game time was sent by simulator ***\n",
     2, [](WorldModel* w) { EXPECT_EQ(w->getPlayMode(), PM_PLAY_ON); }},
    {"GameStateCompoundSize", Nao, "", "(GS (t 1 2) (pm PlayOn))",
     WM "parseGameState) unexpected token '(t 1 2)'\n" WM
        "parseGameState) *** No game time was sent by simulator ***\n",
     2, NO_CHECK},
    {"GameStateCompoundKey", Nao, "", "(GS (zz 0) (t 1) (pm PlayOn))",
     WM "parseGameState) Unknown compound '(zz 0)'\n", 1,
     [](WorldModel* w) { EXPECT_EQ(w->getGameTime(), 1); }},
    {"GameStatePlayMode", Nao, "(GS (t 0) (pm PlayOn))", "(GS (t 3.00) (pm Unheard))",
     WM "parseGameState) *** No play mode was sent by simulator ***\n", 1,
     [](WorldModel* w) {
       // A play mode that is not known is reported just as if none had been sent. The game time in
       // the same node is still taken, so one bad compound does not hold back the others.
       EXPECT_EQ(w->getPlayMode(), PM_PLAY_ON) << "keeps the previous one";
       EXPECT_EQ(w->getGameTime(), 3);
     }},
    // A shirt number must stay a shirt number: it indexes the formations and the object types.
    {"ShirtNumberZero", Nao, "(GS (unum 5) (t 0) (pm PlayOn))", "(GS (unum 0) (t 0) (pm PlayOn))",
     WM "parseGameState) Shirt number outside 1 ... 11 ignored: '(GS (unum 0) (t 0) (pm PlayOn))'\n",
     1, [](WorldModel* w) { EXPECT_EQ(w->getAgentNumber(), 5); }},
    {"ShirtNumberTwelve", Nao, "(GS (unum 5) (t 0) (pm PlayOn))",
     "(GS (unum 12) (t 0) (pm PlayOn))",
     WM "parseGameState) Shirt number outside 1 ... 11 ignored: '(GS (unum 12) (t 0) (pm PlayOn))'\n",
     1, [](WorldModel* w) { EXPECT_EQ(w->getAgentNumber(), 5); }},
    {"ShirtNumberNegative", Nao, "(GS (unum 5) (t 0) (pm PlayOn))",
     "(GS (unum -1) (team right) (t 0) (pm PlayOn))",
     WM "parseGameState) Shirt number outside 1 ... 11 ignored: '(GS (unum -1) (team right) (t 0) "
        "(pm PlayOn))'\n",
     1,
     [](WorldModel* w) {
       // Numbers from 1 to 11 are accepted; 0, 12, -1 and the largest 32-bit integer are refused
       // with one error each, and the number 5 from the preparing message stays in place.
       EXPECT_EQ(w->getAgentNumber(), 5);
       EXPECT_EQ(w->getSide(), SIDE_RIGHT) << "the rest of the node still counts";
     }},
    {"ShirtNumberHuge", Nao, "(GS (unum 5) (t 0) (pm PlayOn))",
     "(GS (unum 2147483647) (t 0) (pm PlayOn))",
     WM "parseGameState) Shirt number outside 1 ... 11 ignored: '(GS (unum 2147483647) (t 0) (pm "
        "PlayOn))'\n",
     1, [](WorldModel* w) { EXPECT_EQ(w->getAgentNumber(), 5); }},
    {"ShirtNumberEleven", Nao, "(GS (unum 5) (t 0) (pm PlayOn))", "(GS (unum 11) (t 0) (pm PlayOn))",
     "", 0, [](WorldModel* w) { EXPECT_EQ(w->getAgentNumber(), 11); }},
    // Today's server counts the goals by side; a score that is no count keeps the one we had.
    {"Scores", Nao, "", "(GS (unum 7) (team right) (sl 12) (sr 3) (t 0.00) (pm BeforeKickOff))", "",
     0,
     [](WorldModel* w) {
       // The side in this message is right, so our goals are the right-hand count of 3 and theirs
       // the left-hand count of 12.
       EXPECT_EQ(w->getGoalsLeft(), 12);
       EXPECT_EQ(w->getGoalsRight(), 3);
       EXPECT_EQ(w->getGoalsUs(), 3);
       EXPECT_EQ(w->getGoalsThem(), 12);
     }},
    {"ScoreWithoutNumber", Nao, "(GS (sl 3) (sr 4) (t 0) (pm PlayOn))",
     "(GS (sl) (sr 5) (t 1) (pm PlayOn))", WM "parseGameState) unexpected token '(sl)'\n", 1,
     [](WorldModel* w) {
       // The two scores are read independently: the empty (sl) leaves the left count at 3, while
       // (sr 5) replaces the 4.
       EXPECT_EQ(w->getGoalsLeft(), 3);
       EXPECT_EQ(w->getGoalsRight(), 5);
       EXPECT_EQ(w->getGameTime(), 1) << "the rest of the node still counts";
     }},
    {"ScoreTwoNumbers", Nao, "(GS (sl 3) (sr 4) (t 0) (pm PlayOn))",
     "(GS (sl 1 2) (t 1) (pm PlayOn))", WM "parseGameState) unexpected token '(sl 1 2)'\n", 1,
     [](WorldModel* w) { EXPECT_EQ(w->getGoalsLeft(), 3); }},
    {"ScoreNoCount", Nao, "(GS (sl 3) (sr 4) (t 0) (pm PlayOn))",
     "(GS (sl one) (sr -1) (t 1) (pm PlayOn))",
     WM "parseGameState) Score is not a number of goals: '(sl one)'\n" WM
        "parseGameState) Score is not a number of goals: '(sr -1)'\n",
     2,
     [](WorldModel* w) {
       // Neither a word nor a negative number is a count of goals. Each of the two is reported by
       // itself, hence two errors, and the counts from the preparing message remain.
       EXPECT_EQ(w->getGoalsLeft(), 3);
       EXPECT_EQ(w->getGoalsRight(), 4);
     }},

    // GYR
    {"Gyro", Nao, "", "(GYR (n torso) (rt 0.20 -2.78 -2.81))", "", 0,
     [](WorldModel* w) { expectNear(w->getGyroscope("torso"), VecPosition(0.2, -2.78, -2.81), 1e-12); }},
    {"GyroSplit", Nao, "", "(GYR ;)", WM "parseGyroInfo) Could not split S-Expression: '(GYR ;)'\n",
     1, NO_CHECK},
    {"GyroShort", Nao, "", "(GYR (n torso))",
     WM "parseGyroInfo) Insufficient data: '(GYR (n torso))'\n", 1, NO_CHECK},
    {"GyroHead", Nao, "", "(GYX (n torso) (rt 1 2 3))",
     WM "parseGyroInfo) This is not a gyro node: '(GYX (n torso) (rt 1 2 3))'\n", 1,
     [](WorldModel* w) { expectNear(w->getGyroscope("torso"), VecPosition(0, 0, 0), 1e-12); }},
    {"GyroName", Nao, "", "(GYR (n) (rt 1 2 3))",
     WM "parseGyroInfo) Parse error on name compound: '(n)'\n", 1, NO_CHECK},
    {"GyroRate", Nao, "", "(GYR (n torso) (rt 1 2))",
     WM "parseGyroInfo) Parse error on rate compound: '(rt 1 2)'\n", 1,
     [](WorldModel* w) { expectNear(w->getGyroscope("torso"), VecPosition(0, 0, 0), 1e-12); }},
    {"GyroToken", Nao, "", "(GYR (n torso) (rt 1 2 3) (x 1))",
     WM "parseGyroInfo) Unknown token: '(x 1)'\n", 1,
     [](WorldModel* w) { expectNear(w->getGyroscope("torso"), VecPosition(1, 2, 3), 1e-12); }},
    {"GyroUnknown", Nao, "", "(GYR (n chest) (rt 1 2 3))",
     "(AgentObject::setGyroRate) Gyroscope 'chest' is not in agent's body structure\n", 1,
     NO_CHECK},

    // ACC
    {"Accelerometer", Nao, "", "(ACC (n torso) (a -0.01 0.02 9.81))", "", 0,
     [](WorldModel*) { expectNear(accelerometer("torso"), VecPosition(-0.01, 0.02, 9.81), 1e-12); }},
    {"AccelerometerSplit", Nao, "", "(ACC ;)",
     WM "parseAccelerometerInfo) Could not split S-Expression: '(ACC ;)'\n", 1, NO_CHECK},
    {"AccelerometerShort", Nao, "", "(ACC (n torso))",
     WM "parseAccelerometerInfo) Insufficient data: '(ACC (n torso))'\n", 1, NO_CHECK},
    {"AccelerometerHead", Nao, "", "(ACX (n torso) (a 1 2 3))",
     WM "parseAccelerometerInfo) This is not an accelerometer node: '(ACX (n torso) (a 1 2 3))'\n",
     1, NO_CHECK},
    {"AccelerometerName", Nao, "", "(ACC (n torso x) (a 1 2 3))",
     WM "parseAccelerometerInfo) Parse error on name compound: '(n torso x)'\n", 1, NO_CHECK},
    {"AccelerometerRate", Nao, "", "(ACC (n torso) (a 1 2 3 4))",
     WM "parseAccelerometerInfo) Parse error on rate compound: '(a 1 2 3 4)'\n", 1,
     [](WorldModel*) { expectNear(accelerometer("torso"), VecPosition(0, 0, 0), 1e-12); }},
    {"AccelerometerToken", Nao, "", "(ACC (n torso) (x 1) (a 1 2 3))",
     WM "parseAccelerometerInfo) Unknown token: '(x 1)'\n", 1,
     [](WorldModel*) { expectNear(accelerometer("torso"), VecPosition(1, 2, 3), 1e-12); }},
    {"AccelerometerUnknown", Nao, "", "(ACC (n chest) (a 1 2 3))",
     "(AgentObject::setAccelerometerRate) Accelerometerscope 'chest' is not in agent's body "
     "structure\n",
     1, NO_CHECK},

    // FRP
    {"FootForce", Nao, "", "(FRP (n lf) (c 0.01 -0.02 0.00) (f 0.50 -0.30 22.60))", "", 0,
     [](WorldModel* w) {
       // Two vectors come back for one foot: first the centre, from the compound (c ...), then the
       // force, from (f ...). The assertion ends the check if the foot is unknown, since the
       // vectors would then say nothing about the message.
       VecPosition c, f;
       ASSERT_TRUE(w->getFRP("lf", c, f));
       expectNear(c, VecPosition(0.01, -0.02, 0), 1e-12);
       expectNear(f, VecPosition(0.5, -0.3, 22.6), 1e-12);
     }},
    {"FootForceSplit", Nao, "", "(FRP ;)",
     WM "parseFRPInfo) Could not split S-Expression: '(FRP ;)'\n", 1, NO_CHECK},
    {"FootForceShort", Nao, "", "(FRP (n lf) (c 1 2 3))",
     WM "parseFRPInfo) Insufficient data: '(FRP (n lf) (c 1 2 3))'\n", 1, NO_CHECK},
    {"FootForceHead", Nao, "", "(FRX (n lf) (c 1 2 3) (f 1 2 3))",
     WM "parseFRPInfo) This is not a FRP node: '(FRX (n lf) (c 1 2 3) (f 1 2 3))'\n", 1, NO_CHECK},
    {"FootForceName", Nao, "", "(FRP (n) (c 1 2 3) (f 1 2 3))",
     WM "parseFRPInfo) Parse error on name compound: '(n)'\n", 1, NO_CHECK},
    {"FootForceCenter", Nao, "", "(FRP (n lf) (c 1 2) (f 1 2 3))",
     WM "parseFRPInfo) Parse error on center compound: '(c 1 2)'\n", 1, NO_CHECK},
    {"FootForceForce", Nao, "", "(FRP (n lf) (c 1 2 3) (f 1))",
     WM "parseFRPInfo) Parse error on force compound: '(f 1)'\n", 1, NO_CHECK},
    {"FootForceToken", Nao, "", "(FRP (n rf) (c 1 2 3) (f 4 5 6) (q 1))",
     WM "parseFRPInfo) Unknown token: '(q 1)'\n", 1,
     [](WorldModel* w) {
       // The unknown compound stands behind three good ones. It costs an error, but the centre and
       // force read before it are still stored.
       VecPosition c, f;
       ASSERT_TRUE(w->getFRP("rf", c, f));
       expectNear(c, VecPosition(1, 2, 3), 1e-12);
       expectNear(f, VecPosition(4, 5, 6), 1e-12);
     }},
    {"FootForceUnknown", Nao, "", "(FRP (n toe) (c 1 2 3) (f 4 5 6))",
     "(AgentObject::setFRPValue) FRP 'toe' does not exists within agent\n", 1, NO_CHECK},

    // HJ
    {"Hinge", Nao, "(HJ (n hj1) (ax 10))", "(HJ (n hj1) (ax -12.5))", "", 0,
     [](WorldModel* w) {
       // Without a rate in the message the rate is the change of the angle: -12.5 - 10 = -22.5. It
       // is a plain difference per message, not divided by the time between them.
       EXPECT_EQ(angle(w, "hj1"), -12.5);
       EXPECT_EQ(rate(w, "hj1"), -22.5) << "the change since the last message";
     }},
    {"HingeWithRate", Nao, "(HJ (n hj1) (ax 10))", "(HJ (n hj1) (ax 3) (rt 0.5))", "", 0,
     [](WorldModel* w) {
       // A rate that is sent wins over the difference, which would be 3 - 10 = -7 here.
       EXPECT_EQ(angle(w, "hj1"), 3);
       EXPECT_EQ(rate(w, "hj1"), 0.5);
     }},
    // Forms beside the server's own, read alike: a second blank, signs, exponents, no blanks
    // between the lists, a blank before the end, a name with an underscore.
    {"HingeForms", Nao, "(HJ (n hj1) (ax 10))",
     "(HJ (n hj1)  (ax +2.5e0))(HJ (n hj2)(ax -.5) (rt 1.))(HJ (n raj1) (ax 7) )"
     "(HJ (n laj1) (ax 3)  (rt -2))",
     "", 0,
     [](WorldModel* w) {
       // Four nodes in one message, each with a different way of writing. The first has no rate,
       // so +2.5e0 after 10 gives 2.5 - 10 = -7.5; the numbers -.5 and 1. of the second, with a
       // digit missing on one side of the point, are read as -0.5 and 1.
       EXPECT_EQ(angle(w, "hj1"), 2.5);
       EXPECT_EQ(rate(w, "hj1"), -7.5);
       EXPECT_EQ(angle(w, "hj2"), -0.5);
       EXPECT_EQ(rate(w, "hj2"), 1);
       EXPECT_EQ(angle(w, "raj1"), 7);
       EXPECT_EQ(angle(w, "laj1"), 3);
       EXPECT_EQ(rate(w, "laj1"), -2);
     }},
    {"HingePlainWithRate", Nao, "(HJ (n hj1) (ax 10))",
     "(HJ (n hj1) (ax -0.25) (rt 12.75))(HJ (n hj2) (ax 0.00))", "", 0,
     [](WorldModel* w) {
       // The plain form with two decimals, with and without a rate in the same message. The sent
       // 12.75 must appear, not the difference of -0.25 - 10 = -10.25.
       EXPECT_EQ(angle(w, "hj1"), -0.25);
       EXPECT_EQ(rate(w, "hj1"), 12.75);
       EXPECT_EQ(angle(w, "hj2"), 0);
     }},
    {"HingeSplit", Nao, "", "(HJ ;)",
     WM "parseHingeJointInfo) Could not split S-Expression: '(HJ ;)'\n", 1, NO_CHECK},
    {"HingeShort", Nao, "", "(HJ (n hj1))",
     WM "parseHingeJointInfo) Insufficient data: '(HJ (n hj1))'\n", 1, NO_CHECK},
    {"HingeHead", Nao, "", "(HX (n hj1) (ax 1))",
     WM "parseHingeJointInfo) This is not a HingeJoint node: '(HX (n hj1) (ax 1))'\n", 1,
     NO_CHECK},
    {"HingeName", Nao, "", "(HJ (n) (ax 1))",
     WM "parseHingeJointInfo) Could not parse joint name: '(n)'\n", 1, NO_CHECK},
    {"HingeAngle", Nao, "(HJ (n hj1) (ax 10))", "(HJ (n hj1) (ax))",
     WM "parseHingeJointInfo) Could not parse joint axis value: '(ax)'\n", 1,
     [](WorldModel* w) { EXPECT_EQ(angle(w, "hj1"), 10) << "stops without a change"; }},
    {"HingeRate", Nao, "(HJ (n hj1) (ax 10))", "(HJ (n hj1) (ax 4) (rt))",
     WM "parseHingeJointInfo) Could not parse joint rate value: '(rt)'\n", 1,
     [](WorldModel* w) {
       // An unreadable rate is reported but does not cost the angle: 4 is stored, and the rate
       // falls back to the difference, 4 - 10 = -6. A broken angle, as in the row before, stops
       // the node without a change.
       EXPECT_EQ(angle(w, "hj1"), 4);
       EXPECT_EQ(rate(w, "hj1"), -6);
     }},
    {"HingeToken", Nao, "", "(HJ (n hj2) (ax 4) (q 1))",
     WM "parseHingeJointInfo) Unknown token: '(q 1)'\n", 1,
     [](WorldModel* w) { EXPECT_EQ(angle(w, "hj2"), 4); }},
    {"HingeUnknown", Nao, "", "(HJ (n hj9) (ax 4))",
     "(AgentObject::getJointInstance) Request for invalid joint with perceptor 'hj9'\n" WM
     "parseHingeJointInfo) Could not acquire joint instance for 'hj9'\n",
     1, NO_CHECK},
    {"HingeUnknownWithToken", Nao, "", "(HJ (n hj9) (ax 4) (q 1))",
     WM "parseHingeJointInfo) Unknown token: '(q 1)'\n"
        "(AgentObject::getJointInstance) Request for invalid joint with perceptor 'hj9'\n" WM
        "parseHingeJointInfo) Could not acquire joint instance for 'hj9'\n",
     2, NO_CHECK},
    {"HingeWithoutAngle", Nao, "(HJ (n hj1) (ax 10))", "(HJ (n hj1) (rt 2))",
     WM "parseHingeJointInfo) *** FATAL Did not parse any axis value token for 'hj1' ***\n", 1,
     [](WorldModel* w) {
       // A missing angle is treated differently from a broken one: the node is reported, and its
       // remaining values still reach the joint, here the sent rate of 2 together with an angle of
       // 0.
       EXPECT_EQ(angle(w, "hj1"), 0);
       EXPECT_EQ(rate(w, "hj1"), 2);
     }},

    // UJ
    {"Universal", WithUniversalJoint, "(UJ (n laj1_2) (ax1 4) (ax2 1))",
     "(UJ (n laj1_2) (ax1 10) (ax2 -5))", "", 0,
     [](WorldModel* w) {
       // Each axis keeps its own history, so the rates come out separately: 10 - 4 = 6 for the
       // first axis and -5 - 1 = -6 for the second.
       EXPECT_EQ(angle(w, "laj1_2", 0), 10);
       EXPECT_EQ(angle(w, "laj1_2", 1), -5);
       EXPECT_EQ(rate(w, "laj1_2", 0), 6);
       EXPECT_EQ(rate(w, "laj1_2", 1), -6);
     }},
    {"UniversalWithRates", WithUniversalJoint, "", "(UJ (rt2 2) (n laj1_2) (ax1 10) (rt1 1) (ax2 -5))",
     "", 0,
     [](WorldModel* w) {
       // The compounds are recognised by their keys and may stand in any order, even before the
       // joint's name. The rates 1 and 2 go to the axes named by the digit in rt1 and rt2, not by
       // position.
       EXPECT_EQ(rate(w, "laj1_2", 0), 1);
       EXPECT_EQ(rate(w, "laj1_2", 1), 2);
     }},
    {"UniversalSplit", WithUniversalJoint, "", "(UJ ;)",
     WM "parseUniversalJointInfo) Could not split S-Expression: '(UJ ;)'\n", 1, NO_CHECK},
    {"UniversalShort", WithUniversalJoint, "", "(UJ (n laj1_2) (ax1 1))",
     WM "parseUniversalJointInfo) Inssufficient data: '(UJ (n laj1_2) (ax1 1))'\n", 1, NO_CHECK},
    {"UniversalHead", WithUniversalJoint, "", "(UX (n laj1_2) (ax1 1) (ax2 2))",
     WM "parseUniversalJointInfo) This is not a UniversalJoint node: '(UX (n laj1_2) (ax1 1) (ax2 "
        "2))'\n",
     1, NO_CHECK},
    {"UniversalTokenSplit", WithUniversalJoint, "", "(UJ (n laj1_2) (ax1 ;) (ax2 2))",
     WM "parseUniversalJointInfo) Could not parse token: '(ax1 ;)'\n" WM
        "parseUniversalJointInfo) *** FATAL Did not parse first axis value for 'laj1_2' ***\n",
     2,
     [](WorldModel* w) {
       // The broken first compound counts twice, once for not splitting and once as the missing
       // first axis. The second axis is read all the same and holds 2.
       EXPECT_EQ(angle(w, "laj1_2", 0), 0);
       EXPECT_EQ(angle(w, "laj1_2", 1), 2);
     }},
    {"UniversalTokenSize", WithUniversalJoint, "", "(UJ (n laj1_2) (ax1 1) (ax2 2 3))",
     WM "parseUniversalJointInfo) Unexpected number of parsed tokens: '(ax2 2 3)'\n" WM
        "parseUniversalJointInfo) *** FATAL Did not parse second axis value for 'laj1_2' ***\n",
     2, [](WorldModel* w) { EXPECT_EQ(angle(w, "laj1_2", 0), 1); }},
    {"UniversalKey", WithUniversalJoint, "", "(UJ (n laj1_2) (ax1 1) (ax2 2) (ax3 3))",
     WM "parseUniversalJointInfo) Unknown predicate: \n", 1,
     [](WorldModel* w) { EXPECT_EQ(angle(w, "laj1_2", 1), 2); }},
    {"UniversalUnknown", WithUniversalJoint, "", "(UJ (n raj1_2) (ax1 1) (ax2 2))",
     "(AgentObject::getJointInstance) Request for invalid joint with perceptor 'raj1_2'\n" WM
     "parseUniversalJointInfo) Could not acquire joint instance for 'raj1_2'\n",
     1, NO_CHECK},
    // hear
    {"HearSelf", Nao, "(time (now 3))", "(hear 12.50 self hello)", "", 0,
     [](WorldModel* w) {
       // Two times are kept apart here: 12.5 is the time written in the message, while the 3 below
       // is the simulator time of the last time node. The word self stands in the place of a
       // direction and names the agent itself as speaker, so no lookup among the teammates is
       // needed.
       const HearDataT heard = w->getLastHeardData();
       EXPECT_EQ(heard.objPlayer, w->getAgentObjectType());
       EXPECT_EQ(heard.timeInMsg, 12.5);
       EXPECT_EQ(heard.strMsg, "hello");
       EXPECT_EQ(w->getTimeLastHearMessage(), 3) << "stamped with the simulator time";
     }},
    // Read as it should be, but nobody seen stands in that direction.
    {"HearDirection", Nao, "", "(hear 12.50 -30.5 hello)",
     WM "findOutWhoHasTalked) Could not find out who has talked at -30.50 degrees\n", 1,
     [](WorldModel* w) {
       // The failed lookup does not discard the message: the direction is stored as sent, and the
       // speaker is marked as unknown with OBJECT_ILLEGAL.
       EXPECT_EQ(w->getLastHeardData().angSpeak, -30.5);
       EXPECT_EQ(w->getLastHeardData().objPlayer, OBJECT_ILLEGAL);
     }},
    {"HearSplit", Nao, "", "(hear ;)",
     WM "parseHearMessage) Could not split S-Expression: '(hear ;)'\n", 1, NO_CHECK},
    {"HearShort", Nao, "", "(hear 1.0 self)",
     WM "parseHearMessage) Insufficient data: '(hear 1.0 self)'\n", 1,
     [](WorldModel* w) { EXPECT_EQ(w->getLastHeardData().strMsg, ""); }},
    {"HearHead", Nao, "", "(heard 1.0 self hi)",
     WM "parseHearMessage) This is not a hear message: '(heard 1.0 self hi)'\n", 1, NO_CHECK},
    {"HearLong", Nao, "", "(hear 1.0 self hi there you)",
     WM "parseHearMessage) Tokens more than needed: '(hear 1.0 self hi there you)'\n", 2,
     [](WorldModel* w) { EXPECT_EQ(w->getLastHeardData().strMsg, "hi"); }},
    // Today's server names the speaker's team first.
    {"HearTeamSelf", Nao, "(time (now 3))", "(hear Solvane 12.50 self hello)", "", 0,
     [](WorldModel* w) {
       // With the team label in front, everything behind it moves on by one word. The speaker,
       // time and text must come out exactly as in the unlabelled HearSelf row; new are only the
       // team name and the flag derived from it.
       const HearDataT heard = w->getLastHeardData();
       EXPECT_EQ(heard.objPlayer, w->getAgentObjectType());
       EXPECT_EQ(heard.strTeam, "Solvane");
       EXPECT_TRUE(heard.bOurTeam);
       EXPECT_EQ(heard.timeInMsg, 12.5);
       EXPECT_EQ(heard.strMsg, "hello");
       EXPECT_EQ(w->getTimeLastHearMessage(), 3);
     }},
    {"HearTeamDirection", Nao, "", "(hear Solvane 12.50 -30.5 hello)",
     WM "findOutWhoHasTalked) Could not find out who has talked at -30.50 degrees\n", 1,
     [](WorldModel* w) {
       // Our own label leads to a lookup by direction, which fails because no teammate has been
       // seen. The flag depends on the name alone and is true even though the speaker was not
       // found.
       EXPECT_EQ(w->getLastHeardData().angSpeak, -30.5);
       EXPECT_TRUE(w->getLastHeardData().bOurTeam);
     }},
    // Nobody of ours is looked for in the direction of the other team's speaker.
    {"HearOtherTeam", Nao, "", "(hear Alpha 12.50 -30.5 hello)", "", 0,
     [](WorldModel* w) {
       // The direction is the same as in the row before, but with another team's name no lookup is
       // made. The speaker is unknown without that being an error, and the rest of the message is
       // stored as usual.
       const HearDataT heard = w->getLastHeardData();
       EXPECT_EQ(heard.objPlayer, OBJECT_ILLEGAL);
       EXPECT_EQ(heard.strTeam, "Alpha");
       EXPECT_FALSE(heard.bOurTeam);
       EXPECT_EQ(heard.angSpeak, -30.5);
       EXPECT_EQ(heard.timeInMsg, 12.5);
       EXPECT_EQ(heard.strMsg, "hello");
     }},
    {"HearTeamShort", Nao, "", "(hear Alpha 1.0 self)",
     WM "parseHearMessage) Insufficient data: '(hear Alpha 1.0 self)'\n", 1,
     [](WorldModel* w) {
       // Four words would be enough for the older form, but Alpha is no number, so this is read as
       // a labelled message, which needs a fifth word for the text. It is refused before anything
       // is stored: the hearing time is still 0 although the clock stands at 1.
       EXPECT_EQ(w->getLastHeardData().strMsg, "");
       EXPECT_EQ(w->getTimeLastHearMessage(), 0) << "nothing was heard";
     }},
    {"HearTeamLong", Nao, "", "(hear Alpha 1.0 self hi there)",
     WM "parseHearMessage) Tokens more than needed: '(hear Alpha 1.0 self hi there)'\n", 1,
     [](WorldModel* w) {
       // The first word of the text is kept and the surplus is reported. One surplus word counts
       // one error here; the unlabelled row with two of them counts two.
       EXPECT_EQ(w->getLastHeardData().strMsg, "hi");
       EXPECT_EQ(w->getLastHeardData().strTeam, "Alpha");
     }},
    // A time in any number form starts the older form, which leaves no label of the last message.
    {"HearUnlabelledAfterLabelled", Nao, "(hear Solvane 1.0 self hi)", "(hear 1.0e+0 self ho)", "", 0,
     [](WorldModel* w) {
       // Whether the first word is a number decides between the two forms, and 1.0e+0 is one. The
       // label Solvane of the message before must then be cleared, or the new text would be
       // credited to our team.
       EXPECT_EQ(w->getLastHeardData().strTeam, "");
       EXPECT_FALSE(w->getLastHeardData().bOurTeam);
       EXPECT_EQ(w->getLastHeardData().strMsg, "ho");
     }},

    // See
    {"SeeSplit", Nao, "", "(See ;)",
     WM "updateFromSeeMessage) Could not split S-Expression: '(See ;)'\n", 1, NO_CHECK},
    {"SeeHead", Nao, "(time (now 1))", "(Sea (B (pol 1 0 0)))",
     WM "updateFromSeeMessage) this is not a See message: '(Sea (B (pol 1 0 0)))'\n", 1,
     [](WorldModel* w) {
       // The wrong head stops the node before anything is read from it. So the time of the last
       // vision stays 0 instead of becoming 1, and the well-formed ball inside is not seen.
       EXPECT_EQ(w->getTimeLastSeeMessage(), 0);
       EXPECT_EQ(w->getConfidence(OBJECT_BALL), 0);
     }},
    // Vision without three landmarks cannot place the agent.
    {"SeeNothing", Nao, "(time (now 1))", "(See)", "", 1,
     [](WorldModel* w) { EXPECT_EQ(w->getTimeLastSeeMessage(), 1); }},
    {"SeeUnknownNode", Nao, "", SEE "(Q (pol 1 2 3) (pol 4 5 6)))",
     WM "updateFromSeeMessage) Unknown visual node: '(Q (pol 1 2 3) (pol 4 5 6))'\n", 1, NO_CHECK},

    // B
    {"Ball", Nao, "(time (now 2))", SEE "(B (pol 2 90 0)))", "", 0,
     [](WorldModel* w) {
       // SEE leaves its See node open, which is why these rows end in one parenthesis more than
       // they seem to need. The ball rows below all describe this same point in different
       // spellings. The signed one gets there with two negatives: at -90 degrees the sine is -1,
       // and times -2 that gives y = 2.
       expectNear(w->getRelativePosition(OBJECT_BALL), VecPosition(0, 2, 0));
       EXPECT_EQ(w->getTimeLastSeen(OBJECT_BALL), 2);
     }},
    // The server's plain numbers, read in place, and every other form the general way.
    {"BallPolarPlain", Nao, "(time (now 2))", SEE "(B (pol 2 90 0)))", "", 0,
     [](WorldModel* w) { expectNear(w->getRelativePosition(OBJECT_BALL), VecPosition(0, 2, 0)); }},
    {"BallPolarPlainSigned", Nao, "(time (now 2))", SEE "(B (pol -2.0 -90.00 -0)))", "", 0,
     [](WorldModel* w) { expectNear(w->getRelativePosition(OBJECT_BALL), VecPosition(0, 2, 0)); }},
    {"BallPolarExtraWord", Nao, "(time (now 2))", SEE "(B (pol 2 90 0 7)))", "", 0,
     [](WorldModel* w) { expectNear(w->getRelativePosition(OBJECT_BALL), VecPosition(0, 2, 0)); }},
    {"BallPolarTwoBlanks", Nao, "(time (now 2))", SEE "(B (pol  2 90 0)))", "", 0,
     [](WorldModel* w) { expectNear(w->getRelativePosition(OBJECT_BALL), VecPosition(0, 2, 0)); }},
    {"BallPolarExponent", Nao, "(time (now 2))", SEE "(B (pol 2e0 90 0)))", "", 0,
     [](WorldModel* w) { expectNear(w->getRelativePosition(OBJECT_BALL), VecPosition(0, 2, 0)); }},
    {"BallPolarBarePoints", Nao, "(time (now 2))", SEE "(B (pol 2. +90 .0)))", "", 0,
     [](WorldModel* w) { expectNear(w->getRelativePosition(OBJECT_BALL), VecPosition(0, 2, 0)); }},
    {"BallPolarBlankBeforeEnd", Nao, "(time (now 2))", SEE "(B (pol 2 90 0 )))", "", 0,
     [](WorldModel* w) { expectNear(w->getRelativePosition(OBJECT_BALL), VecPosition(0, 2, 0)); }},
    {"BallSplit", Nao, "", SEE "(B ;))",
     WM "parseBallInfo) Could not split S-Expression: '(B ;)'\n", 1, NO_CHECK},
    {"BallShort", Nao, "", SEE "(B))", WM "parseBallInfo) insufficient data: '(B)'\n", 1,
     NO_CHECK},
    {"BallHead", Nao, "", SEE "(Ball (pol 1 0 0)))",
     WM "parseBallInfo) This is not a ball node: '(Ball (pol 1 0 0))'\n", 1, NO_CHECK},
    {"BallPolar", Nao, "", SEE "(B (pol 1 0)))",
     WM "parseBallInfo) Parse error on ball polar coordinates: (pol 1 0)\n", 1,
     [](WorldModel* w) { EXPECT_EQ(w->getConfidence(OBJECT_BALL), 0); }},
    {"BallToken", Nao, "", SEE "(B (pos 1 0 0) (pol 3 0 0)))",
     WM "parseBallinfo) Unknown token in parsing ball position: (pos 1 0 0)\n", 1,
     [](WorldModel* w) { expectNear(w->getRelativePosition(OBJECT_BALL), VecPosition(3, 0, 0)); }},

    // landmarks
    {"Landmark", Nao, "", SEE "(F2R (pol 10 -30 1)))", "", 0,
     [](WorldModel* w) {
       // The name in the message and the object type differ: F2R is stored under OBJECT_FLAG_CRB.
       // It is not among the landmarks in SEE, so what is found here comes from this row's own
       // node.
       expectNear(w->getRelativePosition(OBJECT_FLAG_CRB), fromPolar(10, -30, 1));
       EXPECT_EQ(w->getConfidence(OBJECT_FLAG_CRB), 1);
     }},
    {"LandmarkSplit", Nao, "", SEE "(F2R ;))",
     WM "parseFlagInfo) Could not split S-Expression: '(F2R ;)'\n", 1, NO_CHECK},
    {"LandmarkShort", Nao, "", SEE "(F2R))", WM "parseFlagInfo) insufficient data: '(F2R)'\n", 1,
     [](WorldModel* w) { EXPECT_EQ(w->getConfidence(OBJECT_FLAG_CRB), 0); }},
    {"LandmarkName", Nao, "", SEE "(F3L (pol 1 2 3)))", WM "parseFlagInfo) Unknown flag: F3L\n", 1,
     NO_CHECK},
    {"LandmarkPolar", Nao, "", SEE "(F2R (pol 1 2)))",
     WM "parseFlagInfo) Parse error on flag polar coordinates: (pol 1 2)\n", 1,
     [](WorldModel* w) { EXPECT_EQ(w->getConfidence(OBJECT_FLAG_CRB), 0); }},
    {"LandmarkToken", Nao, "", SEE "(F2R (pos 1 2 3)))",
     WM "parseFlagInfo) Unknown token: '(pos 1 2 3)'\n", 1,
     [](WorldModel* w) {
       EXPECT_EQ(w->getRelativePosition(OBJECT_FLAG_CRB), VecPosition(0, 0, 0));
       EXPECT_EQ(w->getConfidence(OBJECT_FLAG_CRB), 1);
     }},
    {"LandmarkUnknownNode", Nao, "", SEE "(X1L (pol 1 2 3)))",
     WM "updateFromSeeMessage) Unknown visual node: '(X1L (pol 1 2 3))'\n", 1, NO_CHECK},

    // field lines, read like landmarks with two ends
    {"FieldLines", Nao, "", SEE "(L (pol 2 0 0) (pol 2 90 0)) (L (pol 4 -90 0) (pol 1 0 -90)))", "",
     0,
     [](WorldModel* w) {
       // Both lines are kept in the order they were sent, and so are the two ends of each. The
       // second line covers the signs: (pol 4 -90 0) lies at y = -4, and (pol 1 0 -90) straight
       // below at z = -1.
       const std::vector<FieldLineT>& lines = w->getFieldLines();
       ASSERT_EQ(lines.size(), 2u);
       expectNear(lines[0].relStart, VecPosition(2, 0, 0));
       expectNear(lines[0].relEnd, VecPosition(0, 2, 0));
       expectNear(lines[1].relStart, VecPosition(0, -4, 0));
       expectNear(lines[1].relEnd, VecPosition(0, 0, -1));
     }},
    {"FieldLineSplit", Nao, "", SEE "(L ;))",
     WM "parseLineInfo) Could not split S-Expression: '(L ;)'\n", 1,
     [](WorldModel* w) { EXPECT_TRUE(w->getFieldLines().empty()); }},
    {"FieldLineOnePolar", Nao, "", SEE "(L (pol 1 2 3)))",
     WM "parseLineInfo) insufficient data: '(L (pol 1 2 3))'\n", 1,
     [](WorldModel* w) { EXPECT_TRUE(w->getFieldLines().empty()); }},
    {"FieldLineHead", Nao, "", SEE "(Line (pol 1 2 3) (pol 4 5 6)))",
     WM "parseLineInfo) This is not a line node: '(Line (pol 1 2 3) (pol 4 5 6))'\n", 1,
     [](WorldModel* w) { EXPECT_TRUE(w->getFieldLines().empty()); }},
    {"FieldLinePolar", Nao, "", SEE "(L (pol 2 0 0) (pol 4 5)))",
     WM "parseLineInfo) Parse error on line polar coordinates: (pol 4 5)\n", 1,
     [](WorldModel* w) { EXPECT_TRUE(w->getFieldLines().empty()); }},
    {"FieldLineToken", Nao, "", SEE "(L (pol 2 0 0) (pos 1 2 3) (pol 2 90 0)))",
     WM "parseLineInfo) Unknown token: '(pos 1 2 3)'\n", 1,
     [](WorldModel* w) {
       // The unknown compound stands between the two ends and is passed over, so the second pol is
       // still the second end. The line is kept, in contrast to the row FieldLineOneEnd, where
       // just one end is left.
       ASSERT_EQ(w->getFieldLines().size(), 1u);
       expectNear(w->getFieldLines()[0].relEnd, VecPosition(0, 2, 0));
     }},
    {"FieldLineThreeEnds", Nao, "", SEE "(L (pol 2 0 0) (pol 2 90 0) (pol 5 0 0)))",
     WM "parseLineInfo) More than two end points: '(pol 5 0 0)'\n", 1,
     [](WorldModel* w) {
       // The third point is reported and dropped. It must not push out one of the first two, which
       // still make a complete line.
       ASSERT_EQ(w->getFieldLines().size(), 1u);
       expectNear(w->getFieldLines()[0].relStart, VecPosition(2, 0, 0));
       expectNear(w->getFieldLines()[0].relEnd, VecPosition(0, 2, 0));
     }},
    {"FieldLineOneEnd", Nao, "", SEE "(L (pol 2 0 0) (pos 1 2 3)))",
     WM "parseLineInfo) Unknown token: '(pos 1 2 3)'\n" WM
        "parseLineInfo) A line needs two end points: '(L (pol 2 0 0) (pos 1 2 3))'\n",
     2, [](WorldModel* w) { EXPECT_TRUE(w->getFieldLines().empty()); }},

    // P (our team is Solvane)
    {"Teammate", Nao, "", SEE "(P (team Solvane) (id 1) (pol 3 0 0) (head (pol 3 0 5)) "
                              "(rfoot (pol 3 0 -5))))",
     WM "getPlayerPtrFromType) Added teammate #1 to existing teammates\n", 0,
     [](WorldModel* w) {
       // The name equals the team set at the start of the test, so this is one of ours, and no
       // opponent's name is learnt. The parts at 5 degrees up and down leave the position alone,
       // which comes from the robot's own pol. The line about the new teammate is logged without
       // counting as an error.
       expectNear(w->getRelativePosition(OBJECT_TEAMMATE_1), VecPosition(3, 0, 0));
       EXPECT_EQ(w->getOpponentTeamName(), "");
     }},
    {"Opponent", Nao, "", SEE "(P (team Other) (id 1) (pol 2 90 0)))",
     WM "getPlayerPtrFromType) Adding opponent #1 to existing opponents\n", 0,
     [](WorldModel* w) {
       // A team name other than ours makes the player an opponent, and the name is remembered as
       // that of the opposing team.
       expectNear(w->getRelativePosition(OBJECT_OPPONENT_1), VecPosition(0, 2, 0));
       EXPECT_EQ(w->getOpponentTeamName(), "Other");
     }},
    // Team and number in forms beside the server's own, read alike.
    {"PlayerForms", Nao, "", SEE "(P (team  Other ) (id\t+1)(pol 2 90 0)))",
     WM "getPlayerPtrFromType) Adding opponent #1 to existing opponents\n", 0,
     [](WorldModel* w) {
       // The blanks around the name must not become part of it: with them it would be remembered
       // as a different name. The number may be set off by a tab and carry a plus sign.
       expectNear(w->getRelativePosition(OBJECT_OPPONENT_1), VecPosition(0, 2, 0));
       EXPECT_EQ(w->getOpponentTeamName(), "Other");
     }},
    // Today's server names another robot's body parts without a direction to the robot.
    {"PlayerBodyParts", Nao, "",
     SEE "(P (team Alpha) (id 1) (head (pol 6.49 51.12 -9.68)) (rlowerarm (pol 6.39 49.93 -11.09)) "
         "(llowerarm (pol 6.58 49.83 -9.73)) (rfoot (pol 6.55 50.78 -14.45)) "
         "(lfoot (pol 6.67 50.58 -14.25))))",
     WM "getPlayerPtrFromType) Adding opponent #1 to existing opponents\n", 0,
     [](WorldModel* w) {
       // Although there is no pol for the robot itself, the five body parts are enough for it to
       // count as seen in this cycle, with full confidence.
       EXPECT_EQ(w->getConfidence(OBJECT_OPPONENT_1), 1);
       EXPECT_EQ(w->getOpponentTeamName(), "Alpha");
     }},
    {"PlayerSplit", Nao, "", SEE "(P ;))",
     WM "parsePlayerInfo) Could not split S-Expression: '(P ;)'\n", 1, NO_CHECK},
    {"PlayerShort", Nao, "", SEE "(P (team A) (id 1)))",
     WM "parsePlayerInfo) insufficient data: '(P (team A) (id 1))'\n", 1, NO_CHECK},
    {"PlayerHead", Nao, "", SEE "(Px (team A) (id 1) (pol 1 0 0)))",
     WM "parsePlayerInfo) This is not a player visual node: '(Px (team A) (id 1) (pol 1 0 0))'\n",
     1, NO_CHECK},
    {"PlayerTeam", Nao, "", SEE "(P (team) (id 1) (pol 1 0 0)))",
     WM "parsePlayerInfo) Parse error on team compound: (team)\n", 1, NO_CHECK},
    {"PlayerId", Nao, "", SEE "(P (team A) (id) (pol 1 0 0)))",
     WM "parsePlayerInfo) Parse error on id compound: (id)\n", 1, NO_CHECK},
    {"PlayerPolar", Nao, "", SEE "(P (team A) (id 1) (pol 1 0)))",
     WM "parsePlayerInfo) Parse error on pol compound: (pol 1 0)\n", 1,
     [](WorldModel* w) { EXPECT_EQ(w->getOpponentTeamName(), ""); }},
    {"PlayerPartSplit", Nao, "", SEE "(P (team A) (id 1) (pol 1 0 0) (head ;)))",
     WM "parseAgentStructureVision) Could not split S-Expression: '(head ;)'\n" WM
        "getPlayerPtrFromType) Adding opponent #1 to existing opponents\n",
     1, NO_CHECK},
    {"PlayerPartShort", Nao, "", SEE "(P (team A) (id 1) (pol 1 0 0) (head)))",
     WM "parseAgentStructureVision) Insufficient data: '(head)'\n" WM
        "getPlayerPtrFromType) Adding opponent #1 to existing opponents\n",
     1, NO_CHECK},
    {"PlayerPartUnknown", Nao, "", SEE "(P (team A) (id 1) (pol 1 0 0) (tail (pol 1 0 0))))",
     WM "parsePlayerInfo) Unknown token: (tail (pol 1 0 0))\n" WM
        "getPlayerPtrFromType) Adding opponent #1 to existing opponents\n",
     1, NO_CHECK},
    {"PlayerWithoutNumber", Nao, "", SEE "(P (team A) (pol 1 0 0) (head (pol 1 0 0))))",
     WM "parsePlayerInfo) No player number was given\n", 1, NO_CHECK},
    {"PlayerNumberTwelve", Nao, "", SEE "(P (team A) (id 12) (pol 1 0 0)))",
     WM "parsePlayerInfo) Player number out of range! : 12\n", 1,
     [](WorldModel* w) {
       // The number is checked before the player is entered: with a confidence threshold of 0.0
       // the list of opponents is still empty, and not even the team name A is taken over.
       ObjectList opponents;
       w->getListOfObjects(opponents, OBJECT_SET_OPPONENTS, 0.0);
       EXPECT_TRUE(opponents.empty());
       EXPECT_EQ(w->getOpponentTeamName(), "");
     }},
    {"PlayerNumberZero", Nao, "", SEE "(P (team A) (id 0) (pol 1 0 0)))",
     WM "parsePlayerInfo) Player number out of range! : 0\n", 1, NO_CHECK},
};

// Joins the world model fixture with the table as its source of parameters. GoogleTest builds a
// new fixture object for each row, so no state passes from one row to the next.
class PerceptionGrammarTest : public WorldModelTest,
                              public ::testing::WithParamInterface<GrammarCase> {};

// Brings the model into the row's starting state, sends the node and compares log, return value
// and error count with the row before its own check looks at the model. The order matters: the
// robot has to be loaded before a preparing message can move its joints, and the log position is
// taken after both.
TEST_P(PerceptionGrammarTest, NodeIsReadOrReported) {
  const GrammarCase& c = GetParam();
  // Makes Solvane our team. The player and hear rows need this before any message arrives, as the
  // name decides between teammate and opponent.
  WorldModel::initWorldModel("Solvane", 7);
  // The clock of a running game: hearing and vision are stamped with a time later than the
  // initial one.
  ASSERT_TRUE(update("(time (now 1.00))"));
  ScratchFolder scratch;
  if (c.robot == WithUniversalJoint) {
    // The robot's description is text in this file, but the scene graph loads from a file, so it
    // is written to the scratch folder first. If the loading fails, the row ends here, since its
    // joint names would mean nothing on another body.
    ASSERT_TRUE(agent()->getSceneGraph()->loadFromFile(scratch.write("uj.rsg", UniversalRobot)));
  }
  // An empty preparing message is left out, not sent as an update without content. One that is
  // rejected ends the row, because its values are what the checks build on.
  if (*c.strBefore != '\0') {
    ASSERT_TRUE(update(c.strBefore)) << log->text();
  }
  // Marks the end of what the preparation has logged. The comparison below is for the exact text
  // from here on, so an additional line is as much a failure as a missing one.
  const std::size_t from = log->text().size();
  const bool bAccepted = update(c.strBody);
  std::string strExpected = c.strLog;
  // The update adds this line itself after the messages of the parsers. The table leaves it out
  // and it is built here from the count, so that a row does not have to state its number twice.
  if (c.iErrors != 0)
    strExpected += "(WorldModel::updateFromServerMsg) " + std::to_string(c.iErrors) +
                   " erros occured updating WorldModel\n";
  EXPECT_EQ(log->text().substr(from), strExpected);
  // The return value and the count must agree: an update is accepted exactly when it has no
  // errors, even if it has logged something, as a newly seen player does.
  EXPECT_EQ(bAccepted, c.iErrors == 0);
  EXPECT_EQ(reportedErrors(from), c.iErrors);
  // Calling an empty std::function would throw, so rows with NO_CHECK are sorted out first.
  if (c.check)
    c.check(wm);
}

// Runs the test once for each row. The names come from the table in place of running numbers, so a
// single row can be picked with a filter and keeps its name when others are added before it.
INSTANTIATE_TEST_SUITE_P(EveryNode, PerceptionGrammarTest, ::testing::ValuesIn(GrammarCases),
                         [](const ::testing::TestParamInfo<GrammarCase>& info) {
                           return std::string(info.param.strName);
                         });

// A message is split as a whole before any node is read. The final parenthesis of the game state
// is missing here, so even the complete time node in front of it has no effect: the time stays 0
// and the play mode is the initial one.
TEST_F(WorldModelTest, MessageThatDoesNotSplitChangesNothing) {
  EXPECT_FALSE(update("(time (now 1))(GS (t 2) (pm PlayOn)"));
  // The quoted text starts with two parentheses because the message is put into a pair of its own
  // before splitting, which turns a row of nodes into one list. The outer closing one is used up
  // by the open game state. No summary line follows.
  EXPECT_EQ(log->text(), "(WorldModel::updateFromServerMsg) Could not split S-Expression: "
                         "'((time (now 1))(GS (t 2) (pm PlayOn))'\n");
  EXPECT_EQ(wm->getTime(), 0);
  EXPECT_EQ(wm->getPlayMode(), PM_BEFORE_KICK_OFF);
}

TEST_F(WorldModelTest, EmptyMessageOnlyUpdates) {
  ASSERT_TRUE(update("(time (now 1.00))"));
  // Placed by hand, since no landmark has been seen yet. The empty message must leave this
  // position exactly as it is, and so the comparison below has no tolerance.
  agent()->setGlobalPosition(VecPosition(1, 2, 0.5), 0);
  EXPECT_TRUE(update(""));
  EXPECT_EQ(log->text(), "");
  EXPECT_EQ(wm->getTime(), 1);
  EXPECT_EQ(wm->getAgentPosition(), VecPosition(1, 2, 0.5));
}

// Hearing and vision take the simulator time current when they are read.
TEST_F(WorldModelTest, NodesAreReadInMessageOrder) {
  ASSERT_TRUE(update("(time (now 1))"));
  // The new time stands last on purpose: vision and hearing come before it and must carry the old
  // time 1, while the model ends at 2. The 4.0 is the time in the message and plays no part in
  // this. The return value is not looked at, because a ball alone cannot place the agent and that
  // counts as an error.
  update("(See (B (pol 1 0 0)))(hear 4.0 self hi)(time (now 2))");
  EXPECT_EQ(wm->getTime(), 2);
  EXPECT_EQ(wm->getTimeLastSeen(OBJECT_BALL), 1);
  EXPECT_EQ(wm->getTimeLastSeeMessage(), 1);
  EXPECT_EQ(wm->getTimeLastHearMessage(), 1);
}

// The toes of type 4 are read like any other joint and foot sensor; the standard body has none.
TEST_F(WorldModelTest, ToesOfTypeFourAreReadLikeTheOtherJointsAndFeet) {
  // Two toe joints and one toe force sensor, written in the same node forms as the others. The
  // same message is sent to both bodies, so that only the body decides whether it is accepted.
  const std::string strToes = "(time (now 1))(HJ (n llj7) (ax 20.5))(HJ (n rlj7) (ax -1))"
                              "(FRP (n rf1) (c 0.01 0.02 0.00) (f 0.00 0.00 4.50))";
  ASSERT_TRUE(wm->setAgentModel(MODEL_NAO, 4));
  EXPECT_TRUE(update(strToes)) << log->text();
  EXPECT_EQ(angle(wm, "llj7"), 20.5);
  EXPECT_EQ(angle(wm, "rlj7"), -1);
  VecPosition c, f;
  ASSERT_TRUE(wm->getFRP("rf1", c, f));
  expectNear(f, VecPosition(0, 0, 4.5));

  // Without the type argument the standard body replaces the one with toes. The three sensor nodes
  // are then unknown and count one error each, while the time node is still read.
  ASSERT_TRUE(wm->setAgentModel(MODEL_NAO));
  const std::size_t from = log->text().size();
  EXPECT_FALSE(update(strToes));
  EXPECT_EQ(reportedErrors(from), 3) << log->text();
}

// The model is set up again without a robot. What needs a body part must be reported, and what
// concerns the game, the ball or other players must still arrive.
TEST_F(WorldModelTest, PerceptionBeforeAnyRobotModelIsReportedNotFatal) {
  destroy();
  create(false);
  // Three landmarks from both halves are included, so that localisation adds no error to the
  // count. The word self in the hear node needs no robot either.
  EXPECT_FALSE(update("(time (now 1.5))(GS (unum 3) (team left) (t 0.5) (pm PlayOn))"
                      "(GYR (n torso) (rt 1 2 3))(ACC (n torso) (a 1 2 3))"
                      "(FRP (n lf) (c 1 2 3) (f 4 5 6))(HJ (n hj1) (ax 1))"
                      "(UJ (n laj1_2) (ax1 1) (ax2 2))(hear 1.0 self hi)"
                      "(See (G1L (pol 9 173 -1)) (G1R (pol 9 7 -1)) (F1L (pol 11 146 -3))"
                      " (B (pol 2 0 0)) (P (team A) (id 2) (pol 3 0 0) (head (pol 3 0 1))))"));
  // The time, game state, hear and vision nodes add nothing to the count; the one vision error is
  // the opponent's head. The opponent itself is still entered, with full confidence, as the last
  // expectation shows.
  EXPECT_EQ(reportedErrors(), 6) << "gyro, accelerometer, foot, two joints, a body part: "
                                 << log->text();
  EXPECT_EQ(wm->getTime(), 1.5);
  EXPECT_EQ(wm->getAgentNumber(), 3);
  EXPECT_EQ(wm->getPlayMode(), PM_PLAY_ON);
  EXPECT_EQ(wm->getConfidence(OBJECT_BALL), 1);
  EXPECT_EQ(wm->getConfidence(OBJECT_OPPONENT_2), 1);
}

// The game state counts the goals by side; ours and theirs follow once the side is known, also
// for a score that came before it.
TEST_F(WorldModelTest, GoalsAreOursAndTheirsByOurSide) {
  // The score is sent twice, first 2 to 1 and then 4 to 3, left before right. For the left side
  // ours are 2 and then 4, for the right side 1 and then 3.
  const struct {
    const char* strSide;
    int iUs, iThem;
    int iUsLater, iThemLater; // after (sl 4) (sr 3)
  } cases[] = {{"left", 2, 1, 4, 3}, {"right", 1, 2, 3, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strSide);
    // A new model for each row, because the first message has to arrive while the side is still
    // unknown; the side of the row before would otherwise remain.
    destroy();
    create(true, {3, 4});
    ASSERT_TRUE(update("(time (now 1.00))(GS (sl 2) (sr 1) (t 0.00) (pm BeforeKickOff))"))
        << log->text();
    EXPECT_EQ(wm->getGoalsLeft(), 2);
    EXPECT_EQ(wm->getGoalsRight(), 1);
    // The counts by side are stored at once, but without a side there is no ours and theirs yet,
    // and both must say so instead of showing a number that looks like a score.
    EXPECT_EQ(wm->getGoalsUs(), UnknownIntValue);
    EXPECT_EQ(wm->getGoalsThem(), UnknownIntValue);
    // The score line in the log is followed by a rule of 59 underscores. Searching for both
    // together, with the line break in front, makes sure that the whole line is matched and not a
    // part of a longer one.
    const std::string strRule = "\n" + std::string(59, '_') + "\n";
    EXPECT_NE(log->text().find("\n(score (left 2) (right 1))" + strRule), std::string::npos)
        << log->text();

    // Searches after this point see only what the second message has logged, so the earlier dump,
    // which names left and right, is kept out.
    std::size_t from = log->text().size();
    // Brings the side but no score. The goals expected now must therefore come from the counts
    // remembered from the first message.
    ASSERT_TRUE(update("(time (now 1.02))(GS (unum 7) (team " + std::string(c.strSide) +
                       ") (t 0.00) (pm BeforeKickOff))"));
    EXPECT_EQ(wm->getGoalsUs(), c.iUs);
    EXPECT_EQ(wm->getGoalsThem(), c.iThem);
    EXPECT_NE(log->text().find("\n(score (us " + std::to_string(c.iUs) + ") (them " +
                                   std::to_string(c.iThem) + "))" + strRule,
                               from),
              std::string::npos)
        << log->text().substr(from);

    // The reverse case: a new score without a side. The side learnt in the message before still
    // applies to it.
    ASSERT_TRUE(update("(time (now 1.04))(GS (sl 4) (sr 3) (t 0.02) (pm PlayOn))"));
    EXPECT_EQ(wm->getGoalsUs(), c.iUsLater);
    EXPECT_EQ(wm->getGoalsThem(), c.iThemLater);
  }
}

// Messages as the simulation server sends them, one body per line.
class ServerSampleTest : public WorldModelTest {
protected:
  // Reads the sample before the model is set up. If the file is absent, the skip leaves this
  // function early and the test body does not run. The number of messages is asserted because the
  // tests below rely on the sample being complete, for instance when they count the messages with
  // vision.
  void SetUp() override {
    std::ifstream in(std::string(TARNVIK_SHARED_DIR) + "/fixtures/perceptions/server-sample.txt");
    if (!in)
      GTEST_SKIP() << "the server sample is not beside the checkout (" TARNVIK_SHARED_DIR ")";
    // Blank lines are dropped, so the list holds messages alone, in the order of the file. That
    // order matters, as the tests send them to one model and carry expectations from one to the
    // next.
    for (std::string strLine; std::getline(in, strLine);)
      if (!strLine.empty())
        lines.push_back(strLine);
    ASSERT_EQ(lines.size(), 6u);
    WorldModelTest::SetUp();
  }
  std::vector<std::string> lines;
};

// The two ends of each field line "(L (pol ...) (pol ...))" of a See node, as polar triples.
std::vector<std::vector<double>> linePolars(const std::string& strSee) {
  std::vector<std::vector<double>> ends;
  // The outer parentheses of the See node are cut off so that the field lines inside become nodes
  // of the top level, where the search finds them.
  for (const std::string& strLine : Perception::nodes(strSee.substr(1, strSee.size() - 2), "L")) {
    Vorn::StringList tokens;
    Vorn::SLangParser::parseSExpression(strLine, tokens, nullptr);
    // Token 0 is the head L; the end points follow. All lines go into one flat list, so line i has
    // its ends at 2 * i and 2 * i + 1.
    for (std::size_t i = 1; i < tokens.size(); ++i) {
      std::vector<double> pol;
      // Both ends of a line have the same key pol. Each is therefore wrapped into a small node of
      // its own before its three numbers are looked up, since a search by key in the whole node
      // could not tell the two apart.
      for (std::size_t k = 0; k < 3; ++k)
        pol.push_back(Perception::number("(L " + tokens[i] + ")", "pol", k));
      ends.push_back(pol);
    }
  }
  return ends;
}

// Takes the three numbers behind a key of a node: for (GYR (n torso) (rt 1 2 3)) and the key rt
// this is (1, 2, 3).
VecPosition vectorOf(const std::string& strNode, const std::string& strKey) {
  return VecPosition(Perception::number(strNode, strKey, 0), Perception::number(strNode, strKey, 1),
                     Perception::number(strNode, strKey, 2));
}

// The expected values are read out of the message text by the Perception helpers, independently of
// the world model's own parsers. What a message may leave out is carried along in the variables
// below, so that they describe what the model should still know.
TEST_F(ServerSampleTest, EveryMessageLandsInTheModel) {
  int iCycles = 0, iNumber = -1;
  double dTime = 0;
  SideT side = SIDE_ILLEGAL;
  std::size_t uiSeen = 0;
  for (const std::string& strLine : lines) {
    SCOPED_TRACE(strLine.substr(0, 60));
    // The return value is left aside: few landmarks can make the localisation fail, which does not
    // concern the values compared here. The next test looks at the errors.
    update(strLine);
    const double dNow = Perception::number(Perception::node(strLine, "time"), "now");
    // Follows the rule the time rows of the table fix: a cycle is counted when the time has grown,
    // not for each message.
    iCycles += dNow > dTime ? 1 : 0;
    dTime = dNow;
    EXPECT_EQ(wm->getTime(), dNow);
    EXPECT_EQ(wm->getCurrentCycle(), iCycles);

    const std::string strGS = Perception::node(strLine, "GS");
    EXPECT_EQ(wm->getGameTime(), Perception::number(strGS, "t"));
    EXPECT_EQ(wm->getPlayMode(),
              SoccerTypes::getPlayModeFormStr(Perception::compound(strGS, "pm").at(0)));
    // A game state may come without number and side. The last ones sent then still hold; before
    // the first, the expectation is -1 and SIDE_ILLEGAL.
    if (!Perception::compound(strGS, "unum").empty()) {
      iNumber = static_cast<int>(Perception::number(strGS, "unum"));
      side = SoccerTypes::getSideFromStr(Perception::compound(strGS, "team").at(0));
    }
    EXPECT_EQ(wm->getAgentNumber(), iNumber);
    EXPECT_EQ(wm->getSide(), side);

    // The names of joints and sensors are taken from the message as well, so the test covers
    // whatever nodes the sample contains, without a list of its own.
    for (const std::string& strNode : Perception::nodes(strLine, "HJ")) {
      const std::string strJoint = Perception::compound(strNode, "n").at(0);
      EXPECT_NEAR(wm->getJointAngle(strJoint), Perception::number(strNode, "ax"), 1e-12)
          << strJoint;
    }
    const std::string strGyro = Perception::node(strLine, "GYR");
    expectNear(wm->getGyroscope(Perception::compound(strGyro, "n").at(0)), vectorOf(strGyro, "rt"),
               1e-12);
    const std::string strAcc = Perception::node(strLine, "ACC");
    expectNear(accelerometer(Perception::compound(strAcc, "n").at(0)), vectorOf(strAcc, "a"),
               1e-12);
    for (const std::string& strNode : Perception::nodes(strLine, "FRP")) {
      VecPosition center, force;
      ASSERT_TRUE(wm->getFRP(Perception::compound(strNode, "n").at(0), center, force));
      expectNear(center, vectorOf(strNode, "c"), 1e-12);
      expectNear(force, vectorOf(strNode, "f"), 1e-12);
    }

    const std::string strSee = Perception::node(strLine, "See");
    // Not every message has vision. The rest of the loop needs it, and the joints, sensors and
    // game state have been compared by now.
    if (strSee.empty())
      continue;
    ++uiSeen;
    EXPECT_EQ(wm->getTimeLastSeeMessage(), dNow);
    const struct {
      const char* strName;
      ObjectT obj;
    } visible[] = {{"B", OBJECT_BALL},
                   {"F1L", OBJECT_FLAG_CLT},
                   {"F1R", OBJECT_FLAG_CRT},
                   {"G1R", OBJECT_FLAG_GRT},
                   {"G2R", OBJECT_FLAG_GRB}};
    // An object missing from this See node is passed over, because its position in the model may
    // be from an earlier cycle. For those present, the time last seen must be the present one,
    // which shows that the value is new.
    for (const auto& v : visible) {
      double pol[3];
      if (!Perception::polar(strSee, v.strName, pol))
        continue;
      expectNear(wm->getRelativePosition(v.obj), fromPolar(pol[0], pol[1], pol[2]), 1e-9);
      EXPECT_EQ(wm->getTimeLastSeen(v.obj), dNow) << v.strName;
    }
    // This fixture sets no team name, so Alpha cannot be recognised as ours and has to be entered
    // as the opposing team.
    if (strSee.find("(P (team Alpha)") != std::string::npos) {
      EXPECT_EQ(wm->getOpponentTeamName(), "Alpha") << "no team name of our own was given";
    }
  }
  // Guards the checks on vision: if the See nodes were no longer found, the loop would skip them
  // without a failure.
  EXPECT_EQ(uiSeen, 2u);
}

// Nothing of today's server is a parse error: the only errors left are those of localisation,
// which the sample's few landmarks cannot always give; without vision the dump is logged.
TEST_F(ServerSampleTest, TodaysNodesAreReadWithoutErrors) {
  std::size_t uiLines = 0;
  for (const std::string& strLine : lines) {
    SCOPED_TRACE(strLine.substr(0, 60));
    const std::size_t from = log->text().size();
    const bool bAccepted = update(strLine);
    // Localising once more after the update returns the number of errors this step gives in the
    // present state. If the update has reported exactly as many, the parsers have contributed
    // none.
    const int iPoseErrors = wm->localizeWithFlags();
    EXPECT_EQ(reportedErrors(from), iPoseErrors) << log->text().substr(from);
    EXPECT_EQ(bAccepted, iPoseErrors == 0);
    // Goes through the new log line by line. rfind with position 0 can match only at the start, so
    // this tests for a prefix: allowed are the lines of the update itself and the notice of a new
    // opponent, and a line from any parser fails the test.
    std::istringstream logged(log->text().substr(from));
    for (std::string strLogged; std::getline(logged, strLogged);)
      EXPECT_TRUE(strLogged.rfind("(WorldModel::updateFromServerMsg) ", 0) == 0 ||
                  strLogged.rfind("(WorldModel::getPlayerPtrFromType) Adding opponent", 0) == 0)
          << strLogged;

    const std::string strGS = Perception::node(strLine, "GS");
    EXPECT_EQ(wm->getGoalsLeft(), Perception::number(strGS, "sl"));
    EXPECT_EQ(wm->getGoalsRight(), Perception::number(strGS, "sr"));
    const std::string strSee = Perception::node(strLine, "See");
    // Without vision the model keeps the lines of an earlier cycle, which have no counterpart in
    // this message to compare with.
    if (strSee.empty())
      continue;
    const std::vector<std::vector<double>> ends = linePolars(strSee);
    const std::vector<FieldLineT>& seen = wm->getFieldLines();
    // Two ends in the text for each line in the model. This must hold before the loop, which reads
    // ends by index up to twice the number of lines.
    ASSERT_EQ(seen.size() * 2, ends.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      expectNear(seen[i].relStart, fromPolar(ends[2 * i][0], ends[2 * i][1], ends[2 * i][2]));
      expectNear(seen[i].relEnd,
                 fromPolar(ends[2 * i + 1][0], ends[2 * i + 1][1], ends[2 * i + 1][2]));
    }
    uiLines += seen.size();
  }
  // If no line had been read from text and model alike, the comparisons above would have passed
  // without comparing anything.
  EXPECT_GT(uiLines, 0u) << "the sample shows field lines";
}

} // namespace
