#ifndef AGENT_FIXTURE_H
#define AGENT_FIXTURE_H

#include "TestPeer.h"
#include "acting/ActHandler.h"
#include "network/RoboCupConnection.h"
#include "skills/BasicAgent.h"
#include "world/WorldModelFixture.h"

#include <memory>
#include <string>

// A skills layer on our own robot model, wired to a test peer that plays the simulator:
// whatever the agent sends arrives at the peer as framed messages.
class AgentTest : public WorldModelTest {
protected:
  void SetUp() override {
    WorldModelTest::SetUp();
    ASSERT_TRUE(peer.listening());
    ASSERT_TRUE(
        Vorn::RoboCupConnection::getSingleton()->connectToSimulator("127.0.0.1", peer.port()));
    ASSERT_TRUE(peer.acceptClient());
    basic = std::make_unique<BasicAgent>();
    act = ActHandler::getSingleton();
  }
  void TearDown() override {
    basic.reset();
    ActHandler::freeSingleton();
    Vorn::RoboCupConnection::freeSingleton();
    WorldModelTest::TearDown();
  }

  // The next message the agent sent, or "<nothing>" when none came within the wait.
  std::string sent(int iTimeoutMs = 2000) {
    std::string strBody;
    return peer.receiveFramed(strBody, iTimeoutMs) ? strBody : "<nothing>";
  }
  // Ends the cycle and returns the message it sent.
  std::string cycle() {
    act->sendCommands();
    return sent();
  }
  // Sets the named joints' angles (and rates) the way a perception does.
  void setJoint(const std::string& strPerceptor, double dAngle, double dRate = 0) {
    // A message without a time node reports an error of its own; the joint still lands.
    update("(HJ (n " + strPerceptor + ") (ax " + std::to_string(dAngle) + ") (rt " +
           std::to_string(dRate) + "))");
    ASSERT_NEAR(wm->getJointAngle(strPerceptor), dAngle, 1e-6);
  }
  void setPlayMode(const std::string& strMode, double dTime = 0) {
    ASSERT_TRUE(update("(time (now " + std::to_string(dTime) + "))(GS (t " + std::to_string(dTime) +
                       ") (pm " + strMode + "))"));
  }

  TestPeer peer;
  std::unique_ptr<BasicAgent> basic;
  ActHandler* act = nullptr;
};

#endif
