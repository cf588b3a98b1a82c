#ifndef REAL_SERVER_FIXTURE_H
#define REAL_SERVER_FIXTURE_H

#include "RealServer.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// A test against the real simulation server, skipped where the server is not installed, with
// a scratch folder for its files and the server it starts, stopped at its end.
class RealServerFixture : public ::testing::Test {
protected:
  void SetUp() override;
  // Starts the server in a mode of the script ("normal", "sync" or "sync-fast"); a fatal
  // failure when it does not start.
  void startServer(const std::string& strMode);

  ScratchFolder scratch;
  std::unique_ptr<RealServer> server;
};

#endif
