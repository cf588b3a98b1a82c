/*
 * Checks for an installed server before each test body and starts one on request.
 */
#include "RealServerFixture.h"

void RealServerFixture::SetUp() {
  if (!RealServer::installed())
    GTEST_SKIP() << "the real simulation server is not installed (scripts/real-server.sh install)";
  ASSERT_TRUE(scratch.ok());
}

void RealServerFixture::startServer(const std::string& strMode) {
  server = std::make_unique<RealServer>(strMode);
  // A failure returns from this function only; ASSERT_NO_FATAL_FAILURE around the call ends the
  // test body too.
  ASSERT_TRUE(server->started()) << server->startReport();
}
