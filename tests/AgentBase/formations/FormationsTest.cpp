/*
 * Checks how formation files are read and how a player's place on the field is worked out from
 * them. Most tests build file text with block(), pass it through load(), which returns the
 * messages written to standard error, and then ask the Formations singleton for roles or places.
 * Loaded tables stay in the singleton and add up over several loads, while the current formation
 * is chosen separately with setFormation. The fixture therefore frees the singleton after each
 * test. The last test runs the shipped files through the same calls.
 */
#include "formations/Formations.h"

#include "ScratchFolder.h"
#include "TarnvikConfig.h"
#include "logger/Logger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

using Vorn::VecPosition;

namespace {

// One block: index, home x, home y, roles, then the five role-table lines.
std::string block(int iIndex, const std::string& strXs = "-3 1 2 3 4 5 6 7 8 9 10",
                  const std::string& strRoles = "5 1 2 3 4 5 6 7 8 2 2") {
  // The last five lines have nine columns, one for each role 0 ... 8: pull of the ball in x, pull
  // in y, whether to stay behind the ball, and the lowest and highest x as parts of the field
  // length. Column 5 is the one with its own values, and player 0 has role 5 by default, so the
  // position examples ask for player 0.
  return std::to_string(iIndex) + "\n" + strXs + "\n" + "2 0 0 0 0 0 0 0 0 0 0\n" + strRoles +
         "\n" + "0 0 0 0 0 0.5 0 0 0\n" + "0 0 0 0 0 0.25 0 0 0\n" + "0 0 0 0 0 1 0 0 0\n" +
         "-0.5 -0.5 -0.5 -0.5 -0.5 -0.5 -0.5 -0.5 -0.5\n" + "0.5 0.5 0.5 0.5 0.5 0.1 0.5 0.5 0.5\n";
}

class FormationsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(scratch.ok());
    formations = Formations::getSingleton();
  }
  // Tests that expect PT_ILLEGAL in unfilled formations rely on a new singleton with empty tables.
  void TearDown() override {
    Formations::freeSingleton();
    Vorn::Logger::freeSingleton();
  }
  // Loads strText and returns what was written to standard error.
  std::string load(const std::string& strText) {
    const std::string strName = scratch.write("f.conf", strText);
    testing::internal::CaptureStderr();
    // Bad blocks, roles and overlong lines are reported but do not fail the load, so true is
    // expected even where messages follow.
    EXPECT_TRUE(formations->loadFromFile(strName));
    return testing::internal::GetCapturedStderr();
  }
  // The strategic position on the default 18 x 12 field.
  VecPosition place(int iPlayer, VecPosition ball, FormationT ft = FT_ILLEGAL) {
    // The first 18 is the play mode's limit on x. It lies beyond any place on this field, so it
    // has no effect here. FT_ILLEGAL means the current formation.
    return formations->getStrategicPosition(iPlayer, ball, 18, 18, 12, 0.8, ft);
  }

  Formations* formations = nullptr;
  ScratchFolder scratch;
};

TEST_F(FormationsTest, OneBlockFillsOnlyItsFormation) {
  EXPECT_EQ(load("# comment\n\n   \n" + block(FT_INITIAL_OFFENSIVE)), "");
  EXPECT_EQ(formations->getPlayerType(0, FT_INITIAL_OFFENSIVE), PT_MIDFIELDER_CENTER);
  EXPECT_EQ(formations->getPlayerType(9, FT_INITIAL_OFFENSIVE), PT_DEFENDER_CENTRAL);
  for (FormationT ft : {FT_INITIAL_DEFENSIVE, FT_433_OFFENSIVE})
    EXPECT_EQ(formations->getPlayerType(0, ft), PT_ILLEGAL) << ft;
  // FT_ILLEGAL asks for the current formation; table slot 0 is reached by selecting it.
  ASSERT_TRUE(formations->setFormation(FT_ILLEGAL));
  // Slot 0 was not in the file, so its players have no role.
  EXPECT_EQ(formations->getPlayerType(0), PT_ILLEGAL);
}

TEST_F(FormationsTest, StrategicPositionExamples) {
  load(block(FT_INITIAL_OFFENSIVE));
  formations->setFormation(FT_INITIAL_OFFENSIVE);
  // Player 0 has home (-3, 2), pulls 0.5 and 0.25, and a band of -0.5 * 18 = -9 to 0.1 * 18 = 1.8.
  // Ball (4, -8) gives x = -3 + 2 = -1 and y = 2 - 2 = 0. Ball (20, 20) gives (7, 7), cut to 1.8
  // and to 0.8 * 6 = 4.8. Ball x -40 gives -23, moved back to -40 behind the ball and then raised
  // to -9, which shows that the band is applied after the ball rule.
  struct Case {
    VecPosition ball;
    VecPosition expected;
  } cases[] = {
      {VecPosition(4, -8, 0), VecPosition(-1, 0, 0)}, // inside the band and the width
      {VecPosition(20, 20, 0),
       VecPosition(1.8, 4.8, 0)},                      // y to 80 % of the half width, x to the band
      {VecPosition(-2, 0, 0), VecPosition(-4, 2, 0)},  // behind the ball already
      {VecPosition(-8, 0, 0), VecPosition(-8, 2, 0)},  // -7 would be ahead of the ball
      {VecPosition(-40, 0, 0), VecPosition(-9, 2, 0)}, // behind the ball, then the band's floor
  };
  for (const Case& c : cases) {
    const VecPosition pos = place(0, c.ball);
    EXPECT_NEAR(pos.getX(), c.expected.getX(), 1e-9) << c.ball.str(Vorn::CARTESIAN);
    EXPECT_NEAR(pos.getY(), c.expected.getY(), 1e-9) << c.ball.str(Vorn::CARTESIAN);
    EXPECT_EQ(pos.getZ(), 0);
  }
  // Naming the formation must give the same place as using the current one.
  EXPECT_NEAR(
      formations
          ->getStrategicPosition(0, VecPosition(4, -8, 0), 18, 18, 12, 0.8, FT_INITIAL_OFFENSIVE)
          .getX(),
      -1, 1e-9);
  // The play mode's limit comes last.
  EXPECT_NEAR(formations->getStrategicPosition(0, VecPosition(4, -8, 0), -2, 18, 12, 0.8).getX(),
              -2, 1e-9);
}

TEST_F(FormationsTest, ShortLinesReadMissingValuesAsZero) {
  // Seven home x values for eleven players: those with index 7 ... 10 get home 0, and a ball at
  // the origin adds no pull, so x stays 0.
  load(block(FT_433_OFFENSIVE, "1 2 3 4 5 6 7"));
  formations->setFormation(FT_433_OFFENSIVE);
  for (int i = 7; i < 11; ++i)
    EXPECT_EQ(place(i, VecPosition(0, 0, 0)).getX(), 0) << i;
}

TEST_F(FormationsTest, LaterBlockForTheSameIndexWins) {
  // Both blocks fill formation 1; player 0 has role 5 from the first and role 8 from the second.
  load(block(1) + block(1, "-3 1 2 3 4 5 6 7 8 9 10", "8 8 8 8 8 8 8 8 8 8 8"));
  EXPECT_EQ(formations->getPlayerType(0, FT_INITIAL_DEFENSIVE), PT_ATTACKER);
}

TEST_F(FormationsTest, IndentedHashIsADataLine) {
  // " #" is a data line: it becomes the index line of a block (index 0).
  load(" # not a comment\n" + block(3).substr(2));
  EXPECT_EQ(formations->getPlayerType(0, FT_433_OFFENSIVE), PT_ILLEGAL);
  formations->setFormation(FT_ILLEGAL);
  EXPECT_EQ(formations->getPlayerType(0), PT_MIDFIELDER_CENTER);
}

TEST_F(FormationsTest, BadFormationIndexSkipsTheWholeBlock) {
  // The eight lines after the bad index have to be skipped with it. Otherwise one of them would be
  // read as an index and block 2 would no longer start at its own first line.
  const std::string strErr = load(block(7) + block(2));
  EXPECT_EQ(strErr, "(Formations::loadFromFile) Formation index outside 0 ... 3, block "
                    "skipped: '7'\n");
  for (FormationT ft : {FT_INITIAL_DEFENSIVE, FT_433_OFFENSIVE})
    EXPECT_EQ(formations->getPlayerType(0, ft), PT_ILLEGAL);
  EXPECT_EQ(formations->getPlayerType(0, FT_INITIAL_OFFENSIVE), PT_MIDFIELDER_CENTER);
  EXPECT_EQ(load(block(-1)), "(Formations::loadFromFile) Formation index outside 0 ... 3, block "
                             "skipped: '-1'\n");
}

TEST_F(FormationsTest, BadRoleKeepsThePlayersOldRole) {
  // Roles 9 and -1 belong to players 1 and 9. The line is reported once for both, and the other
  // players still get their roles. Nothing was loaded before, so the old role of these two is
  // PT_ILLEGAL.
  const std::string strErr = load(block(2, "-3 1 2 3 4 5 6 7 8 9 10", "5 9 2 3 4 5 6 7 8 -1 2"));
  EXPECT_EQ(strErr, "(Formations::loadFromFile) Role outside 0 ... 8 ignored: "
                    "'5 9 2 3 4 5 6 7 8 -1 2'\n");
  EXPECT_EQ(formations->getPlayerType(0, FT_INITIAL_OFFENSIVE), PT_MIDFIELDER_CENTER);
  EXPECT_EQ(formations->getPlayerType(1, FT_INITIAL_OFFENSIVE), PT_ILLEGAL);
  EXPECT_EQ(formations->getPlayerType(9, FT_INITIAL_OFFENSIVE), PT_ILLEGAL);
  EXPECT_EQ(formations->getPlayerType(10, FT_INITIAL_OFFENSIVE), PT_DEFENDER_CENTRAL);
}

TEST_F(FormationsTest, IndicesOutsideTheTablesReadAsUnknown) {
  load(block(2));
  formations->setFormation(FT_INITIAL_OFFENSIVE);
  // -1 is left out of this list because it stands for the agent's own place in the formation.
  for (int i : {-5, 11, 1000}) {
    EXPECT_EQ(formations->getPlayerType(i), PT_ILLEGAL) << i;
    EXPECT_EQ(place(i, VecPosition(0, 0, 0)), Vorn::UnknownPosition) << i;
  }
  EXPECT_EQ(formations->getPlayerType(OBJECT_BALL), PT_MIDFIELDER_CENTER); // index 0 too
  EXPECT_EQ(formations->getPlayerType(OBJECT_TEAMMATE_UNKNOWN), PT_ILLEGAL);
  // A refused formation must leave the current one as it was, since later lookups index the tables
  // with it.
  EXPECT_FALSE(formations->setFormation(static_cast<FormationT>(MAX_FORMATION_TYPES)));
  EXPECT_EQ(formations->getFormation(), FT_INITIAL_OFFENSIVE);
}

TEST_F(FormationsTest, OverlongLineIsReportedAndSkipped) {
  const std::string strLong = "# " + std::string(300, 'x');
  // Cut short, this line could pass for an index line with value 1 and shift the block that
  // follows. The comment line above it is reported as well, so the length is checked before the
  // hash.
  const std::string strData = "1 " + std::string(300, ' ') + "2";
  EXPECT_EQ(load(strLong + "\n" + strData + "\n" + block(2)),
            "(Formations::loadFromFile) Line longer than 255 characters skipped: '" + strLong +
                "'\n(Formations::loadFromFile) Line longer than 255 characters skipped: '" +
                strData + "'\n");
  // Reading went on after the long lines, and they took no place in a block.
  EXPECT_EQ(formations->getPlayerType(0, FT_INITIAL_OFFENSIVE), PT_MIDFIELDER_CENTER);
}

TEST_F(FormationsTest, PlayerInFormationAndObjects) {
  load(block(2));
  formations->setFormation(FT_INITIAL_OFFENSIVE);
  // Index 9 has role 2 in the default block, which is what the lookup with -1 finds below.
  formations->setPlayerInFormation(9);
  EXPECT_EQ(formations->getPlayerInFormation(), 9);
  // Objects count from 0 within their team: teammate 3 is index 2, and opponent 1 is index 0 with
  // role 5.
  EXPECT_EQ(formations->getPlayerInFormation(OBJECT_TEAMMATE_3), 2);
  EXPECT_EQ(formations->getPlayerType(-1), PT_DEFENDER_CENTRAL); // -1: the agent itself
  EXPECT_EQ(formations->getPlayerType(OBJECT_OPPONENT_1), PT_MIDFIELDER_CENTER);
}

TEST_F(FormationsTest, MissingFileIsReported) {
  testing::internal::CaptureStderr();
  // initSingleton passes on the failure of the load as its return value.
  EXPECT_FALSE(Formations::initSingleton(scratch.path("none.conf"), FT_433_OFFENSIVE, 3));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "(readValues::readValues) Could not open file '" + scratch.path("none.conf") + "'\n");
}

TEST_F(FormationsTest, ShowWritesEveryFormationAndTheAgentsPlace) {
  load(block(1));
  formations->setPlayerInFormation(4);
  std::ostringstream os;
  formations->show(os);
  const std::string strOut = os.str();
  EXPECT_NE(strOut.find("-3.00 1.00 2.00 3.00 4.00 5.00 6.00 7.00 8.00 9.00 10.00 \n"),
            std::string::npos);
  EXPECT_NE(strOut.find("    5     1     2     3     4     5     6     7     8     2     2 \n"),
            std::string::npos);
  // Formation 2 is current although nothing selected it and block 1 was the one loaded: loading
  // does not change the selection. The leading 0 ends the table of formation 3, which is unfilled.
  const std::string strTail = "0 \nCurrent formation: 2\nPlayer nr in formation: 4";
  EXPECT_EQ(strOut.substr(strOut.size() - strTail.size()), strTail);
  // Eight lines for each of the four formations, plus the line with the current formation; the
  // last line has no line break, so the count is 33.
  EXPECT_EQ(std::count(strOut.begin(), strOut.end(), '\n'), 4 * 8 + 1);
}

// Both shipped files, each on its own field: kick-off places in our half, inside the width
// kept free of the touch lines, the goalkeeper in front of our goal.
TEST_F(FormationsTest, ShippedFormationsKeepKickOffsInOurHalf) {
  const struct {
    const char* file;
    double length, width;
  } fields[] = {{"/formations.conf", 30, 20}, {"/formations-18x12.conf", 18, 12}};
  for (const auto& f : fields) {
    SCOPED_TRACE(f.file);
    ASSERT_TRUE(formations->loadFromFile(DATA_PATH + std::string(f.file)));
    for (FormationT ft : {FT_INITIAL_DEFENSIVE, FT_INITIAL_OFFENSIVE}) {
      for (int i = 0; i < 11; ++i) {
        // Passing the field length as the play mode's limit keeps that limit out of play, so the
        // places come from the file and the ball at the centre alone.
        const VecPosition pos = formations->getStrategicPosition(i, VecPosition(0, 0, 0), f.length,
                                                                 f.length, f.width, 0.8, ft);
        EXPECT_LT(pos.getX(), 0) << "formation " << ft << " player " << i + 1;
        // 0.4 of the full width equals the 0.8 of the half width at which y is cut. The comparison
        // is strict, so a place that had to be cut to the edge fails too.
        EXPECT_LT(std::fabs(pos.getY()), 0.4 * f.width)
            << "formation " << ft << " player " << i + 1;
        EXPECT_NE(formations->getPlayerType(i, ft), PT_ILLEGAL);
      }
      const VecPosition keeper = formations->getStrategicPosition(0, VecPosition(0, 0, 0), f.length,
                                                                  f.length, f.width, 0.8, ft);
      // The keeper may stand at most 1 from our goal line, which lies at x = -length / 2.
      EXPECT_NEAR(keeper.getX(), -f.length / 2, 1.0);
    }
  }
  ASSERT_TRUE(Formations::initSingleton(DATA_PATH "/formations.conf", FT_INITIAL_OFFENSIVE, 0));
  // Starts at 0 so that the spare slot is checked with the three named formations.
  for (int ft = 0; ft < MAX_FORMATION_TYPES; ++ft)
    EXPECT_EQ(formations->getPlayerType(0, static_cast<FormationT>(ft)), PT_GOALKEEPER);
  formations->setFormation(FT_ILLEGAL);
  EXPECT_EQ(formations->getPlayerType(10), PT_ATTACKER); // the spare formation is filled too
}

} // namespace
