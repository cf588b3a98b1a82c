#ifndef MOTION_FIXTURE_H
#define MOTION_FIXTURE_H

#include "acting/ActHandler.h"
#include "acting/PIDController.h"
#include "math/MathHelpers.h"
#include "motions/MotionExpected.h"
#include "motions/MotionTable.h"
#include "network/RoboCupConnection.h"
#include "skills/BasicAgent.h"
#include "world/AgentObject.h"
#include "world/WorldModelFixture.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The mover of a name, MOVER_COUNT (and a failure) for a name no mover has.
inline JointMoverT moverNamed(const std::string& strName) {
  for (int m = 0; m < MOVER_COUNT; ++m)
    if (strName == getJointMoverInfo(static_cast<JointMoverT>(m)).name)
      return static_cast<JointMoverT>(m);
  ADD_FAILURE() << "no mover named " << strName;
  return MOVER_COUNT;
}

// A cell "target (factor)", "target" (with the default factor) or "-" (not called).
inline bool parseCell(const std::string& strCell, double dDefaultFactor, double& dAngle,
                      double& dFactor) {
  if (strCell == "-")
    return false;
  char* end = nullptr;
  dAngle = std::strtod(strCell.c_str(), &end);
  dFactor = *end == '\0' ? dDefaultFactor : std::strtod(end + 2, nullptr);
  return true;
}

// The targets of one phase in call order, from the rows and the phase's order. A row with a
// cell in the phase that the order does not name is a fault of the expectation itself.
inline std::vector<JointTargetT> expectedTargets(const ExpectedMotion& motion, size_t uiPhase) {
  std::vector<JointTargetT> targets;
  size_t uiCells = 0;
  for (const ExpectedRow& row : motion.rows) {
    double dAngle = 0, dFactor = 0;
    uiCells += parseCell(row.cells.at(uiPhase), motion.defaultFactor, dAngle, dFactor) ? 1 : 0;
  }
  for (const std::string& strMover : motion.orders.at(uiPhase))
    for (const ExpectedRow& row : motion.rows) {
      double dAngle = 0, dFactor = 0;
      if (row.mover == strMover &&
          parseCell(row.cells.at(uiPhase), motion.defaultFactor, dAngle, dFactor))
        targets.push_back({moverNamed(strMover), dAngle, dFactor});
    }
  EXPECT_EQ(targets.size(), uiCells)
      << motion.name << " phase " << uiPhase << ": a mover with a target is missing from the order";
  return targets;
}

// One joint command as it goes on the wire: the joint's perceptor and its speed in rad/s.
struct JointCommand {
  std::string joint;
  double speed;
};

// The agent's skills on our robot model, the time and joint angles set through perception
// messages, and the cycle's commands read from the queue.
class MotionTest : public WorldModelTest {
protected:
  void SetUp() override {
    WorldModelTest::SetUp();
    act = ActHandler::getSingleton();
    agent = std::make_unique<BasicAgent>();
    // The controllers live for the whole run; every motion drives them proportionally, so
    // their history has no weight, but a clean start keeps failures readable.
    for (int m = 0; m < MOVER_COUNT; ++m)
      BasicAgent::jointController(static_cast<JointMoverT>(m)).reset();
    std::string strJoints = "(time (now 1.00))";
    for (int m = 0; m < MOVER_COUNT; ++m) {
      const JointMoverT mover = static_cast<JointMoverT>(m);
      char buf[64];
      std::snprintf(buf, sizeof(buf), "(HJ (n %s) (ax %g))", getJointMoverInfo(mover).perceptor,
                    angleOf(mover));
      strJoints += buf;
    }
    ASSERT_TRUE(update(strJoints)) << log->text();
  }
  void TearDown() override {
    agent.reset();
    ActHandler::freeSingleton();
    Vorn::RoboCupConnection::freeSingleton();
    WorldModelTest::TearDown();
  }

  // Every joint stands at its own angle, so that each speed shows the error of its joint.
  static double angleOf(JointMoverT mover) { return 2.5 * mover - 17; }

  // The camera's orientation on the field, as localisation would have found it in the last
  // cycle; the robot model follows at once and in every later cycle.
  void lie(const Vorn::Quaternion& q) {
    AgentObject::getSingleton()->setGlobalPosition(Vorn::VecPosition(0, 0, 0.2), wm->getTime());
    AgentObject::getSingleton()->setOrientation(q);
    AgentObject::getSingleton()->updateTransforms(Vorn::VecPosition(0, 0, 0.2), q);
  }

  // A new cycle at simulation time t (as the simulator writes it), with an empty queue.
  void at(double t, const std::string& strMore = "") {
    char buf[64];
    std::snprintf(buf, sizeof(buf), "(time (now %.2f))", t);
    act->emptyQueue();
    update(buf + strMore);
  }

  std::vector<JointCommand> commands() const {
    std::vector<JointCommand> out;
    for (const SoccerCommand& cmd : act->getJointCommands())
      out.push_back({cmd.str_joint, cmd.dSpeed1});
    return out;
  }

  // The commands of one phase of an expected motion, from the joints' angles.
  static std::vector<JointCommand> expected(const ExpectedMotion& motion, size_t uiPhase) {
    std::vector<JointCommand> out;
    for (const JointTargetT& t : expectedTargets(motion, uiPhase))
      out.push_back({getJointMoverInfo(t.mover).perceptor,
                     Vorn::Deg2Rad(t.factor * motion.baseGain * (t.angle - angleOf(t.mover)))});
    return out;
  }
  // The commands of a motion's completing cycle: speed 0 for every joint some phase drives,
  // in the order of their first calls.
  static std::vector<JointCommand> rested(const ExpectedMotion& motion) {
    std::vector<JointCommand> out;
    for (size_t p = 0; p < motion.ends.size(); ++p)
      for (const JointTargetT& t : expectedTargets(motion, p)) {
        const std::string strJoint = getJointMoverInfo(t.mover).perceptor;
        bool bListed = false;
        for (const JointCommand& cmd : out)
          bListed = bListed || cmd.joint == strJoint;
        if (!bListed)
          out.push_back({strJoint, 0});
      }
    return out;
  }
  // What the queue holds when `later` is queued after `earlier` in the same cycle.
  static std::vector<JointCommand> queuedAfter(std::vector<JointCommand> earlier,
                                               const std::vector<JointCommand>& later) {
    for (const JointCommand& cmd : later) {
      bool bReplaced = false;
      for (JointCommand& old : earlier)
        if (old.joint == cmd.joint) {
          old = cmd;
          bReplaced = true;
        }
      if (!bReplaced)
        earlier.push_back(cmd);
    }
    return earlier;
  }

  void expectCommands(const std::vector<JointCommand>& want) const {
    const std::vector<JointCommand> got = commands();
    ASSERT_EQ(got.size(), want.size()) << describe(got);
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].joint, want[i].joint) << "command " << i;
      EXPECT_NEAR(got[i].speed, want[i].speed, 1e-9 * (1 + std::fabs(want[i].speed)))
          << "command " << i << " (" << want[i].joint << ")";
    }
  }
  void expectPhase(const ExpectedMotion& motion, size_t uiPhase) const {
    SCOPED_TRACE(motion.name + " phase " + std::to_string(uiPhase));
    expectCommands(expected(motion, uiPhase));
  }
  void expectRest(const ExpectedMotion& motion) const {
    SCOPED_TRACE(motion.name + " at rest");
    expectCommands(rested(motion));
  }
  void expectNoCommands() const { EXPECT_TRUE(commands().empty()) << describe(commands()); }

  // The gain a mover ran with in this cycle: its speed over its error.
  double gainOf(JointMoverT mover, double dTarget) const {
    for (const JointCommand& cmd : commands())
      if (cmd.joint == getJointMoverInfo(mover).perceptor)
        return Vorn::Rad2Deg(cmd.speed) / (dTarget - angleOf(mover));
    ADD_FAILURE() << "no command for " << getJointMoverInfo(mover).name;
    return 0;
  }

  static std::string describe(const std::vector<JointCommand>& cmds) {
    std::string str;
    for (const JointCommand& cmd : cmds)
      str += cmd.joint + " " + std::to_string(cmd.speed) + "; ";
    return str;
  }

  ActHandler* act = nullptr;
  std::unique_ptr<BasicAgent> agent;
};

#endif
