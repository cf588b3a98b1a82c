#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ToolRun {
  std::string output;
  int exitCode = -1;
};

// Runs rsg_inspect with the arguments, standard error joined to standard output.
ToolRun inspect(const std::string& strArgs) {
  ToolRun run;
  const std::string strCommand = std::string(RSG_INSPECT) + " " + strArgs + " 2>&1";
  FILE* pipe = popen(strCommand.c_str(), "r");
  if (pipe == nullptr)
    return run;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
    run.output.append(buf.data(), n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

size_t count(const std::string& strText, const std::string& strPart) {
  size_t uiCount = 0;
  for (size_t i = strText.find(strPart); i != std::string::npos; i = strText.find(strPart, i + 1))
    ++uiCount;
  return uiCount;
}

TEST(RsgInspectTest, ReportsJointsMassesAndTree) {
  const ToolRun run = inspect("rsg/agent/nao/nao.rsg");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Joints: 22\n"), std::string::npos);
  EXPECT_EQ(count(run.output, " hinge "), 22u);
  for (const char* strJoint : {"\nhj1 ", "\nllj4 ", "\nraj3 ", "\nrlj6 "})
    EXPECT_NE(run.output.find(strJoint), std::string::npos) << strJoint;
  EXPECT_NE(run.output.find("sum of all bodies          4.6071\n"), std::string::npos);
  EXPECT_NE(run.output.find("physics tree total         4.6071\n"), std::string::npos);
  EXPECT_NE(run.output.find("Physics tree:\n  head/"), std::string::npos) << run.output;
}

TEST(RsgInspectTest, WritesTheSceneBackOut) {
  char path[] = "/tmp/tarnvik-inspect-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  const ToolRun first = inspect(std::string("-o ") + path + " rsg/agent/nao/nao.rsg");
  const ToolRun again = inspect(path);
  std::remove(path);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(count(again.output, " hinge "), 22u);
}

TEST(RsgInspectTest, UnreadableOrInvalidFilesFail) {
  const ToolRun missing = inspect("/nonexistent/model.rsg");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.output.find("(SceneGraph::loadFromFile) Could not open file: "),
            std::string::npos);
  char path[] = "/tmp/tarnvik-inspect-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "(RSG 2 1) ()", 12), 12);
  close(fd);
  const ToolRun invalid = inspect(path);
  std::remove(path);
  EXPECT_EQ(invalid.exitCode, 1);
  EXPECT_NE(invalid.output.find("Major version is not supported: 2"), std::string::npos);
}

} // namespace
