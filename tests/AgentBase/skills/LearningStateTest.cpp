#include "ScratchFolder.h"
#include "TarnvikConfig.h"
#include "skills/AgentFixture.h"

#include <fstream>
#include <sstream>

namespace {

std::string readFile(const std::string& strPath) {
  std::ifstream in(strPath, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return in ? out.str() : "<no file>";
}

// The state file lives in a scratch folder for each test; the agent is made and destroyed
// inside the test, since destroying it is what stores the state.
class LearningStateTest : public AgentTest {
protected:
  void SetUp() override {
    AgentTest::SetUp();
    ASSERT_TRUE(scratch.ok());
    basic.reset();
    BasicAgent::setLearningFolder(scratch.path("learning"));
  }
  void TearDown() override {
    BasicAgent::setLearningFolder(LEARNING_PATH);
    AgentTest::TearDown();
  }
  std::string file() const { return BasicAgent::getLearningFile(); }
  // One run of an agent: loads the state when bLoad, and stores it when destroyed.
  void run(bool bLoad) {
    basic = std::make_unique<BasicAgent>();
    if (bLoad) {
      ASSERT_TRUE(basic->initializeLearning());
    }
    basic.reset();
  }

  ScratchFolder scratch;
};

TEST_F(LearningStateTest, StatesLoadedAndStoredBack) {
  const struct {
    const char* what;
    const char* strBefore; // nullptr: no file
    const char* strAfter;
  } cases[] = {
      {"no file: the defaults, in the folder made for it", nullptr, "-6\n0\n0\n0\n-1000"},
      {"a full file, knee before hip", "4 8 30 20 0.75", "4\n8\n30\n20\n0.75"},
      {"a short file", "4 8", "4\n8\n0\n0\n0"},
      {"an empty file", "", "0\n0\n0\n0\n0"},
      {"words without a number read as 0, exponents are not read", "x 2.5e1 -3 y 1234567",
       "0\n2.5\n-3\n0\n1.23457e+06"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(scratch.path("learning"));
    if (c.strBefore != nullptr) {
      std::filesystem::create_directories(scratch.path("learning"));
      std::ofstream(file()) << c.strBefore;
    }
    run(true);
    EXPECT_EQ(readFile(file()), c.strAfter);
  }
  // Nothing but the state file is left in the folder.
  int iFiles = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(scratch.path("learning")))
    ++iFiles;
  EXPECT_EQ(iFiles, 1);
}

TEST_F(LearningStateTest, StateNeverLoadedIsNeverStored) {
  std::filesystem::create_directories(scratch.path("learning"));
  std::ofstream(file()) << "4 8 30 20 0.75";
  run(false); // a start-up that failed before the state was read
  EXPECT_EQ(readFile(file()), "4 8 30 20 0.75");
  std::filesystem::remove(file());
  run(false);
  EXPECT_EQ(readFile(file()), "<no file>");
}

TEST_F(LearningStateTest, UnwritableFolderIsIgnored) {
  // A plain file where the folder should be: nothing can be stored, and nothing breaks.
  scratch.write("blocked", "not a folder");
  BasicAgent::setLearningFolder(scratch.path("blocked"));
  run(true);
  EXPECT_EQ(readFile(scratch.path("blocked")), "not a folder");
}

} // namespace
