/*
 * Runs the rsg_inspect program on robot models and compares its exit code and printed text with
 * fixed expectations or with the same model loaded through SceneGraph. inspect captures a run,
 * while count and jointLine pick facts out of the text. The relative model paths need a working
 * directory from which rsg/ can be reached. Exit code 0 stands for success, 1 for a model that
 * failed to load and 2 for a wrong option.
 */
#include "CommandRun.h"
#include "scene/SceneGraph.h"
#include "scene/SceneJoint.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <iomanip>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs rsg_inspect with the arguments.
CommandRun inspect(const std::string& strArgs) {
  return CommandRun::of(std::string(RSG_INSPECT) + " " + strArgs);
}

size_t count(const std::string& strText, const std::string& strPart) {
  size_t uiCount = 0;
  // The search resumes one character after a match, so overlapping matches count too.
  for (size_t i = strText.find(strPart); i != std::string::npos; i = strText.find(strPart, i + 1))
    ++uiCount;
  return uiCount;
}

TEST(RsgInspectTest, ReportsJointsMassesAndTree) {
  const CommandRun run = inspect("rsg/agent/nao/nao.rsg");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Joints: 22\n"), std::string::npos);
  EXPECT_EQ(count(run.output, " hinge "), 22u);
  // The leading newline ties the name to the start of a line, and the space after it stops a match
  // on a longer name.
  for (const char* strJoint : {"\nhj1 ", "\nllj4 ", "\nraj3 ", "\nrlj6 "})
    EXPECT_NE(run.output.find(strJoint), std::string::npos) << strJoint;
  // The mass is summed in two ways, over the bodies and over the physics tree; both have to give
  // the same total.
  EXPECT_NE(run.output.find("sum of all bodies          4.6071\n"), std::string::npos);
  EXPECT_NE(run.output.find("physics tree total         4.6071\n"), std::string::npos);
  EXPECT_NE(run.output.find("Physics tree:\n  head/"), std::string::npos) << run.output;
}

// The line of a joint in the section that starts with strSection, without its name.
std::string jointLine(const std::string& strOutput, const std::string& strSection,
                      const std::string& strJoint) {
  const size_t section = strOutput.find(strSection);
  const size_t line = strOutput.find("\n" + strJoint + " ", section);
  if (section == std::string::npos || line == std::string::npos)
    return "<missing>";
  // Skips the newline and the name. For a last line without a newline, find gives npos and substr
  // takes the rest of the text.
  const size_t start = line + 1 + strJoint.size();
  return strOutput.substr(start, strOutput.find('\n', start) - start);
}

std::string fixed(double dValue, int iDecimals) {
  std::ostringstream os;
  os << std::fixed << std::setprecision(iDecimals) << dValue;
  return os.str();
}

// The anchor is given in the joint's own frame, so the full transform brings it into the scene's
// frame, where two pivots can be subtracted. The joint must exist, as the pointer is used
// directly.
Vorn::VecPosition pivot(const Vorn::SceneGraph& graph, const std::string& strJoint) {
  const Vorn::SceneJoint* joint = graph.getJointInstance(strJoint);
  return joint->getFullTransform() * joint->Anchor;
}

// Each robot type of the typed model, its type given after the model: its joints, their top
// speeds, and the segment lengths between joint pivots as the loaded model has them.
TEST(RsgInspectTest, ShowsTheRobotTypeGivenAfterTheModel) {
  const struct {
    const char* type;
    size_t joints;
  } cases[] = {{"0", 22}, {"1", 22}, {"2", 22}, {"3", 22}, {"4", 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("type ") + c.type);
    const CommandRun run = inspect(std::string("rsg/agent/nao/nao_hetero.rsg ") + c.type);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Position 0 means that the output begins with this header, with nothing printed before it.
    EXPECT_EQ(run.output.find(std::string("Model: rsg/agent/nao/nao_hetero.rsg ") + c.type +
                              "\n\nJoints: " + std::to_string(c.joints) + "\n"),
              0u)
        << run.output;
    EXPECT_EQ(count(run.output, " hinge "), c.joints);
    EXPECT_NE(run.output.find("sum of all bodies          4.6071\n"), std::string::npos);

    Vorn::SceneGraph graph;
    // Loading the model with the same type gives expected speeds and lengths that follow the model
    // files, so a changed dimension needs no new numbers here.
    ASSERT_TRUE(graph.loadScene("rsg/agent/nao/nao_hetero.rsg", {c.type}));
    for (const char* strJoint : {"rlj5", "llj6"}) {
      const std::string strLine = jointLine(run.output, "\nperceptor effector", strJoint);
      const std::string strSpeed = fixed(graph.getJointInstance(strJoint)->getMaxSpeed(0), 4);
      // The speed is the last column, so comparing the end of the line avoids relying on the
      // widths of the columns before it.
      EXPECT_EQ(strLine.substr(strLine.size() - strSpeed.size()), strSpeed) << strLine;
    }
    // thigh, shank, upper arm; and the toe's back edge from the foot's roll axis
    const std::pair<const char*, const char*> spans[] = {
        {"llj4", "llj3"}, {"rlj5", "rlj4"}, {"laj3", "laj2"}, {"rlj7", "rlj6"}};
    for (const auto& [strJoint, strAbove] : spans) {
      const std::string strLine = jointLine(run.output, "Joint pivots", strJoint);
      // When the loaded model lacks the joint, the expected text is the same "<missing>" that
      // jointLine returns, so the tool must not list it either.
      const std::string strSpan =
          graph.jointExists(strJoint)
              ? fixed((pivot(graph, strJoint) - pivot(graph, strAbove)).getMagnitude(), 3)
              : "<missing>";
      EXPECT_EQ(strLine.substr(strLine.size() - strSpan.size()), strSpan) << strLine;
    }
  }
}

TEST(RsgInspectTest, ModelsWithParametersNeedTheirArguments) {
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"rsg/agent/nao/nao_hetero.rsg", "could not load 'rsg/agent/nao/nao_hetero.rsg'"},
      {"rsg/agent/nao/nao_hetero.rsg 7", "could not load 'rsg/agent/nao/nao_hetero.rsg 7'"},
      {"rsg/agent/nao/nao_hetero.rsg 1 2", "Parameters and values size mismatch"},
  };
  // The cases cover no argument, a type that the model does not have, and one argument too many.
  for (const auto& c : cases) {
    const CommandRun run = inspect(c.args);
    EXPECT_EQ(run.exitCode, 1) << c.args;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
  EXPECT_EQ(inspect("-x rsg/agent/nao/nao_hetero.rsg 1").exitCode, 2) << "no such option";
}

TEST(RsgInspectTest, WritesTheSceneBackOut) {
  char path[] = "/tmp/tarnvik-inspect-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  // mkstemp is used to reserve a unique name; the tool opens the path by itself.
  close(fd);
  const CommandRun first = inspect(std::string("-o ") + path + " rsg/agent/nao/nao.rsg");
  const CommandRun again = inspect(path);
  // Removed before the assertions, because a failing ASSERT leaves the test at once and would
  // leave the file behind.
  std::remove(path);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_EQ(again.exitCode, 0) << again.output;
  // The joints are counted in the second run, which read the written file, so they must have
  // survived the writing.
  EXPECT_EQ(count(again.output, " hinge "), 22u);
}

TEST(RsgInspectTest, UnreadableOrInvalidFilesFail) {
  const CommandRun missing = inspect("/nonexistent/model.rsg");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.output.find("(SceneGraph::loadFromFile) Could not open file: "),
            std::string::npos);
  char path[] = "/tmp/tarnvik-inspect-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  // The text is 12 characters long, and its header carries the major version 2 that the message
  // below names.
  ASSERT_EQ(write(fd, "(RSG 2 1) ()", 12), 12);
  close(fd);
  const CommandRun invalid = inspect(path);
  std::remove(path);
  EXPECT_EQ(invalid.exitCode, 1);
  EXPECT_NE(invalid.output.find("Major version is not supported: 2"), std::string::npos);
}

} // namespace
