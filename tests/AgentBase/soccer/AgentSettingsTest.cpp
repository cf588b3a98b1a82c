/*
 * Writes small bracketed option files, loads them into the one AgentSettings object and checks the
 * getters, the load's result and the exact text on standard error. The fixture fetches the
 * singleton before a test and frees it afterwards, so a test starts from the built-in defaults.
 * Within a test, values pile up: a load changes what its file names and keeps the rest, and
 * several tables rely on that. The saving tests go round the loop, writing a file, changing or
 * recreating the settings, then loading the file back.
 */
#include "soccer/AgentSettings.h"

#include "ScratchFolder.h"
#include "TarnvikConfig.h"
#include "logger/Logger.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// A fresh settings object per test and a scratch folder for the files it reads and writes.
class AgentSettingsTest : public ::testing::Test {
protected:
  // A failed ASSERT here leaves settings null, but googletest then skips the test body and goes
  // straight to TearDown, so the null pointer is not used.
  void SetUp() override {
    ASSERT_TRUE(scratch.ok());
    settings = AgentSettings::getSingleton();
  }
  // The singletons outlive the fixture object, so without this the values loaded by one test would
  // be the starting values of the next. After the first call the settings pointer no longer points
  // at a live object.
  void TearDown() override {
    AgentSettings::freeSingleton();
    Vorn::Logger::freeSingleton();
  }
  // The counter goes up before it is used, so the first file is f1.conf, the next f2.conf, and a
  // table of many rows never writes over an earlier row's file.
  std::string write(const std::string& strText) {
    return scratch.write("f" + std::to_string(++m_iFiles) + ".conf", strText);
  }
  // Loads a file holding strText and returns what was written to standard error.
  std::string load(const std::string& strText, bool bExpected) {
    // The file is written before the capture begins, so the returned text holds what the loading
    // said and nothing from the writing.
    const std::string strName = write(strText);
    testing::internal::CaptureStderr();
    // EXPECT and not ASSERT: ASSERT cannot be used in a function that returns a value, and leaving
    // early would keep the capture open, which makes the next CaptureStderr abort the program.
    EXPECT_EQ(settings->loadFromFile(strName), bExpected) << strText;
    return testing::internal::GetCapturedStderr();
  }

  // Borrowed from the singleton, not owned. A test that calls freeSingleton itself must fetch this
  // again before using it, as the saving tests do.
  AgentSettings* settings = nullptr;
  ScratchFolder scratch;
  int m_iFiles = 0;
};

// These numbers are leaned on further down: the missing file must leave the field length at 18,
// and the saved layout must print the same values. EXPECT_DOUBLE_EQ allows a few units in the last
// place, so numbers read from text need not match bit for bit.
TEST_F(AgentSettingsTest, DefaultsBeforeAnyFile) {
  EXPECT_EQ(settings->getAgentModel(), MODEL_NAO);
  EXPECT_DOUBLE_EQ(settings->getWalkingMutationRateGenes(), 0.02);
  EXPECT_DOUBLE_EQ(settings->getWalkingMutationRate(), 0.2);
  EXPECT_EQ(settings->getWalkingStepTest(), 1);
  EXPECT_EQ(settings->getWalkingPopulation(), 50);
  EXPECT_DOUBLE_EQ(settings->getWalkingWhenToTurn(), 30.0);
  EXPECT_DOUBLE_EQ(settings->getPlayerConfThr(), 0.94);
  EXPECT_DOUBLE_EQ(settings->getPlayerHighConfThr(), 0.84);
  EXPECT_TRUE(settings->isTraining());
  EXPECT_DOUBLE_EQ(settings->getFieldLength(), 18.0);
  EXPECT_DOUBLE_EQ(settings->getFieldWidth(), 12.0);
  EXPECT_DOUBLE_EQ(settings->getGoalWidth(), 2.1);
  EXPECT_DOUBLE_EQ(settings->getGoalHeight(), 0.8);
  EXPECT_DOUBLE_EQ(settings->getFlagHeight(), 0.375);
}

TEST_F(AgentSettingsTest, ReadsEveryKeyWithComments) {
  // Each value here differs from its default, so a key that was skipped would show up as the old
  // value. The text also mixes comments running to the end of the line, line breaks and options
  // with no space between them, none of which may cause a message.
  EXPECT_EQ(load("; heading\n(\n (agent_model rsg/agent/soccerbot056.rsg) ; the bot\n"
                 " (walking_mutation_rate_genes 0.5)(walking_mutation_rate 0.25)\n"
                 " (walking_crossover_rate_genes 0.125)(walking_crossover_rate 0.75)\n"
                 " (walking_step_test 3)(walking_population x25y)(walking_when_to_turn 45.5)\n"
                 " (player_conf_thr 0.5)(player_high_conf_thr 0.75)(training no)\n"
                 " (field_length 30)(field_width 20)(goal_width 2.5)(goal_height 1.5)\n"
                 " (flag_height 0.8))\n",
                 true),
            "");
  EXPECT_EQ(settings->getAgentModel(), MODEL_SOCCERBOT056);
  EXPECT_DOUBLE_EQ(settings->getWalkingMutationRateGenes(), 0.5);
  EXPECT_DOUBLE_EQ(settings->getWalkingMutationRate(), 0.25);
  EXPECT_DOUBLE_EQ(settings->getWalkingXOverRateGenes(), 0.125);
  EXPECT_DOUBLE_EQ(settings->getWalkingXOverRate(), 0.75);
  EXPECT_EQ(settings->getWalkingStepTest(), 3);
  // Written as x25y in the file: the whole number is picked out from the letters around it, and
  // the load still succeeds without a message.
  EXPECT_EQ(settings->getWalkingPopulation(), 25);
  EXPECT_DOUBLE_EQ(settings->getWalkingWhenToTurn(), 45.5);
  EXPECT_DOUBLE_EQ(settings->getPlayerConfThr(), 0.5);
  EXPECT_DOUBLE_EQ(settings->getPlayerHighConfThr(), 0.75);
  EXPECT_FALSE(settings->isTraining());
  EXPECT_DOUBLE_EQ(settings->getFieldLength(), 30);
  EXPECT_DOUBLE_EQ(settings->getFieldWidth(), 20);
  EXPECT_DOUBLE_EQ(settings->getGoalWidth(), 2.5);
  EXPECT_DOUBLE_EQ(settings->getGoalHeight(), 1.5);
  EXPECT_DOUBLE_EQ(settings->getFlagHeight(), 0.8);
}

TEST_F(AgentSettingsTest, SmallFilesAndTheirResults) {
  // An empty file and a list that is never closed both count as truncated, while () is complete
  // and simply sets nothing. One value too many and no value at all give the same message about
  // tokens.
  struct Case {
    const char* text;
    bool result;
    const char* errors;
  } cases[] = {
      {"()", true, ""},
      {"((training yes)) ((training no))", true, ""}, // only the first list counts
      {"", false,
       "(AgentSettings::loadFromFile) Could not parse from file - pro file is truncated\n"},
      {"((field_length 18)", false,
       "(AgentSettings::loadFromFile) Could not parse from file - pro file is truncated\n"},
      {"((field_length 18 2))", false,
       "(AgentSettings::loadFromFile) Wrong number of tokens got here\n"},
      {"((field_length))", false,
       "(AgentSettings::loadFromFile) Wrong number of tokens got here\n"},
      {"((colour red))", false,
       "(AgentSettings::loadFromFile) Unknown configuration or threshold: 'colour'\n"},
      {"((agent_model nao))", false,
       "(AgentSettings::loadFromFile) Unknown Agent Model: 'nao'\n"
       "(AgentSettings::loadFromFile) Reverting to default agent model: "
       "'rsg/agent/nao/nao.rsg'\n"},
  };
  // The error text is compared whole, so the order of the lines and the last newline count; the
  // unknown model must give its two lines in this order. The model is checked after each row,
  // since a refused name has to leave the default Nao in place.
  for (const Case& c : cases) {
    EXPECT_EQ(load(c.text, c.result), c.errors) << c.text;
    EXPECT_EQ(settings->getAgentModel(), MODEL_NAO);
  }
}

TEST_F(AgentSettingsTest, TrainingNeedsTheExactWordYes) {
  // The rows go no, yes, Yes on purpose. Training starts true, so the expected value flips at each
  // row (false, true, false) and a load that did nothing would fail. Yes with a capital is not an
  // error: the load succeeds and the setting is off.
  const struct {
    const char* text;
    bool training;
  } cases[] = {{"((training no))", false}, {"((training yes))", true}, {"((training Yes))", false}};
  for (const auto& c : cases) {
    load(c.text, true);
    EXPECT_EQ(settings->isTraining(), c.training) << c.text;
  }
}

TEST_F(AgentSettingsTest, LoadingStopsAtTheFirstBadOption) {
  // Options take effect one by one as they are read and a failure undoes nothing, so after a false
  // result the settings may be partly changed: the length is already 30 while the width still has
  // its default of 12.
  load("((field_length 30)(bad 1)(field_width 20))", false);
  EXPECT_DOUBLE_EQ(settings->getFieldLength(), 30); // before the bad option: applied
  EXPECT_DOUBLE_EQ(settings->getFieldWidth(), 12);  // after it: never read
}

TEST_F(AgentSettingsTest, SyncModeIsOffUnlessTheFileSaysYes) {
  EXPECT_FALSE(settings->isSyncMode());
  const struct {
    const char* text;
    bool before, after;
  } cases[] = {{"((sync_mode yes))", false, true},
               {"((sync_mode no))", true, false},
               {"((sync_mode Yes))", true, false},
               {"((training yes))", true, true}}; // a file without the key keeps the value
  for (const auto& c : cases) {
    // In the first three rows the starting value is the opposite of the expected one, so the file
    // must have made the change. In the last row the two are equal, because there the file must
    // leave the value alone.
    settings->setSyncMode(c.before);
    load(c.text, true);
    EXPECT_EQ(settings->isSyncMode(), c.after) << c.text;
  }
}

// Works like the sync mode test: a word other than the exact yes, such as YES, switches the
// setting off and the load still returns true.
TEST_F(AgentSettingsTest, OwnMotionsAreOffUnlessTheFileSaysYes) {
  EXPECT_FALSE(settings->hasOwnMotions());
  const struct {
    const char* text;
    bool before, after;
  } cases[] = {{"((own_motions yes))", false, true},
               {"((own_motions no))", true, false},
               {"((own_motions YES))", true, false},
               {"((training yes))", true, true}}; // a file without the key keeps the value
  for (const auto& c : cases) {
    settings->setOwnMotions(c.before);
    load(c.text, true);
    EXPECT_EQ(settings->hasOwnMotions(), c.after) << c.text;
  }
}

// Ball play is off by default and in the shipped file; only the exact word yes turns it on, and a
// saved file carries it only when on.
TEST_F(AgentSettingsTest, BallPlayIsOffUnlessTheFileSaysYes) {
  EXPECT_FALSE(settings->playsBall());
  const struct {
    const char* text;
    bool before, after;
  } cases[] = {{"((play_ball yes))", false, true},
               {"((play_ball no))", true, false},
               {"((play_ball Yes))", true, false},
               {"((own_motions yes))", true, true}};
  // The last row sets another on/off key while ball play is on, which shows that the two do not
  // disturb each other.
  for (const auto& c : cases) {
    settings->setPlayBall(c.before);
    load(c.text, true);
    EXPECT_EQ(settings->playsBall(), c.after) << c.text;
  }
  // Saves once with ball play on and once with it off, into two files, and looks for the key in
  // the text before loading the file back.
  for (const bool bOn : {true, false}) {
    settings->setPlayBall(bOn);
    const std::string strSaved = scratch.path(bOn ? "on.conf" : "off.conf");
    settings->saveToFile(strSaved);
    std::ifstream in(strSaved);
    const std::string strText((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    EXPECT_EQ(strText.find("play_ball") != std::string::npos, bOn);
    // Off before the load in both rounds. With on.conf the file itself must then bring the setting
    // back to true; off.conf has no such key, so the value stays false.
    settings->setPlayBall(false);
    ASSERT_TRUE(settings->loadFromFile(strSaved));
    EXPECT_EQ(settings->playsBall(), bOn);
  }
  ASSERT_TRUE(settings->loadFromFile(DATA_PATH "/agent.conf"));
  EXPECT_FALSE(settings->playsBall());
}

TEST_F(AgentSettingsTest, RobotTypeIsAWholeNumberAndNoneWithoutTheKey) {
  // A negative type means none: the row with -1 loads without complaint, yet hasRobotType stays
  // false. Zero is a real type.
  EXPECT_FALSE(settings->hasRobotType());
  EXPECT_EQ(settings->getRobotType(), NO_ROBOT_TYPE);
  const struct {
    const char* text;
    bool result;
    int type;
    bool set;
    const char* errors;
  } cases[] = {
      {"((robot_type 4))", true, 4, true, ""},
      {"((robot_type 0))", true, 0, true, ""},
      {"((robot_type -1))", true, -1, false, ""},
      // kept as written: start-up refuses a type the server does not field
      {"((robot_type 9))", true, 9, true, ""},
      {"((robot_type four))", false, 2, true,
       "(AgentSettings::loadFromFile) Robot type is not a whole number: 'four'\n"},
      {"((robot_type 1.5))", false, 2, true,
       "(AgentSettings::loadFromFile) Robot type is not a whole number: '1.5'\n"},
      {"((training no))", true, 2, true, ""}, // a file without the key keeps the value
  };
  for (const auto& c : cases) {
    // No row's file holds the value 2, so finding 2 after a load proves that the file left the
    // type alone. That is what is expected for the two refused words and for the file without the
    // key.
    settings->setRobotType(2);
    EXPECT_EQ(load(c.text, c.result), c.errors) << c.text;
    EXPECT_EQ(settings->getRobotType(), c.type) << c.text;
    EXPECT_EQ(settings->hasRobotType(), c.set) << c.text;
  }
}

TEST_F(AgentSettingsTest, SavedRobotTypeLoadsBackAndNoneIsNotWritten) {
  const std::string strSaved = scratch.path("typed.conf");
  // Both rounds save under the same name, so the second save must replace the whole file; a
  // leftover robot_type from the round with type 3 would fail the search below.
  for (int iType : {3, NO_ROBOT_TYPE}) {
    settings->setRobotType(iType);
    settings->saveToFile(strSaved);
    std::ifstream in(strSaved);
    const std::string strText((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    EXPECT_EQ(strText.find("robot_type") != std::string::npos, iType >= 0) << strText;
    // A value that neither round saved. After the round with type 3 the load must turn 1 into 3;
    // after the round with no type there is nothing in the file to read, so 1 remains.
    settings->setRobotType(1);
    ASSERT_TRUE(settings->loadFromFile(strSaved));
    EXPECT_EQ(settings->getRobotType(), iType >= 0 ? iType : 1);
  }
}

// The fit is chosen by its word; anything else is refused and keeps the method there was.
TEST_F(AgentSettingsTest, LocalisationIsThreeLandmarksUnlessTheFileChoosesTheFit) {
  EXPECT_EQ(settings->getLocalisation(), LOCALISATION_THREE_LANDMARKS);
  const struct {
    const char* text;
    bool result;
    LocalisationT method;
    const char* errors;
  } cases[] = {
      {"((localisation least_squares))", true, LOCALISATION_LEAST_SQUARES, ""},
      {"((training no))", true, LOCALISATION_LEAST_SQUARES, ""}, // without the key: kept
      {"((localisation Least_Squares))", false, LOCALISATION_LEAST_SQUARES,
       "(AgentSettings::loadFromFile) Unknown localisation method: 'Least_Squares' "
       "(three_landmarks or least_squares)\n"},
      {"((localisation three_landmarks))", true, LOCALISATION_THREE_LANDMARKS, ""},
      {"((localisation 1))", false, LOCALISATION_THREE_LANDMARKS,
       "(AgentSettings::loadFromFile) Unknown localisation method: '1' "
       "(three_landmarks or least_squares)\n"},
  };
  // Nothing is reset between rows, so their order matters. The refused Least_Squares must keep the
  // fit chosen by the first row, and the refused 1 must keep the three landmarks chosen by the row
  // just before it.
  for (const auto& c : cases) {
    EXPECT_EQ(load(c.text, c.result), c.errors) << c.text;
    EXPECT_EQ(settings->getLocalisation(), c.method) << c.text;
  }
  // Saved only when it is the fit, so a file of the default keeps its usual layout.
  const std::string strSaved = scratch.path("method.conf");
  // The method is chosen by loading a one-option file each time, and the fit goes first so that
  // the second save has to drop the key from the same file.
  for (const LocalisationT method : {LOCALISATION_LEAST_SQUARES, LOCALISATION_THREE_LANDMARKS}) {
    load(method == LOCALISATION_LEAST_SQUARES ? "((localisation least_squares))"
                                              : "((localisation three_landmarks))",
         true);
    settings->saveToFile(strSaved);
    std::ifstream in(strSaved);
    const std::string strText((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    EXPECT_EQ(strText.find("localisation") != std::string::npos,
              method == LOCALISATION_LEAST_SQUARES);
    // Read back over the other method: the fit comes back, the default leaves it.
    load(method == LOCALISATION_LEAST_SQUARES ? "((localisation three_landmarks))"
                                              : "((localisation least_squares))",
         true);
    ASSERT_TRUE(settings->loadFromFile(strSaved));
    // The fit is expected in both rounds, for different reasons. In the first the saved file names
    // it and overrides the three landmarks just loaded. In the second the saved file does not
    // mention the method, so the fit loaded a moment before stays.
    EXPECT_EQ(settings->getLocalisation(), LOCALISATION_LEAST_SQUARES);
  }
}

// Our own walk engine, its parameters' file and a walking trial: off, none and none unless a
// file sets them; a trial takes all four numbers or is refused.
TEST_F(AgentSettingsTest, OwnMotionsWalkFileAndTrialAreOffUnlessSet) {
  EXPECT_FALSE(settings->hasOwnMotions());
  EXPECT_EQ(settings->getWalkFile(), "");
  EXPECT_FALSE(settings->hasWalkTrial());
  // The blank inside the path splits it into two values, so walk_file has one token too many and
  // the load is refused. A path with a blank therefore cannot be given in this form.
  EXPECT_EQ(
      load("((own_motions yes)(walk_file /tmp/cand 1.conf)(walk_trial 0.5 -0.1 30 20))", false),
      "(AgentSettings::loadFromFile) Wrong number of tokens got here\n");
  EXPECT_EQ(load("((own_motions yes)(walk_file /tmp/cand1.conf)(walk_trial 0.5 -0.1 30 20))", true),
            "");
  EXPECT_TRUE(settings->hasOwnMotions());
  EXPECT_EQ(settings->getWalkFile(), "/tmp/cand1.conf");
  ASSERT_TRUE(settings->hasWalkTrial());
  EXPECT_DOUBLE_EQ(settings->getWalkTrialForward(), 0.5);
  EXPECT_DOUBLE_EQ(settings->getWalkTrialLeft(), -0.1);
  EXPECT_DOUBLE_EQ(settings->getWalkTrialTurn(), 30);
  EXPECT_DOUBLE_EQ(settings->getWalkTrialSeconds(), 20);
  // Three numbers in place of four. A trial has its own message naming the values it takes, not
  // the general one about the number of tokens.
  EXPECT_EQ(load("((walk_trial 0.5 0 0))", false),
            "(AgentSettings::loadFromFile) walk_trial takes forward, sideways, turn and seconds\n");
  EXPECT_EQ(load("((own_motions no))", true), "");
  EXPECT_FALSE(settings->hasOwnMotions());
  // Saved back when set, so a search's copy of the file keeps its choice.
  load("((own_motions yes))", true);
  const std::string strSaved = scratch.path("own.conf");
  settings->saveToFile(strSaved);
  // Starting again from a new object means the values checked next can only have come from the
  // saved file. The pointer has to be fetched again because the old object is gone.
  AgentSettings::freeSingleton();
  settings = AgentSettings::getSingleton();
  ASSERT_TRUE(settings->loadFromFile(strSaved));
  EXPECT_TRUE(settings->hasOwnMotions());
  // The path was set by the second load of this test. The loads after it did not name walk_file,
  // so it was kept and written out by the save.
  EXPECT_EQ(settings->getWalkFile(), "/tmp/cand1.conf");
}

TEST_F(AgentSettingsTest, MissingFileKeepsDefaults) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(settings->loadFromFile(scratch.path("absent.conf")));
  // The whole message is compared, with the full path that was asked for and the newline at the
  // end.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "(AgentSettings::loadFromFile) Counld not load file: " + scratch.path("absent.conf") +
                "\n");
  EXPECT_DOUBLE_EQ(settings->getFieldLength(), 18.0);
}

TEST_F(AgentSettingsTest, SavedFileLoadsBackToTheSameValues) {
  load("((agent_model rsg/agent/soccerbot058/soccerbot.rsg)(walking_crossover_rate 0.35)"
       "(walking_population 12)(player_conf_thr 0.125)(training no)(field_length 30)"
       "(sync_mode yes)(own_motions yes))",
       true);
  // Saved after loading values that all differ from the defaults, then read by a fresh object, so
  // a key missing from the saved file would come back as its default.
  const std::string strSaved = scratch.path("saved.conf");
  settings->saveToFile(strSaved);
  AgentSettings::freeSingleton();
  settings = AgentSettings::getSingleton();
  ASSERT_TRUE(settings->loadFromFile(strSaved));
  EXPECT_EQ(settings->getAgentModel(), MODEL_SOCCERBOT058);
  EXPECT_DOUBLE_EQ(settings->getWalkingXOverRate(), 0.35);
  EXPECT_EQ(settings->getWalkingPopulation(), 12);
  EXPECT_DOUBLE_EQ(settings->getPlayerConfThr(), 0.125);
  EXPECT_FALSE(settings->isTraining());
  EXPECT_TRUE(settings->isSyncMode());
  EXPECT_TRUE(settings->hasOwnMotions());
  EXPECT_DOUBLE_EQ(settings->getFieldLength(), 30);
  // Not named in the text loaded above, so this one makes the trip as a default and must come out
  // unchanged.
  EXPECT_DOUBLE_EQ(settings->getFlagHeight(), 0.375);
}

TEST_F(AgentSettingsTest, SavedFileLayout) {
  const std::string strSaved = scratch.path("layout.conf");
  settings->saveToFile(strSaved);
  std::ifstream in(strSaved);
  const std::string strText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Compared character by character, so key order, blank lines and indentation are all fixed.
  // Numbers appear in short form, 18 and not 18.000000. Settings that are off by default, such as
  // sync_mode, own_motions, play_ball and robot_type, do not appear.
  EXPECT_EQ(strText, "\n;\n; Agent Configuration and thresholds\n; Tarnvik 3D Soccer Simulation "
                     "Team\n;\n\n\n(\n  (agent_model rsg/agent/nao/nao.rsg)\n\n"
                     "  (walking_mutation_rate_genes 0.02)\n  (walking_mutation_rate 0.2)\n"
                     "  (walking_crossover_rate_genes 0)\n  (walking_crossover_rate 0)\n"
                     "  (walking_step_test 1)\n  (walking_population 50)\n"
                     "  (walking_when_to_turn 30)\n  (player_conf_thr 0.94)\n"
                     "  (player_high_conf_thr 0.84)\n  (field_length 18)\n  (field_width 12)\n"
                     "  (goal_width 2.1)\n  (goal_height 0.8)\n  (flag_height 0.375)\n"
                     "  (training yes)\n)\n\n;\n; End of file\n;\n");
}

// Today's server's field, and the older one beside it.
TEST_F(AgentSettingsTest, ShippedSettingsFilesLoadCleanly) {
  const struct {
    const char* file;
    double length, width, posts;
    LocalisationT method;
  } files[] = {{"/agent.conf", 30, 20, 0.8, LOCALISATION_LEAST_SQUARES},
               {"/agent-18x12.conf", 18, 12, 0.375, LOCALISATION_THREE_LANDMARKS}};
  // Both files go into the same settings object, one after the other. The second must therefore
  // state its own 18 by 12 field, 0.375 posts and three landmarks, although these are the built-in
  // defaults; a key it left out would keep the 30, 20, 0.8 or the fit from the first file.
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(settings->loadFromFile(DATA_PATH + std::string(f.file)));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Training is on by default, so the first file has to switch it off itself.
    EXPECT_FALSE(settings->isTraining());
    EXPECT_FALSE(settings->isSyncMode());
    EXPECT_EQ(settings->getAgentModel(), MODEL_NAO);
    EXPECT_FALSE(settings->hasRobotType());
    EXPECT_DOUBLE_EQ(settings->getFieldLength(), f.length);
    EXPECT_DOUBLE_EQ(settings->getFieldWidth(), f.width);
    EXPECT_DOUBLE_EQ(settings->getGoalWidth(), 2.1);
    EXPECT_DOUBLE_EQ(settings->getFlagHeight(), f.posts);
    EXPECT_EQ(settings->getLocalisation(), f.method);
  }
}

} // namespace
