#ifndef WORLD_MODEL_FIXTURE_H
#define WORLD_MODEL_FIXTURE_H

#include "LogCapture.h"
#include "formations/Formations.h"
#include "soccer/AgentSettings.h"
#include "world/AgentObject.h"
#include "world/WorldModel.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// Positions of the world model compared coordinate by coordinate.
inline void expectNear(const Vorn::VecPosition& actual, const Vorn::VecPosition& expected,
                       double dTol = 1e-9) {
  EXPECT_NEAR(actual.getX(), expected.getX(), dTol);
  EXPECT_NEAR(actual.getY(), expected.getY(), dTol);
  EXPECT_NEAR(actual.getZ(), expected.getZ(), dTol);
}

// A fresh world model for each test, with the level-3 log (errors of the perception) captured
// and, unless the test says otherwise, our own robot model loaded into the agent's body.
class WorldModelTest : public ::testing::Test {
protected:
  void SetUp() override { create(true); }
  void TearDown() override { destroy(); }

  void create(bool bLoadModel, std::initializer_list<int> levels = {3}) {
    log = std::make_unique<LogCapture>(levels);
    AgentSettings::getSingleton();
    Formations::getSingleton();
    wm = WorldModel::getSingleton();
    if (bLoadModel) {
      ASSERT_TRUE(wm->setAgentModel(MODEL_NAO));
    }
  }
  void destroy() {
    WorldModel::freeSingleton();
    Formations::freeSingleton();
    AgentSettings::freeSingleton();
    log.reset();
  }

  // Hands the world model a message body the way the connection delivers it.
  bool update(const std::string& strBody) { return wm->updateFromServerMsg("(" + strBody + ")"); }
  // The error count the last failed update reported, 0 when none was reported since `from`.
  int reportedErrors(std::size_t from = 0) const {
    const std::string strText = log->text().substr(from);
    const std::string strKey = "(WorldModel::updateFromServerMsg) ";
    const std::size_t pos = strText.rfind(strKey);
    if (pos == std::string::npos || strText.find(" erros occured", pos) == std::string::npos)
      return 0;
    return std::stoi(strText.substr(pos + strKey.size()));
  }
  AgentObject* agent() const { return AgentObject::getSingleton(); }

  std::unique_ptr<LogCapture> log;
  WorldModel* wm = nullptr;
};

#endif
