/*
 * Checks how agent commands become text for the server, first one at a time and then through the
 * queue of the act handler. The first group calls getCommandString and the stream operator
 * directly, with the loaded robot model deciding which joint names have a text. The second group
 * queues commands on act, lets cycle() send them and compares the whole message, so it also covers
 * replacement, order and the clearing of the queue. sendCommand takes a separate path that skips
 * the queue.
 */
#include "ScratchFolder.h"
#include "skills/AgentFixture.h"

#include <cmath>
#include <sstream>
#include <unistd.h>

namespace {

std::string text(const SoccerCommand& cmd) {
  std::string str = "<none>";
  cmd.getCommandString(str);
  return str;
}

// The second speed defaults to a finite 0, because a universal joint with a second speed that is
// not finite has no text at all.
SoccerCommand joint(const std::string& strJoint, double d1, double d2 = 0) {
  return SoccerCommand(CMD_JOINT, strJoint, d1, d2);
}

SoccerCommand say(const std::string& str) {
  return SoccerCommand(CMD_SAY, str, UnknownDoubleValue, UnknownDoubleValue);
}

using CommandTextTest = WorldModelTest;

TEST_F(CommandTextTest, WireTextOfEachKindOfCommand) {
  const struct {
    const char* what;
    SoccerCommand cmd;
    const char* strText;
  } cases[] = {
      {"hinge", joint("hj1", 0.5), "(he1 0.50)"},
      {"hinge rounds to two decimals", joint("llj4", -0.126), "(lle4 -0.13)"},
      {"hinge never writes a second speed", joint("rlj6", 0, 7), "(rle6 0.00)"},
      {"the unknown speed is a number like any other", joint("hj2", UnknownDoubleValue),
       "(he2 -1000.00)"},
      {"unknown joint", joint("xj9", 1), "<none>"},
      {"a speed that is not a number is not sent", joint("hj1", std::nan("")), "<none>"},
      {"nor an infinite one", joint("llj2", -HUGE_VAL), "<none>"},
      {"a hinge's unused second speed does not matter", joint("rlj6", 1, std::nan("")),
       "(rle6 1.00)"},
      {"say", say("hello"), "(say hello)"},
      {"say is cut to ten characters", say("hello world!"), "(say hello worl)"},
      {"empty say", say(""), "<none>"},
      {"illegal", SoccerCommand(CMD_ILLEGAL, "hj1", 1, 1), "<none>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(text(c.cmd), c.strText);
    std::ostringstream os;
    os << c.cmd;
    EXPECT_EQ(os.str(), std::string(c.strText) == "<none>" ? "" : c.strText);
  }
}

TEST_F(CommandTextTest, MakeCommandKeepsWhatTheOtherKindOwns) {
  SoccerCommand cmd = joint("hj1", 1, 2);
  // The speeds 5 and 6 must not reach the joint fields: a say replaces its own message and the
  // type, while hj1 and its speed 1 stay.
  cmd.makeCommand(CMD_SAY, "hi", 5, 6);
  EXPECT_EQ(cmd.commandType, CMD_SAY);
  EXPECT_EQ(cmd.str_say_msg, "hi");
  EXPECT_EQ(cmd.str_joint, "hj1");
  EXPECT_EQ(cmd.dSpeed1, 1);
  // An illegal type is ignored as a whole, so the command remains the say it was; clear() is what
  // makes it illegal.
  cmd.makeCommand(CMD_ILLEGAL, "x", 0, 0);
  EXPECT_EQ(cmd.commandType, CMD_SAY);
  cmd.clear();
  EXPECT_TRUE(cmd.isIllegal());
  EXPECT_EQ(cmd.dSpeed2, UnknownDoubleValue);
}

// Our robot has hinges only; a universal joint writes both speeds.
TEST_F(CommandTextTest, UniversalJointWritesBothSpeeds) {
  ScratchFolder scratch;
  ASSERT_TRUE(scratch.ok());
  std::filesystem::create_directories(scratch.path("rsg/agent"));
  scratch.write("rsg/agent/leggedsphere.rsg", R"((RSG 0 1)
((nd Transform (setName body) (nd Body (setName torsoBody) (setBoxTotal 2 0.1 0.1 0.2))
   (nd RestrictedVisionPerceptor (setViewCones 120 120)))
 (nd Transform (setName arm) (setLocalPos 0 0 -0.2)
   (nd Body (setName armBody) (setSphereTotal 1 0.05))
   (nd UniversalJoint (attach ../armBody ../../body/torsoBody) (setAxis1 1 0 0) (setAxis2 0 1 0)
     (nd UniversalJointPerceptor (setName laj1_2)) (nd UniversalJointEffector (setName lae1_2)))))
)");
  const std::string strOld = std::filesystem::current_path();
  // The model file is looked up relative to the working directory, so the process moves to the
  // scratch folder for the load.
  ASSERT_EQ(::chdir(scratch.path("").c_str()), 0);
  const bool bLoaded = wm->setAgentModel(MODEL_LEGGEDSPHERE);
  // Go back before checking bLoaded: a failed assertion leaves the test at once, and later tests
  // would otherwise run in the scratch folder.
  ASSERT_EQ(::chdir(strOld.c_str()), 0);
  ASSERT_TRUE(bLoaded);
  EXPECT_EQ(text(joint("laj1_2", 1, -2)), "(lae1_2 1.00 -2.00)");
  EXPECT_EQ(text(joint("laj1_2", 1, HUGE_VAL)), "<none>");
}

TEST_F(CommandTextTest, WithoutModelNoJointTextIsBuilt) {
  destroy();
  create(false);
  // The effector name he1 comes from the model's entry for hj1, so without a model a joint has no
  // text, while a say needs no model.
  EXPECT_EQ(text(joint("hj1", 1)), "<none>");
  EXPECT_EQ(text(say("still spoken")), "(say still spok)");
}

using CommandQueueTest = AgentTest;

TEST_F(CommandQueueTest, OneCommandPerJointInFirstQueuedPlaceAndTheSayLast) {
  EXPECT_TRUE(act->putCommandInQueue(say("first")));
  EXPECT_TRUE(act->putCommandInQueue(joint("hj1", 1)));
  EXPECT_TRUE(act->putCommandInQueue(joint("hj2", 3)));
  EXPECT_TRUE(act->putCommandInQueue(joint("hj1", 2)));
  EXPECT_TRUE(act->putCommandInQueue(joint("xj9", 4))); // queued, but has no text
  EXPECT_TRUE(act->putCommandInQueue(say("second message")));
  EXPECT_FALSE(act->putCommandInQueue(SoccerCommand(CMD_ILLEGAL, "hj2", 9, 9)));
  // Three entries: hj1, hj2 and xj9. The second hj1 replaced speed 1 by 2 in its old place, ahead
  // of hj2, and the says are held apart from the joints.
  ASSERT_EQ(act->getJointCommands().size(), 3u);
  EXPECT_EQ(cycle(), "(he1 2.00)(he2 3.00)(say second mes)");
  // Sending empties the queue: the next cycle starts from nothing.
  EXPECT_TRUE(act->getJointCommands().empty());
  EXPECT_EQ(cycle(), "");
}

TEST_F(CommandQueueTest, EmptyQueueDropsJointsAndSay) {
  act->putCommandInQueue(joint("hj1", 1));
  act->putCommandInQueue(say("dropped"));
  act->emptyQueue();
  EXPECT_EQ(act->buildMessage(), "");
  // The emptied say keeps the type CMD_SAY; its empty message is what keeps it out of the built
  // text.
  EXPECT_EQ(act->getSayCommand().commandType, CMD_SAY);
  EXPECT_TRUE(act->getSayCommand().str_say_msg.empty());
}

TEST_F(CommandQueueTest, SendCommandGoesOutAtOnceAndOnlyWithText) {
  EXPECT_TRUE(act->sendCommand(joint("hj2", -1.5)));
  EXPECT_EQ(sent(), "(he2 -1.50)");
  EXPECT_FALSE(act->sendCommand(joint("xj9", 1)));
  EXPECT_FALSE(act->sendCommand(say("")));
  // One look covers both refused calls, since neither may have put anything on the connection.
  EXPECT_EQ(sent(200), "<nothing>");
}

TEST_F(CommandQueueTest, InSyncModeEveryCycleEndsWithSynAfterItsCommands) {
  EXPECT_FALSE(act->isSyncMode());
  act->setSyncMode(true);
  act->putCommandInQueue(say("hi"));
  // Queued after the say but sent before it; (syn) must close the message behind both.
  act->putCommandInQueue(joint("hj1", 1));
  EXPECT_EQ(cycle(), "(he1 1.00)(say hi)(syn)");
  EXPECT_EQ(cycle(), "(syn)") << "an empty cycle still lets the server go on";
  // Messages sent at once, as the init and the beam are, are no cycle's end.
  EXPECT_TRUE(act->sendCommand(joint("hj2", 1)));
  EXPECT_EQ(sent(), "(he2 1.00)");
  act->setSyncMode(false);
  EXPECT_EQ(cycle(), "");
}

} // namespace
