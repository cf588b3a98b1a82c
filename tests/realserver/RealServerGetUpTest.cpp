// Our own get-ups on the real server: the trial tool throws a lone robot over again and again
// in lockstep and the monitor's truth says when it fell and when it stood again.
#include "ChildProcess.h"
#include "RealServerFixture.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

struct TrialCase {
  const char* side;
  int tries;
  int atLeast; // of the falls, standing within 4 s and recognised within 0.5 s
};

// What the trial's lines say: falls, and falls that went well.
void countTries(const std::string& strOutput, int& iFalls, int& iGood, std::string& strLines) {
  std::istringstream in(strOutput);
  std::string strLine;
  iFalls = iGood = 0;
  while (std::getline(in, strLine)) {
    std::istringstream words(strLine);
    std::string strTry, strFell, strKnown, strStood, strLay, strResult;
    if (!(words >> strTry >> strFell >> strKnown >> strStood >> strLay >> strResult) ||
        strTry == "try" || strTry == "#")
      continue;
    strLines += strLine + "\n";
    iFalls += strResult != "no-fall";
    iGood += strResult == "yes";
  }
}

class RealServerGetUpTest : public RealServerFixture,
                            public ::testing::WithParamInterface<TrialCase> {};

TEST_P(RealServerGetUpTest, OwnGetUpStandsAgainWithinFourSeconds) {
  const TrialCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(startServer("sync-fast"));
  ChildProcess trial(GETUP_TRIAL,
                     {std::to_string(server->agentPort()), std::to_string(server->monitorPort()),
                      c.side, std::to_string(c.tries), "own", "7"});
  ASSERT_TRUE(trial.waitForExit(240000)) << "the trial did not finish";
  EXPECT_EQ(trial.exitCode(), 0) << trial.errors();
  int iFalls = 0, iGood = 0;
  std::string strLines;
  countTries(trial.output(), iFalls, iGood, strLines);
  EXPECT_EQ(iFalls, c.tries) << "every throw tips the robot over\n" << strLines;
  EXPECT_GE(iGood, c.atLeast) << strLines;
}

// Measured by the trial script in 15 tries a run: the back stood again in 45 of 45, the front in
// 43 of 45, the left side in 41 of 44 and the right in 44 of 45; the sequences every player
// plays without the setting stood in none of 10 from any side. Two of five tell the two apart
// and leave a chance to fail by bad luck below one in five thousand.
const TrialCase TrialCases[] = {{"back", 5, 2}, {"front", 5, 2}, {"left", 5, 2}, {"right", 5, 2}};

INSTANTIATE_TEST_SUITE_P(Sides, RealServerGetUpTest, ::testing::ValuesIn(TrialCases),
                         [](const ::testing::TestParamInfo<TrialCase>& info) {
                           return std::string(info.param.side);
                         });

} // namespace
