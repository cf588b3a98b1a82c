/*
 * Sets down by hand what each timed motion should hold, so that motion data can be checked against
 * a second, separately written copy. An ExpectedMotion is read by phase number: for phase p,
 * ends[p] closes it, cell p of each row gives the target and factor, and orders[p] gives the
 * sequence of the calls. The call orders stand before the motions because these copy them while
 * the constants are being initialised, which runs from top to bottom. As namespace-scope constants
 * they have internal linkage, so each source file that includes the header gets its own copies.
 */
#ifndef MOTION_EXPECTED_H
#define MOTION_EXPECTED_H

// The timed motions as their tables are written down: one row per mover, one column per phase,
// each cell "target (factor)" in degrees or "-" for a mover the phase does not call, and per
// phase the order of the calls. Tests compare the motion data and the commands on the wire
// with these.

#include <cmath>
#include <string>
#include <vector>

// One mover's line of a table. A mover that no phase of the motion calls needs no row at all, as
// with arm_rotate_l and arm_rotate_r in FrontGetUp; one called in at least one phase needs a cell
// for each phase, with "-" in the others.
struct ExpectedRow {
  // Matched by its text with the names in the call orders, so the spelling must be the same in
  // both places.
  std::string mover;
  // The position of a cell is its phase number, so leaving out a "-" would shift the later cells
  // into earlier phases. In FrontGetUp the second cell of arm_l, "0 (1.5)", is target 0 degrees
  // with factor 1.5 from 1.5 s to 2 s. A "0" is not the same as "-": the first turns the joint to
  // 0 degrees, the second makes no call for it in that phase.
  std::vector<std::string> cells;
};

// The motions below fill these fields by position, so the order of the fields is part of their
// meaning: baseGain and defaultFactor are both doubles, and swapping them would still compile. The
// lengths must agree too: ends, orders and the cells of each row all have one entry per phase,
// which MotionTablesTest asserts before it compares anything.
struct ExpectedMotion {
  // Must equal the name in the motion data. It also becomes the last part of the test's name, so
  // it has to be unique among the motions and made of letters and digits, without spaces.
  std::string name;
  // Shared by all movers of the motion and multiplied by the factor of the cell. As the playback
  // in OwnGetUpContactTest works it out, the speed in degrees per second is factor times base gain
  // times the degrees left to go: at GainStanding, about 1.146, factor 6 with 10 degrees left
  // gives about 68.8.
  double baseGain;
  // The two turn steps set 3 here and write bare targets, so their "-90" stands for -90 degrees
  // with factor 3. The other motions write the factor into each called cell and leave this at 0.
  double defaultFactor; // for cells without a factor; 0 when every cell has one
  // Seconds from the start of the motion, ascending; a phase begins where the one before it ends,
  // and the bound itself belongs to the later phase. With {1.5, 2, 3, 4, 5} the time 1.5 falls
  // into the second phase and 5 is past the motion. A first end of 0, as in WalkStride and the
  // turn steps, makes the first phase a preparation that is in force only for times before the
  // start.
  std::vector<double> ends;
  // The sequence of the rows is for reading only and does not set the sequence of the calls.
  // LeftTurnStep lists the right leg first, yet its two step phases call the left leg first,
  // because orders says so.
  std::vector<ExpectedRow> rows;
  // One list may serve phases that call different movers, because those without a cell drop out.
  // GetUpOrder names 20 movers: in the first phase of FrontGetUp the two arm_rotate movers have no
  // row and the two hip_rotate movers have "-", which leaves 16 calls, while the third phase of
  // BackGetUp makes all 20.
  std::vector<std::vector<std::string>> orders; // per phase, movers without a cell skipped
};

// The base gains, from radians to degrees written out here on their own.
const double GainStanding = 0.02 * 180 / M_PI;
// About 3.438, three times GainStanding, and used by the stride and both turn steps. With the turn
// steps' factor 3 it comes to about 10.3 degrees per second for each degree left to go.
const double GainGait = 0.06 * 180 / M_PI;
// About 4.584. The factors of the kick are to be read against this doubled gain: knee_r at factor
// 6 asks for about 27.5 degrees per second for each degree left to go, so a large swing soon asks
// for more than a joint's top speed, which then limits it.
const double GainKick = 2 * (0.04 * 180 / M_PI);

// Call orders.
const std::vector<std::string> GetUpOrder = {
    "arm_l",      "arm_side_l",   "arm_r",        "arm_side_r",   "hip_l",
    "hip_side_l", "hip_r",        "hip_side_r",   "ankle_l",      "ankle_side_l",
    "ankle_r",    "ankle_side_r", "knee_l",       "knee_r",       "elbow_l",
    "elbow_r",    "arm_rotate_l", "arm_rotate_r", "hip_rotate_l", "hip_rotate_r"};
// The same 20 movers as GetUpOrder, but with the knees ahead of the ankles. It closes all four
// get-ups; the test compares call by call, so using GetUpOrder there would fail even though the
// targets are the same.
const std::vector<std::string> GetUpLastOrder = {
    "arm_l",      "arm_side_l",   "arm_r",        "arm_side_r",   "hip_l",
    "hip_side_l", "hip_r",        "hip_side_r",   "knee_l",       "knee_r",
    "ankle_l",    "ankle_side_l", "ankle_r",      "ankle_side_r", "elbow_l",
    "elbow_r",    "arm_rotate_l", "arm_rotate_r", "hip_rotate_l", "hip_rotate_r"};
// For the pose held before the stride starts, the right side ahead of the left throughout. Like
// the other walk orders it names only leg movers, so the stride leaves the arms uncalled.
const std::vector<std::string> WalkPreparationOrder = {
    "hip_r",  "hip_side_r", "hip_l",        "hip_side_l", "knee_r",
    "knee_l", "ankle_r",    "ankle_side_r", "ankle_l",    "ankle_side_l"};
// Left ahead of right at the hips, knees and ankles, for the two phases from 0 to 1.2 s.
const std::vector<std::string> WalkEarlyOrder = {
    "hip_l",  "hip_side_l", "hip_r",        "hip_side_r", "knee_l",
    "knee_r", "ankle_l",    "ankle_side_l", "ankle_r",    "ankle_side_r"};
// For 1.2 to 1.6 s: the hips still go left first, but the knees and ankles now go right first.
const std::vector<std::string> WalkLateOrder = {"hip_l",   "hip_side_l",  "hip_r",   "hip_side_r",
                                                "knee_r",  "knee_l",      "ankle_r", "ankle_side_r",
                                                "ankle_l", "ankle_side_l"};
// For 1.6 to 2 s: hips right first, knees left first, ankles right first. The side changes from
// joint to joint, so this order cannot be replaced by one of the lists that keep to a single side.
const std::vector<std::string> WalkLastOrder = {"hip_r",   "hip_side_r",  "hip_l",   "hip_side_l",
                                                "knee_l",  "knee_r",      "ankle_r", "ankle_side_r",
                                                "ankle_l", "ankle_side_l"};
// Arms first, then the legs in the same sequence as RightLegFirstOrder. Used for the preparation
// of LeftTurnStep and for TurnBalance.
const std::vector<std::string> RightSideFirstOrder = {
    "arm_r",      "arm_side_r",   "arm_l",      "arm_side_l",  "hip_r",
    "hip_side_r", "hip_l",        "hip_side_l", "knee_r",      "knee_l",
    "ankle_r",    "ankle_side_r", "ankle_l",    "ankle_side_l"};
// The mirror image of RightSideFirstOrder, used for the preparation of RightTurnStep and for
// WalkBalance. WalkBalance and TurnBalance have equal targets and factors for each mover, so the
// order of the calls is what tells their phases apart.
const std::vector<std::string> LeftSideFirstOrder = {
    "arm_l",      "arm_side_l",   "arm_r",      "arm_side_r",  "hip_l",
    "hip_side_l", "hip_r",        "hip_side_r", "knee_l",      "knee_r",
    "ankle_l",    "ankle_side_l", "ankle_r",    "ankle_side_r"};
// A copy, so a change to WalkEarlyOrder also changes what is expected of the step phases of
// LeftTurnStep. It has to stay below WalkEarlyOrder, which must be initialised before it is
// copied.
const std::vector<std::string> LeftLegFirstOrder = WalkEarlyOrder;
// The same sequence as WalkPreparationOrder but a list of its own, so the steps of RightTurnStep
// and the preparation of the stride can change independently.
const std::vector<std::string> RightLegFirstOrder = {
    "hip_r",  "hip_side_r", "hip_l",        "hip_side_l", "knee_r",
    "knee_l", "ankle_r",    "ankle_side_r", "ankle_l",    "ankle_side_l"};
// For the first and last phase of the kick, the two that move the arms. The ankles come before the
// knees here, unlike in LeftSideFirstOrder, which names the same 14 movers.
const std::vector<std::string> KickStandOrder = {
    "arm_l",      "arm_side_l",   "arm_r",      "arm_side_r", "hip_l",
    "hip_side_l", "hip_r",        "hip_side_r", "ankle_l",    "ankle_side_l",
    "ankle_r",    "ankle_side_r", "knee_l",     "knee_r"};
// KickStandOrder without its arms, for the three phases from 2 to 5 s.
const std::vector<std::string> KickSwingOrder = {
    "hip_l",        "hip_side_l", "hip_r",        "hip_side_r", "ankle_l",
    "ankle_side_l", "ankle_r",    "ankle_side_r", "knee_l",     "knee_r"};
// For 5 to 6 s, where the knees move ahead of the ankles. The sequence equals WalkEarlyOrder but
// is written out separately, so changes to the walk do not reach the kick.
const std::vector<std::string> KickLastSwingOrder = {
    "hip_l",  "hip_side_l", "hip_r",        "hip_side_r", "knee_l",
    "knee_r", "ankle_l",    "ankle_side_l", "ankle_r",    "ankle_side_r"};

// clang-format off
// Lying on the front, done after 5 s.
const ExpectedMotion FrontGetUp{
    "frontGetUp", GainStanding, 0,
    {1.5, 2, 3, 4, 5},
    {
        //                 0-1.5 s   1.5-2 s      2-3 s       3-4 s      4-5 s
        {"arm_l",         {"10 (6)",  "0 (1.5)",    "0 (6)",     "0 (3)",    "-90 (6)"}},
        {"arm_side_l",    {"0 (6)",   "0 (1.5)",    "0 (6)",     "0 (3)",    "0 (6)"}},
        {"arm_r",         {"10 (6)",  "0 (1.5)",    "0 (6)",     "0 (2)",    "-90 (4)"}},
        {"arm_side_r",    {"0 (6)",   "0 (1.5)",    "0 (6)",     "0 (2)",    "0 (4)"}},
        {"hip_l",         {"10 (6)",  "90 (1.5)",   "100 (6)",   "100 (3)",  "10 (10)"}},
        {"hip_side_l",    {"0 (6)",   "60 (1.5)",   "60 (6)",    "0 (3)",    "0 (10)"}},
        {"hip_r",         {"10 (6)",  "90 (1.5)",   "100 (6)",   "100 (3)",  "10 (10)"}},
        {"hip_side_r",    {"0 (6)",   "-60 (1.5)",  "-60 (6)",   "0 (3)",    "0 (10)"}},
        {"ankle_l",       {"25 (4)",  "0 (1)",      "7 (4)",     "0 (2)",    "19 (10)"}},
        {"ankle_side_l",  {"0 (4)",   "0 (1)",      "0 (4)",     "0 (2)",    "0 (10)"}},
        {"ankle_r",       {"25 (4)",  "0 (1)",      "7 (4)",     "0 (2)",    "19 (10)"}},
        {"ankle_side_r",  {"0 (4)",   "0 (1)",      "0 (4)",     "0 (2)",    "0 (10)"}},
        {"knee_l",        {"0 (4)",   "0 (1)",      "0 (4)",     "-70 (2)",  "-29 (10)"}},
        {"knee_r",        {"0 (4)",   "0 (1)",      "0 (4)",     "-70 (2)",  "-29 (10)"}},
        {"elbow_l",       {"0 (4)",   "0 (1)",      "0 (4)",     "0 (2)",    "0 (4)"}},
        {"elbow_r",       {"0 (4)",   "0 (1)",      "0 (4)",     "0 (2)",    "0 (4)"}},
        {"hip_rotate_l",  {"-",       "-38 (3)",    "-38 (12)",  "0 (6)",    "-"}},
        {"hip_rotate_r",  {"-",       "-38 (3)",    "-38 (12)",  "0 (6)",    "-"}},
    },
    {GetUpOrder, GetUpOrder, GetUpOrder, GetUpOrder, GetUpLastOrder}};

// Lying on the back, done after 5 s.
const ExpectedMotion BackGetUp{
    "backGetUp", GainStanding, 0,
    {1, 2, 3, 3.5, 4.5, 5},
    {
        //                 0-1 s       1-2 s       2-3 s       3-3.5 s     3.5-4.5 s  4.5-5 s
        {"arm_l",         {"-130 (3)",  "-130 (3)",  "0 (3)",     "0 (3)",     "0 (1.5)",  "0 (3)"}},
        {"arm_side_l",    {"0 (3)",     "0 (3)",     "0 (3)",     "0 (3)",     "0 (1.5)",  "0 (3)"}},
        {"arm_r",         {"-130 (3)",  "-130 (2)",  "0 (3)",     "0 (3)",     "0 (1.5)",  "0 (3)"}},
        {"arm_side_r",    {"0 (3)",     "0 (2)",     "0 (3)",     "0 (3)",     "0 (1.5)",  "0 (3)"}},
        {"hip_l",         {"-10 (3)",   "100 (6)",   "100 (3)",   "95 (3)",    "0 (1.5)",  "10 (5)"}},
        {"hip_side_l",    {"0 (3)",     "0 (6)",     "-25 (3)",   "-15 (3)",   "0 (1.5)",  "0 (5)"}},
        {"hip_r",         {"-10 (3)",   "100 (6)",   "100 (3)",   "95 (3)",    "0 (1.5)",  "10 (5)"}},
        {"hip_side_r",    {"0 (3)",     "0 (6)",     "25 (3)",    "15 (3)",    "0 (1.5)",  "0 (5)"}},
        {"ankle_l",       {"-25 (2)",   "0 (2)",     "-20 (2)",   "0 (2)",     "5 (1)",    "19 (5)"}},
        {"ankle_side_l",  {"0 (2)",     "0 (2)",     "0 (2)",     "23 (2)",    "0 (1)",    "0 (5)"}},
        {"ankle_r",       {"-25 (2)",   "0 (10)",    "-20 (2)",   "0 (2)",     "5 (1)",    "19 (5)"}},
        {"ankle_side_r",  {"0 (2)",     "0 (10)",    "0 (2)",     "-23 (2)",   "0 (1)",    "0 (5)"}},
        {"knee_l",        {"0 (2)",     "0 (2)",     "-135 (2)",  "-120 (2)",  "0 (1)",    "-29 (5)"}},
        {"knee_r",        {"0 (2)",     "0 (12)",    "-135 (2)",  "-120 (2)",  "0 (1)",    "-29 (5)"}},
        {"elbow_l",       {"0 (2)",     "0 (2)",     "0 (2)",     "0 (2)",     "0 (1)",    "0 (2)"}},
        {"elbow_r",       {"0 (2)",     "0 (2)",     "0 (2)",     "0 (2)",     "0 (1)",    "0 (2)"}},
        {"arm_rotate_l",  {"150 (6)",   "160 (6)",   "160 (6)",   "160 (6)",   "-",        "-"}},
        {"arm_rotate_r",  {"150 (6)",   "160 (6)",   "160 (6)",   "160 (6)",   "-",        "-"}},
        {"hip_rotate_l",  {"-",         "-",         "-85 (6)",   "-60 (6)",   "-60 (3)",  "0 (6)"}},
        {"hip_rotate_r",  {"-",         "-",         "-85 (6)",   "-60 (6)",   "-60 (3)",  "0 (6)"}},
    },
    {GetUpOrder, GetUpOrder, GetUpOrder, GetUpOrder, GetUpOrder, GetUpLastOrder}};

// Lying on the left side, done after 6.5 s.
const ExpectedMotion LeftSideGetUp{
    "leftSideGetUp", GainStanding, 0,
    {2, 2.5, 3.5, 4.5, 5.5, 6.5},
    {
        //                 0-2 s      2-2.5 s   2.5-3.5 s  3.5-4.5 s  4.5-5.5 s  5.5-6.5 s
        {"arm_l",         {"-90 (3)",  "10 (3)",  "0 (3)",    "0 (3)",    "0 (3)",    "-90 (3)"}},
        {"arm_side_l",    {"110 (3)",  "0 (3)",   "0 (3)",    "0 (3)",    "0 (3)",    "0 (3)"}},
        {"arm_r",         {"-90 (3)",  "10 (3)",  "0 (3)",    "0 (3)",    "0 (2)",    "-90 (2)"}},
        {"arm_side_r",    {"0 (3)",    "0 (3)",   "0 (3)",    "0 (3)",    "0 (2)",    "0 (2)"}},
        {"hip_l",         {"0 (3)",    "10 (3)",  "90 (3)",   "100 (3)",  "100 (3)",  "10 (5)"}},
        {"hip_side_l",    {"0 (3)",    "0 (3)",   "60 (3)",   "60 (3)",   "0 (3)",    "0 (5)"}},
        {"hip_r",         {"0 (3)",    "10 (3)",  "90 (3)",   "100 (3)",  "100 (3)",  "10 (5)"}},
        {"hip_side_r",    {"0 (3)",    "0 (3)",   "-60 (3)",  "-60 (3)",  "0 (3)",    "0 (5)"}},
        {"ankle_l",       {"0 (2)",    "25 (2)",  "0 (2)",    "7 (2)",    "0 (2)",    "19 (5)"}},
        {"ankle_side_l",  {"0 (2)",    "0 (2)",   "0 (2)",    "0 (2)",    "0 (2)",    "0 (5)"}},
        {"ankle_r",       {"0 (2)",    "25 (2)",  "0 (2)",    "7 (2)",    "0 (2)",    "19 (5)"}},
        {"ankle_side_r",  {"0 (2)",    "0 (2)",   "0 (2)",    "0 (2)",    "0 (2)",    "0 (5)"}},
        {"knee_l",        {"0 (2)",    "0 (2)",   "0 (2)",    "0 (2)",    "-70 (2)",  "-29 (5)"}},
        {"knee_r",        {"0 (2)",    "0 (2)",   "0 (2)",    "0 (2)",    "-70 (2)",  "-29 (5)"}},
        {"elbow_l",       {"0 (2)",    "0 (2)",   "0 (2)",    "0 (2)",    "0 (2)",    "0 (2)"}},
        {"elbow_r",       {"0 (2)",    "0 (2)",   "0 (2)",    "0 (2)",    "0 (2)",    "0 (2)"}},
        {"arm_rotate_l",  {"160 (6)",  "-",       "-",        "-",        "-",        "-"}},
        {"hip_rotate_l",  {"-",        "-",       "-38 (6)",  "-38 (6)",  "0 (6)",    "-"}},
        {"hip_rotate_r",  {"-",        "-",       "-38 (6)",  "-38 (6)",  "0 (6)",    "-"}},
    },
    {GetUpOrder, GetUpOrder, GetUpOrder, GetUpOrder, GetUpOrder, GetUpLastOrder}};

// Lying on the right side, done after 6 s.
const ExpectedMotion RightSideGetUp{
    "rightSideGetUp", GainStanding, 0,
    {1, 2, 3, 4, 5, 6},
    {
        //                 0-1 s       1-2 s       2-3 s       3-4 s       4-5 s      5-6 s
        {"arm_l",         {"-90 (3)",   "-130 (3)",  "0 (3)",     "0 (3)",     "0 (1.5)",  "0 (3)"}},
        {"arm_side_l",    {"0 (3)",     "0 (3)",     "0 (3)",     "0 (3)",     "0 (1.5)",  "0 (3)"}},
        {"arm_r",         {"-90 (3)",   "-130 (2)",  "0 (3)",     "0 (3)",     "0 (1.5)",  "0 (3)"}},
        {"arm_side_r",    {"-110 (3)",  "0 (2)",     "0 (3)",     "0 (3)",     "0 (1.5)",  "0 (3)"}},
        {"hip_l",         {"0 (3)",     "100 (6)",   "100 (3)",   "95 (3)",    "0 (1.5)",  "10 (5)"}},
        {"hip_side_l",    {"0 (3)",     "0 (6)",     "-25 (3)",   "-15 (3)",   "0 (1.5)",  "0 (5)"}},
        {"hip_r",         {"0 (3)",     "100 (6)",   "100 (3)",   "95 (3)",    "0 (1.5)",  "10 (5)"}},
        {"hip_side_r",    {"0 (3)",     "0 (6)",     "25 (3)",    "15 (3)",    "0 (1.5)",  "0 (5)"}},
        {"ankle_l",       {"0 (2)",     "0 (2)",     "-20 (2)",   "0 (2)",     "5 (1)",    "19 (5)"}},
        {"ankle_side_l",  {"0 (2)",     "0 (2)",     "0 (2)",     "23 (2)",    "0 (1)",    "0 (5)"}},
        {"ankle_r",       {"0 (2)",     "0 (10)",    "-20 (2)",   "0 (2)",     "5 (1)",    "19 (5)"}},
        {"ankle_side_r",  {"0 (2)",     "0 (10)",    "0 (2)",     "-23 (2)",   "0 (1)",    "0 (5)"}},
        {"knee_l",        {"0 (2)",     "0 (2)",     "-135 (2)",  "-120 (2)",  "0 (1)",    "-29 (5)"}},
        {"knee_r",        {"0 (2)",     "0 (12)",    "-135 (2)",  "-120 (2)",  "0 (1)",    "-29 (5)"}},
        {"elbow_l",       {"0 (2)",     "0 (2)",     "0 (2)",     "0 (2)",     "0 (1)",    "0 (2)"}},
        {"elbow_r",       {"0 (2)",     "0 (2)",     "0 (2)",     "0 (2)",     "0 (1)",    "0 (2)"}},
        {"arm_rotate_l",  {"-",         "160 (6)",   "160 (6)",   "160 (6)",   "-",        "-"}},
        {"arm_rotate_r",  {"160 (6)",   "160 (6)",   "160 (6)",   "160 (6)",   "-",        "-"}},
        {"hip_rotate_l",  {"-",         "-",         "-85 (6)",   "-60 (6)",   "-60 (3)",  "0 (6)"}},
        {"hip_rotate_r",  {"-",         "-",         "-85 (6)",   "-60 (6)",   "-60 (3)",  "0 (6)"}},
    },
    {GetUpOrder, GetUpOrder, GetUpOrder, GetUpOrder, GetUpOrder, GetUpLastOrder}};

// Walking: the preparation pose before the start, then a stride of 2 s.
const ExpectedMotion WalkStride{
    "walkStride", GainGait, 0,
    {0, 0.4, 1.2, 1.6, 2},
    {
        //                 preparation  0-0.4 s    0.4-1.2 s  1.2-1.6 s  1.6-2 s
        {"hip_l",         {"10 (0.5)",   "25 (1)",   "10 (1)",   "50 (1)",   "13 (2)"}},
        {"hip_side_l",    {"0 (0.5)",    "0 (1)",    "0 (1)",    "0 (1)",    "2 (2)"}},
        {"hip_r",         {"10 (0.5)",   "50 (2)",   "13 (2)",   "25 (1)",   "10 (1)"}},
        {"hip_side_r",    {"0 (0.5)",    "-2 (2)",   "-2 (2)",   "2 (1)",    "0 (1)"}},
        {"knee_l",        {"-29 (0.5)",  "-53 (1)",  "-26 (1)",  "-50 (1)",  "-25 (2)"}},
        {"knee_r",        {"-29 (0.5)",  "-50 (2)",  "-25 (2)",  "-53 (1)",  "-26 (1)"}},
        {"ankle_l",       {"19 (0.5)",   "30 (1)",   "16 (1)",   "0 (2)",    "16 (2)"}},
        {"ankle_side_l",  {"0 (0.5)",    "0 (1)",    "0 (1)",    "2 (1)",    "10 (2)"}},
        {"ankle_r",       {"19 (0.5)",   "0 (2)",    "16 (2)",   "30 (1)",   "16 (1)"}},
        {"ankle_side_r",  {"0 (0.5)",    "2 (2)",    "-10 (2)",  "0 (1)",    "0 (1)"}},
    },
    {WalkPreparationOrder, WalkEarlyOrder, WalkEarlyOrder, WalkLateOrder, WalkLastOrder}};

// Turning left: every factor 3; the preparation right side first, the step left leg first.
const ExpectedMotion LeftTurnStep{
    "leftTurnStep", GainGait, 3,
    {0, 0.4, 0.8},
    {
        //                 preparation 0-0.4 s 0.4-0.8 s
        {"arm_r",         {"-90",  "-",    "-"}},
        {"arm_side_r",    {"0",    "-",    "-"}},
        {"arm_l",         {"-90",  "-",    "-"}},
        {"arm_side_l",    {"0",    "-",    "-"}},
        {"hip_r",         {"10",   "30",   "10"}},
        {"hip_side_r",    {"0",    "0",    "0"}},
        {"hip_l",         {"10",   "20",   "25"}},
        {"hip_side_l",    {"0",    "0",    "0"}},
        {"knee_r",        {"-29",  "-35",  "-29"}},
        {"knee_l",        {"-29",  "-30",  "-25"}},
        {"ankle_r",       {"19",   "10",   "19"}},
        {"ankle_side_r",  {"0",    "0",    "15"}},
        {"ankle_l",       {"19",   "10",   "15"}},
        {"ankle_side_l",  {"0",    "0",    "-15"}},
    },
    {RightSideFirstOrder, LeftLegFirstOrder, LeftLegFirstOrder}};

// Turning right, the mirror image: the preparation left side first, the step right leg first.
const ExpectedMotion RightTurnStep{
    "rightTurnStep", GainGait, 3,
    {0, 0.4, 0.8},
    {
        //                 preparation 0-0.4 s 0.4-0.8 s
        {"arm_l",         {"-90",  "-",    "-"}},
        {"arm_side_l",    {"0",    "-",    "-"}},
        {"arm_r",         {"-90",  "-",    "-"}},
        {"arm_side_r",    {"0",    "-",    "-"}},
        {"hip_l",         {"10",   "30",   "10"}},
        {"hip_side_l",    {"0",    "0",    "0"}},
        {"hip_r",         {"10",   "20",   "25"}},
        {"hip_side_r",    {"0",    "0",    "0"}},
        {"knee_l",        {"-29",  "-35",  "-29"}},
        {"knee_r",        {"-29",  "-30",  "-25"}},
        {"ankle_l",       {"19",   "10",   "19"}},
        {"ankle_side_l",  {"0",    "0",    "-15"}},
        {"ankle_r",       {"19",   "10",   "15"}},
        {"ankle_side_r",  {"0",    "0",    "15"}},
    },
    {LeftSideFirstOrder, RightLegFirstOrder, RightLegFirstOrder}};

// The kick, done after 6.5 s; the arms only in the first and last phase.
const ExpectedMotion RightKick{
    "rightKick", GainKick, 0,
    {2, 3, 4, 5, 6, 6.5},
    {
        //                 0-2 s        2-3 s      3-4 s      4-5 s      5-6 s      6-6.5 s
        {"arm_l",         {"-90 (0.5)",  "-",        "-",        "-",        "-",        "-90 (0.5)"}},
        {"arm_side_l",    {"0 (0.5)",    "-",        "-",        "-",        "-",        "0 (0.5)"}},
        {"arm_r",         {"-90 (0.5)",  "-",        "-",        "-",        "-",        "-90 (0.5)"}},
        {"arm_side_r",    {"0 (0.5)",    "-",        "-",        "-",        "-",        "0 (0.5)"}},
        {"hip_l",         {"10 (0.5)",   "0 (1.5)",  "0 (1.5)",  "0 (1.5)",  "0 (1.5)",  "10 (0.5)"}},
        {"hip_side_l",    {"0 (0.5)",    "0 (1.5)",  "0 (1.5)",  "0 (1.5)",  "0 (1.5)",  "0 (0.5)"}},
        {"hip_r",         {"10 (0.5)",   "-20 (1)",  "-15 (1)",  "40 (4)",   "0 (1)",    "10 (0.5)"}},
        {"hip_side_r",    {"0 (0.5)",    "-5 (1)",   "-5 (1)",   "0 (4)",    "0 (1)",    "0 (0.5)"}},
        {"knee_l",        {"-29 (0.5)",  "0 (1)",    "0 (1)",    "0 (1)",    "0 (1.5)",  "-29 (0.5)"}},
        {"knee_r",        {"-29 (0.5)",  "-37 (1)",  "-40 (1)",  "0 (6)",    "0 (3)",    "-29 (0.5)"}},
        {"ankle_l",       {"19 (0.5)",   "0 (1)",    "0 (1)",    "0 (2)",    "0 (1)",    "19 (0.5)"}},
        {"ankle_side_l",  {"0 (0.5)",    "10 (1)",   "10 (1)",   "10 (2)",   "0 (1)",    "0 (0.5)"}},
        {"ankle_r",       {"19 (0.5)",   "24 (5)",   "30 (5)",   "-30 (2)",  "0 (6)",    "19 (0.5)"}},
        {"ankle_side_r",  {"0 (0.5)",    "15 (5)",   "15 (5)",   "0 (2)",    "0 (6)",    "0 (0.5)"}},
    },
    {KickStandOrder, KickSwingOrder, KickSwingOrder, KickSwingOrder, KickLastSwingOrder, KickStandOrder}};

// Balancing before a stride: the standing pose for 0.21 s, factor 1.
const ExpectedMotion WalkBalance{
    "walkBalance", GainStanding, 0,
    {0.21},
    {
        //                 0-0.21 s
        {"arm_l",         {"-90 (1)"}},
        {"arm_side_l",    {"0 (1)"}},
        {"arm_r",         {"-90 (1)"}},
        {"arm_side_r",    {"0 (1)"}},
        {"hip_l",         {"10 (1)"}},
        {"hip_side_l",    {"0 (1)"}},
        {"hip_r",         {"10 (1)"}},
        {"hip_side_r",    {"0 (1)"}},
        {"knee_l",        {"-29 (1)"}},
        {"knee_r",        {"-29 (1)"}},
        {"ankle_l",       {"19 (1)"}},
        {"ankle_side_l",  {"0 (1)"}},
        {"ankle_r",       {"19 (1)"}},
        {"ankle_side_r",  {"0 (1)"}},
    },
    {LeftSideFirstOrder}};

// Balancing before turning: the same pose, right side first.
const ExpectedMotion TurnBalance{
    "turnBalance", GainStanding, 0,
    {0.21},
    {
        //                 0-0.21 s
        {"arm_r",         {"-90 (1)"}},
        {"arm_side_r",    {"0 (1)"}},
        {"arm_l",         {"-90 (1)"}},
        {"arm_side_l",    {"0 (1)"}},
        {"hip_r",         {"10 (1)"}},
        {"hip_side_r",    {"0 (1)"}},
        {"hip_l",         {"10 (1)"}},
        {"hip_side_l",    {"0 (1)"}},
        {"knee_r",        {"-29 (1)"}},
        {"knee_l",        {"-29 (1)"}},
        {"ankle_r",       {"19 (1)"}},
        {"ankle_side_r",  {"0 (1)"}},
        {"ankle_l",       {"19 (1)"}},
        {"ankle_side_l",  {"0 (1)"}},
    },
    {RightSideFirstOrder}};
// clang-format on

#endif
