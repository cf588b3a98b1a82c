#include "acting/PlayerSingletons.h"
#include "LogCapture.h"
#include "acting/ActHandler.h"
#include "formations/Formations.h"
#include "network/RoboCupConnection.h"
#include "soccer/AgentSettings.h"
#include "world/WorldModel.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Every singleton a player builds goes exactly once, each before those it uses and the logger
// last; the log at level 1 tells each one's end.
TEST(PlayerSingletonsTest, FreesEachOnceInOrderWithTheLoggerLast) {
  LogCapture log({1});
  AgentSettings::getSingleton();
  Formations::getSingleton();
  WorldModel::getSingleton();
  Vorn::RoboCupConnection::getSingleton();
  ActHandler::getSingleton();
  PlayerSingletons::freeAll();
  const std::string strText = log.text();
  std::size_t uiFrom = 0;
  for (const char* strClass :
       {"ActHandler", "WorldModel", "RoboCupConnection", "Formations", "AgentSettings", "Logger"}) {
    const std::string strLine =
        std::string("(") + strClass + "::singletonOperation free) Destroyed Singleton";
    const std::size_t uiAt = strText.find(strLine, uiFrom);
    ASSERT_NE(uiAt, std::string::npos) << strClass << " not freed in its turn:\n" << strText;
    EXPECT_EQ(strText.find(strLine, uiAt + 1), std::string::npos) << strClass << " freed twice";
    uiFrom = uiAt;
  }
  EXPECT_EQ(strText.find("No singletons present"), std::string::npos) << strText;
  // The capture frees the logger at its end: one of its own, not the one freed above.
  Vorn::Logger::getSingleton();
}

} // namespace
