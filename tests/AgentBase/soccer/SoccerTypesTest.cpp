/*
 * Checks the SoccerTypes lookups that turn enumerators into text and back, read robot types, build
 * the scene message and sort objects and roles into groups. The tests share no state and need no
 * order: each runs a table of inputs and expected answers through static functions. Many tables
 * use plain integers for objects, such as 10 for the first teammate and 22 for the first opponent,
 * which the compile-time checks at the top keep true. Values cast from outside an enumeration are
 * tried as well, since the lookups must answer them without reading past a table.
 */
#include "soccer/SoccerTypes.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Values other tables index by; a shifted enumerator would misread them.
static_assert(OBJECT_FLAG_UNKNOWN == 9 && OBJECT_TEAMMATE_1 == 10 && OBJECT_OPPONENT_1 == 22 &&
                  OBJECT_PLAYER_UNKNOWN == 34 && MAX_OBJECTS == 37 && OBJECT_ILLEGAL == 38,
              "object values");
// Several of these are the last values of their enumerations, so a new enumerator put before them
// stops the build here. They also explain the numbers tried below: with PM_ILLEGAL at 17, the
// first value past the play modes is 18.
static_assert(OBJECT_SET_ILLEGAL == 5 && PM_FREE_KICK_RIGHT == 16 && PM_ILLEGAL == 17 &&
                  SIDE_ILLEGAL == 3 && CMD_MAX_COMMANDS == 3 && MODEL_ILLEGAL == 5 &&
                  AS_NORMAL == 4 && MAX_PLAYER_TYPES == 9 && PS_ALL == 3 &&
                  MAX_FORMATION_TYPES == 4,
              "enumeration values");

// Captures what a call writes to standard error.
template <typename F> std::string stderrOf(F f) {
  // Whatever f returns is dropped, so a caller that needs a result assigns it inside the lambda to
  // a variable captured by reference.
  testing::internal::CaptureStderr();
  f();
  return testing::internal::GetCapturedStderr();
}

TEST(SoccerTypesTest, PlayModeNamesBothWays) {
  // The spelling mixes two styles, KickOff_Left beside corner_kick_left, and must be kept exactly,
  // because reading a name back is sensitive to case.
  struct Case {
    PlayModeT pm;
    const char* name;
  } cases[] = {
      {PM_BEFORE_KICK_OFF, "BeforeKickOff"},
      {PM_KICK_OFF_LEFT, "KickOff_Left"},
      {PM_KICK_OFF_RIGHT, "KickOff_Right"},
      {PM_PLAY_ON, "PlayOn"},
      {PM_KICK_IN_LEFT, "KickIn_Left"},
      {PM_KICK_IN_RIGHT, "KickIn_Right"},
      {PM_CORNER_KICK_LEFT, "corner_kick_left"},
      {PM_CORNER_KICK_RIGHT, "corner_kick_right"},
      {PM_GOAL_KICK_LEFT, "goal_kick_left"},
      {PM_GOAL_KICK_RIGHT, "goal_kick_right"},
      {PM_OFFSIDE_LEFT, "offside_left"},
      {PM_OFFSIDE_RIGHT, "offside_right"},
      {PM_QUIT, "quit"},
      {PM_GOAL_LEFT, "Goal_Left"},
      {PM_GOAL_RIGHT, "Goal_Right"},
      {PM_FREE_KICK_LEFT, "free_kick_left"},
      {PM_FREE_KICK_RIGHT, "free_kick_right"},
      {PM_ILLEGAL, "illegal"},
  };
  // One row for each mode including PM_ILLEGAL, 18 in all, so a play mode added without a row
  // fails here. ASSERT stops the test before an incomplete table is used.
  ASSERT_EQ(sizeof(cases) / sizeof(cases[0]), static_cast<size_t>(PM_ILLEGAL + 1));
  for (const Case& c : cases) {
    // The enumerator is the position in PlayModeNames, so the array must stay in the order of the
    // enumeration.
    EXPECT_STREQ(PlayModeNames[c.pm], c.name);
    EXPECT_EQ(SoccerTypes::getPlayModeStr(c.pm), c.name);
    EXPECT_EQ(SoccerTypes::getPlayModeFormStr(c.name), c.pm) << c.name;
    // Text after the name does not matter, so a mode can be read from the middle of a longer
    // message without cutting it out first.
    EXPECT_EQ(SoccerTypes::getPlayModeFormStr(std::string(c.name) + ")(time"), c.pm) << c.name;
  }
}

TEST(SoccerTypesTest, PlayModeFromTextMatchesWholeNamesAsPrefixes) {
  // The text must begin with a complete name. Goal_LeftX and quitting pass since a whole name
  // stands at their start; qui and Play are too short, a leading blank spoils the match, and
  // playon has the wrong case.
  struct Case {
    const char* text;
    PlayModeT pm;
  } cases[] = {
      {"playon", PM_ILLEGAL},  {"Play", PM_ILLEGAL},         {"", PM_ILLEGAL},
      {" PlayOn", PM_ILLEGAL}, {"Goal_LeftX", PM_GOAL_LEFT}, {"qui", PM_ILLEGAL},
      {"quitting", PM_QUIT},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SoccerTypes::getPlayModeFormStr(c.text), c.pm) << "'" << c.text << "'";
  // Values just outside both ends and the extremes of int: the function has to check the range
  // before it uses the value as an index.
  for (int value : {-1, 18, 99, INT_MIN, INT_MAX})
    EXPECT_EQ(SoccerTypes::getPlayModeStr(static_cast<PlayModeT>(value)), "illegal") << value;
}

TEST(SoccerTypesTest, SideNamesBothWays) {
  struct Case {
    SideT side;
    const char* name;
  } cases[] = {
      {SIDE_US, "our"}, {SIDE_LEFT, "left"}, {SIDE_RIGHT, "right"}, {SIDE_ILLEGAL, "illegal"}};
  for (const Case& c : cases) {
    EXPECT_STREQ(SideNames[c.side], c.name);
    EXPECT_EQ(SoccerTypes::getSideStr(c.side), c.name);
    EXPECT_EQ(SoccerTypes::getSideFromStr(c.name), c.side) << c.name;
  }
  // Reading a side is looser than reading a play mode: l is enough for left and rx is taken as
  // right. Case still counts, so Left is illegal.
  struct TextCase {
    const char* text;
    SideT side;
  } texts[] = {{"ours", SIDE_US},  {"l", SIDE_LEFT},       {"rx", SIDE_RIGHT},
               {"", SIDE_ILLEGAL}, {"Left", SIDE_ILLEGAL}, {"x", SIDE_ILLEGAL}};
  for (const TextCase& c : texts)
    EXPECT_EQ(SoccerTypes::getSideFromStr(c.text), c.side) << "'" << c.text << "'";
  // SIDE_ILLEGAL is 3, so 4 is the first value beyond the table.
  for (int value : {-1, 4, 1000, INT_MIN})
    EXPECT_EQ(SoccerTypes::getSideStr(static_cast<SideT>(value)), "illegal") << value;
}

TEST(SoccerTypesTest, AgentModelNamesBothWays) {
  struct Case {
    AgentModelT model;
    const char* name;
    // True for the three soccerbot models; the Nao and the legged sphere are not soccer bots in
    // this sense.
    bool soccerBot;
  } cases[] = {
      {MODEL_LEGGEDSPHERE, "rsg/agent/leggedsphere.rsg", false},
      {MODEL_SOCCERBOT055, "rsg/agent/soccerbot055.rsg", true},
      {MODEL_SOCCERBOT056, "rsg/agent/soccerbot056.rsg", true},
      {MODEL_SOCCERBOT058, "rsg/agent/soccerbot058/soccerbot.rsg", true},
      {MODEL_NAO, "rsg/agent/nao/nao.rsg", false},
      {MODEL_ILLEGAL, "?!", false},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(AgentModelNames[c.model], c.name);
    EXPECT_EQ(SoccerTypes::getAgentModelString(c.model), c.name);
    // For the last row this holds because ?! is not the name of a real model, and unknown text
    // gives MODEL_ILLEGAL.
    EXPECT_EQ(SoccerTypes::getAgentModelFromString(c.name), c.model) << c.name;
    EXPECT_EQ(SoccerTypes::isModelSoccerBot(c.model), c.soccerBot) << c.name;
  }
  // A model's name must match whole, unlike a play mode's: one letter more, as in nao.rsgx, or a
  // missing end makes it illegal.
  for (const char* text : {"rsg/agent/nao/nao.rsgx", "rsg/agent/nao", "", "NAO"})
    EXPECT_EQ(SoccerTypes::getAgentModelFromString(text), MODEL_ILLEGAL) << text;
  for (int value : {-1, 6, 1000, INT_MAX})
    EXPECT_EQ(SoccerTypes::getAgentModelString(static_cast<AgentModelT>(value)), "?!") << value;
}

TEST(SoccerTypesTest, RobotTypesAreWholeNumbersFromZeroToFour) {
  // Two questions are kept apart: number says whether the text is a whole number that fits an int,
  // type whether that number is a robot type. So 5 and -1 are read successfully and then turned
  // down as types. A plus sign is accepted, blanks on either side are not, and 99999999999 is too
  // large for a 32-bit int.
  const struct {
    const char* text;
    bool number;
    int value;
    bool type;
  } cases[] = {{"0", true, 0, true},
               {"4", true, 4, true},
               {"+3", true, 3, true},
               {"5", true, 5, false},
               {"-1", true, -1, false},
               {"", false, 0, false},
               {" 2", false, 0, false},
               {"2 ", false, 0, false},
               {"2.0", false, 0, false},
               {"two", false, 0, false},
               {"0x2", false, 0, false},
               {"2a", false, 0, false},
               {"99999999999", false, 0, false}};
  for (const auto& c : cases) {
    // No row reads as -7, so finding it afterwards shows that a refused text did not touch the
    // caller's variable.
    int iType = -7;
    EXPECT_EQ(SoccerTypes::readRobotType(c.text, iType), c.number) << "'" << c.text << "'";
    EXPECT_EQ(iType, c.number ? c.value : -7) << "'" << c.text << "' is left alone when refused";
    // A refused text leaves no number to classify, so the type column has no meaning in those
    // rows.
    if (c.number) {
      EXPECT_EQ(SoccerTypes::isRobotType(iType), c.type) << c.text;
    }
  }
}

TEST(SoccerTypesTest, SceneOfThePlainModelOrOfARobotType) {
  // The sign of the type decides. A negative one, NO_ROBOT_TYPE or -3 alike, gives the model's
  // plain scene with no arguments. From 0 up the nao_hetero scene is used with the type as its one
  // argument, so 0 must not be mistaken for no type. The rows take 0 and 4, the two ends of the
  // valid range.
  const struct {
    AgentModelT model;
    int type;
    const char* file;
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {MODEL_NAO, NO_ROBOT_TYPE, "rsg/agent/nao/nao.rsg", {}, "(scene rsg/agent/nao/nao.rsg)"},
      {MODEL_SOCCERBOT056,
       -3,
       "rsg/agent/soccerbot056.rsg",
       {},
       "(scene rsg/agent/soccerbot056.rsg)"},
      {MODEL_NAO,
       0,
       "rsg/agent/nao/nao_hetero.rsg",
       {"0"},
       "(scene rsg/agent/nao/nao_hetero.rsg 0)"},
      {MODEL_NAO,
       4,
       "rsg/agent/nao/nao_hetero.rsg",
       {"4"},
       "(scene rsg/agent/nao/nao_hetero.rsg 4)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SoccerTypes::getSceneFile(c.model, c.type), c.file) << c.message;
    EXPECT_EQ(SoccerTypes::getSceneArguments(c.type), c.arguments) << c.message;
    // The message is the file followed by the arguments in one bracket, so nao_hetero.rsg with
    // argument 4 ends in "nao_hetero.rsg 4)". All three functions have to make the same choice for
    // a given type.
    EXPECT_EQ(SoccerTypes::getSceneMessage(c.model, c.type), c.message);
  }
}

TEST(SoccerTypesTest, EveryObjectHasItsTextAndIndex) {
  // The index counts from 0 within an object's own group: teammate 3 has index 2, and so has
  // opponent 3. An index alone therefore does not tell which object it belongs to. Objects without
  // a place in a group give -1, and values without a text of their own are shown by their number,
  // as in (? object 21).
  struct Case {
    ObjectT o;
    const char* text;
    int index;
  } cases[] = {
      {OBJECT_BALL, "(ball)", 0},
      {OBJECT_FLAG_GLT, "(goal l t)", 0},
      {OBJECT_FLAG_GLB, "(goal l b)", 1},
      {OBJECT_FLAG_GRT, "(goal r t)", 2},
      {OBJECT_FLAG_GRB, "(goal r b)", 3},
      {OBJECT_FLAG_CLT, "(corner l t)", 4},
      {OBJECT_FLAG_CLB, "(corner l b)", 5},
      {OBJECT_FLAG_CRT, "(corner r t)", 6},
      {OBJECT_FLAG_CRB, "(corner r b)", 7},
      {OBJECT_FLAG_UNKNOWN, "(flag ?)", 8},
      {OBJECT_TEAMMATE_1, "(teammate #1)", 0},
      {OBJECT_TEAMMATE_2, "(teammate #2)", 1},
      {OBJECT_TEAMMATE_3, "(teammate #3)", 2},
      {OBJECT_TEAMMATE_4, "(teammate #4)", 3},
      {OBJECT_TEAMMATE_5, "(teammate #5)", 4},
      {OBJECT_TEAMMATE_6, "(teammate #6)", 5},
      {OBJECT_TEAMMATE_7, "(teammate #7)", 6},
      {OBJECT_TEAMMATE_8, "(teammate #8)", 7},
      {OBJECT_TEAMMATE_9, "(teammate #9)", 8},
      {OBJECT_TEAMMATE_10, "(teammate #10)", 9},
      {OBJECT_TEAMMATE_11, "(teammate #11)", 10},
      {OBJECT_TEAMMATE_UNKNOWN, "(? object 21)", -1},
      {OBJECT_OPPONENT_1, "(opponent #1)", 0},
      {OBJECT_OPPONENT_2, "(opponent #2)", 1},
      {OBJECT_OPPONENT_3, "(opponent #3)", 2},
      {OBJECT_OPPONENT_4, "(opponent #4)", 3},
      {OBJECT_OPPONENT_5, "(opponent #5)", 4},
      {OBJECT_OPPONENT_6, "(opponent #6)", 5},
      {OBJECT_OPPONENT_7, "(opponent #7)", 6},
      {OBJECT_OPPONENT_8, "(opponent #8)", 7},
      {OBJECT_OPPONENT_9, "(opponent #9)", 8},
      {OBJECT_OPPONENT_10, "(opponent #10)", 9},
      {OBJECT_OPPONENT_11, "(opponent #11)", 10},
      {OBJECT_OPPONENT_UNKNOWN, "(? object 33)", -1},
      {OBJECT_PLAYER_UNKNOWN, "(player ?)", -1},
      {OBJECT_TEAMMATE_GOALIE, "(? object 35)", -1},
      {OBJECT_OPPONENT_GOALIE, "(? object 36)", -1},
      {MAX_OBJECTS, "(? object 37)", -1},
      {OBJECT_ILLEGAL, "(? object 38)", -1},
      {static_cast<ObjectT>(-5), "(? object -5)", -1},
      {static_cast<ObjectT>(100), "(? object 100)", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SoccerTypes::getObjectStr(c.o), c.text);
    EXPECT_EQ(SoccerTypes::getIndex(c.o), c.index) << c.text;
  }
  const char* flags[] = {"(goal l t)",   "(goal l b)",   "(goal r t)",
                         "(goal r b)",   "(corner l t)", "(corner l b)",
                         "(corner r t)", "(corner r b)", "(flag ?)"};
  // FlagNames follows the same order as getIndex: the left top corner has index 4 and its name
  // stands at position 4. The unknown flag closes the array at 8.
  for (int i = 0; i < 9; ++i)
    EXPECT_STREQ(FlagNames[i], flags[i]);
}

TEST(SoccerTypesTest, PlayersFromAndToTheirIndex) {
  for (int i = 0; i <= 10; ++i) {
    ObjectT mate = SoccerTypes::getTeammateObjectFromIndex(i);
    ObjectT opp = SoccerTypes::getOpponentObjectFromIndex(i);
    // Index 0 gives object 10 and index 10 gives 20, the eleventh teammate; opponents run from 22
    // to 32 in the same way. The index is one less than the shirt number in the object's text.
    EXPECT_EQ(mate, 10 + i);
    EXPECT_EQ(opp, 22 + i);
    EXPECT_EQ(SoccerTypes::getIndex(mate), i);
    EXPECT_EQ(SoccerTypes::getIndex(opp), i);
  }
  // The upper bound matters because the groups lie side by side. Adding 10 to index 11 would give
  // 21, the unknown teammate, and to index 12 would give 22, the first opponent. INT_MAX would
  // overflow if the sum were made before the check.
  for (int i : {-1, 11, 12, 100, INT_MAX, INT_MIN}) {
    EXPECT_EQ(SoccerTypes::getTeammateObjectFromIndex(i), OBJECT_ILLEGAL) << i;
    EXPECT_EQ(SoccerTypes::getOpponentObjectFromIndex(i), OBJECT_ILLEGAL) << i;
  }
}

TEST(SoccerTypesTest, ObjectsFromVisionNames) {
  const std::string strUnknown = "(SoccerTypes::getObjectFromStr) Unknown msg: ";
  // Refusal comes in two kinds. A first letter that is not known, as in X1L or the lower case f1L,
  // is reported on standard error. A known letter with an unusable rest, such as F3L or G1, and
  // the empty name give OBJECT_ILLEGAL without a word. Player names carry the number from the
  // fourth character on: 10 and 11 are read as two digits, otherwise the first digit counts, so 15
  // gives player 1, while T12 is too short to hold one.
  struct Case {
    const char* name;
    ObjectT o;
    bool complains;
  } cases[] = {
      {"B", OBJECT_BALL, false},
      {"ball", OBJECT_BALL, false},
      {"G1L", OBJECT_FLAG_GLT, false},
      {"G2L", OBJECT_FLAG_GLB, false},
      {"G1R", OBJECT_FLAG_GRT, false},
      {"G2R", OBJECT_FLAG_GRB, false},
      {"F1L", OBJECT_FLAG_CLT, false},
      {"F2L", OBJECT_FLAG_CLB, false},
      {"F1R", OBJECT_FLAG_CRT, false},
      {"F2R", OBJECT_FLAG_CRB, false},
      {"F1x", OBJECT_FLAG_CRT, false}, // anything but L is the right side
      {"G2l", OBJECT_FLAG_GRB, false},
      {"F3L", OBJECT_ILLEGAL, false},
      {"G1", OBJECT_ILLEGAL, false},
      {"", OBJECT_ILLEGAL, false},
      {"X1L", OBJECT_ILLEGAL, true},
      {"f1L", OBJECT_ILLEGAL, true},
      {"g2R", OBJECT_ILLEGAL, true},
      {"T  1", OBJECT_TEAMMATE_1, false},
      {"t  15", OBJECT_TEAMMATE_1, false},
      {"T  10", OBJECT_TEAMMATE_10, false},
      {"T  11", OBJECT_TEAMMATE_11, false},
      {"T  2", OBJECT_TEAMMATE_2, false},
      {"t  9x", OBJECT_TEAMMATE_9, false},
      {"O  1", OBJECT_OPPONENT_1, false},
      {"o  10", OBJECT_OPPONENT_10, false},
      {"O  11", OBJECT_OPPONENT_11, false},
      {"O  15", OBJECT_OPPONENT_1, false},
      {"o  7", OBJECT_OPPONENT_7, false},
      {"T  0", OBJECT_ILLEGAL, false},
      {"O  x", OBJECT_ILLEGAL, false},
      {"T12", OBJECT_ILLEGAL, false},
      {"P  1", OBJECT_ILLEGAL, true},
  };
  for (const Case& c : cases) {
    ObjectT o = OBJECT_BALL;
    std::string strErr = stderrOf([&] { o = SoccerTypes::getObjectFromStr(c.name); });
    EXPECT_EQ(o, c.o) << "'" << c.name << "'";
    // The message repeats the whole name as it was given. Comparing with an empty text in the
    // other rows makes sure that names refused quietly stay quiet.
    EXPECT_EQ(strErr, c.complains ? strUnknown + c.name + "\n" : "") << "'" << c.name << "'";
  }
}

// Every object value, a little beyond both ends, against the members a predicate should have.
TEST(SoccerTypesTest, ObjectClassification) {
  // The lists hold plain object values, 10 to 20 for our players and 22 to 32 for the others. They
  // leave out 21 and 33, the unknown teammate and the unknown opponent, which are added below just
  // for the predicates that accept them.
  std::vector<int> mates, opps;
  for (int i = 10; i <= 20; ++i)
    mates.push_back(i);
  for (int i = 22; i <= 32; ++i)
    opps.push_back(i);
  std::vector<int> known = mates;
  known.insert(known.end(), opps.begin(), opps.end());
  std::vector<int> anyPlayer = known;
  // Besides the unknown player of either side this takes in 34, a player whose team is not known.
  anyPlayer.insert(anyPlayer.end(), {21, 33, 34});
  std::vector<int> mateOrUnknown = mates, oppOrUnknown = opps;
  mateOrUnknown.push_back(21);
  oppOrUnknown.push_back(33);
  // The lists are complete: a value that is not listed must be refused. So isGoalie accepts the
  // first player of each side, but not the separate goalie values 35 and 36, and isFlag stops at
  // 8, before the unknown flag at 9.
  struct Case {
    const char* name;
    bool (*test)(ObjectT);
    std::vector<int> members;
  } cases[] = {
      {"isTeammate", SoccerTypes::isTeammate, mateOrUnknown},
      {"isOpponent", SoccerTypes::isOpponent, oppOrUnknown},
      {"isKnownPlayer", SoccerTypes::isKnownPlayer, known},
      {"isPlayer", SoccerTypes::isPlayer, anyPlayer},
      {"isGoalie", SoccerTypes::isGoalie, {10, 22}},
      {"isFlag", SoccerTypes::isFlag, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"isGoal", SoccerTypes::isGoal, {1, 2, 3, 4}},
      {"isBall", SoccerTypes::isBall, {0}},
  };
  // The range from -2 to 40 passes both ends of the enumeration, including MAX_OBJECTS at 37 and
  // OBJECT_ILLEGAL at 38, which belong to no group.
  for (const Case& c : cases)
    for (int v = -2; v <= 40; ++v) {
      bool bMember = std::count(c.members.begin(), c.members.end(), v) > 0;
      EXPECT_EQ(c.test(static_cast<ObjectT>(v)), bMember) << c.name << "(" << v << ")";
    }
}

TEST(SoccerTypesTest, ObjectSetMembership) {
  // Both ends are included, so range(10, 20) gives eleven values.
  auto range = [](int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i)
      v.push_back(i);
    return v;
  };
  std::vector<int> players = range(10, 20);
  std::vector<int> opps = range(22, 32);
  players.insert(players.end(), opps.begin(), opps.end());
  std::vector<int> noGoalie5 = range(10, 20);
  // Object 14 is teammate 5, since the first teammate is 10.
  noGoalie5.erase(std::find(noGoalie5.begin(), noGoalie5.end(), 14));
  // The goalie is passed in by the caller and matters to the set without a goalie. With teammate 5
  // as goalie, 14 drops out and teammate 1 is an ordinary member; with OBJECT_ILLEGAL nobody drops
  // out. The sets take known players alone, so 21 and 33 are in none of them, although isTeammate
  // and isOpponent accept them.
  struct Case {
    ObjectSetT set;
    ObjectT goalie;
    std::vector<int> members;
  } cases[] = {
      {OBJECT_SET_TEAMMATES, OBJECT_TEAMMATE_1, range(10, 20)},
      {OBJECT_SET_OPPONENTS, OBJECT_TEAMMATE_1, opps},
      {OBJECT_SET_PLAYERS, OBJECT_TEAMMATE_1, players},
      {OBJECT_SET_TEAMMATES_NO_GOALIE, OBJECT_TEAMMATE_1, range(11, 20)},
      {OBJECT_SET_TEAMMATES_NO_GOALIE, OBJECT_TEAMMATE_5, noGoalie5},
      {OBJECT_SET_TEAMMATES_NO_GOALIE, OBJECT_ILLEGAL, range(10, 20)},
      {OBJECT_SET_FLAGS, OBJECT_TEAMMATE_1, range(1, 8)},
      {OBJECT_SET_ILLEGAL, OBJECT_TEAMMATE_1, {}},
      {static_cast<ObjectSetT>(-1), OBJECT_TEAMMATE_1, {}},
      {static_cast<ObjectSetT>(42), OBJECT_TEAMMATE_1, {}},
  };
  for (const Case& c : cases)
    for (int v = -2; v <= 40; ++v) {
      bool bMember = std::count(c.members.begin(), c.members.end(), v) > 0;
      // The set, the goalie and the object are printed on failure, since one loop makes 43 checks
      // for each row.
      EXPECT_EQ(SoccerTypes::isInSet(static_cast<ObjectT>(v), c.set, c.goalie), bMember)
          << "set " << c.set << " goalie " << c.goalie << " object " << v;
    }
}

TEST(SoccerTypesTest, RoleSetMembership) {
  // PS_ALL accepts any role tried here, even PT_ILLEGAL and MAX_PLAYER_TYPES, so being in it does
  // not prove that a role is real. The goalkeeper and the sweeper belong to none of the three
  // narrower sets. Set values outside the enumeration, 4 and -1, have no members.
  struct Case {
    PlayerSetT set;
    std::vector<PlayerT> members;
  } cases[] = {
      {PS_DEFENDERS, {PT_DEFENDER_CENTRAL, PT_DEFENDER_WING}},
      {PS_MIDFIELDERS, {PT_MIDFIELDER_CENTER, PT_MIDFIELDER_WING}},
      {PS_ATTACKERS, {PT_ATTACKER_WING, PT_ATTACKER}},
      {PS_ALL,
       {PT_ILLEGAL, PT_GOALKEEPER, PT_DEFENDER_CENTRAL, PT_DEFENDER_SWEEPER, PT_DEFENDER_WING,
        PT_MIDFIELDER_CENTER, PT_MIDFIELDER_WING, PT_ATTACKER_WING, PT_ATTACKER, MAX_PLAYER_TYPES}},
      {static_cast<PlayerSetT>(4), {}},
      {static_cast<PlayerSetT>(-1), {}},
  };
  // Goes from PT_ILLEGAL to MAX_PLAYER_TYPES inclusive, so the markers at both ends are tried
  // along with the real roles.
  for (const Case& c : cases)
    for (int p = PT_ILLEGAL; p <= MAX_PLAYER_TYPES; ++p) {
      bool bMember = std::count(c.members.begin(), c.members.end(), p) > 0;
      EXPECT_EQ(SoccerTypes::isPlayerTypeInSet(static_cast<PlayerT>(p), c.set), bMember)
          << "set " << c.set << " role " << p;
    }
}

TEST(SoccerTypesTest, BoolTextAndConfidence) {
  EXPECT_EQ(SoccerTypes::getBoolString(true), "true");
  EXPECT_EQ(SoccerTypes::getBoolString(false), "false");
  // Confidence is 1 less the age of the sighting and does not go below 0: seen at 10 and asked at
  // 10.25 the age is 0.25 and the result 0.75, while at an age of 1 or more it is 0.
  struct Case {
    Time tOld, tNew;
    double confidence;
  } cases[] = {
      {10.0, 10.0, 1.0},  {10.0, 10.25, 0.75}, {10.0, 11.0, 0.0},
      {10.0, 12.0, 0.0},  {10.0, 9.5, 1.5}, // a negative age is not clamped
      {0.0, 1000.0, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(SoccerTypes::getConfidence(c.tOld, c.tNew), c.confidence)
        << c.tOld << " " << c.tNew;
}

TEST(SoccerTypesTest, SharedUnitsAreUsableUnqualified) {
  // Degrees and radians are plain numbers under two names, so the sum below compiles and gives 91.
  // The compiler will not catch a mix of the two units; the caller has to convert.
  const AngDeg ang = 90.0;
  const AngRad rad = 1.0;
  const Time t = UnknownTime;
  EXPECT_EQ(ang + rad, 91.0);
  // The markers for unknown values share the number -1000 and are compared exactly, so code that
  // tests for one of them must not store a rounded or converted copy.
  EXPECT_EQ(t, -1000.0);
  EXPECT_EQ(UnknownDoubleValue, -1000.0);
  EXPECT_EQ(UnknownAngleValue, -1000.0);
  EXPECT_EQ(UnknownIntValue, -1000);
}

} // namespace
