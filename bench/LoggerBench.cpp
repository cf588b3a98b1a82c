/*
 * Times Logger::log for a level nobody added here and for one that was added. Each benchmark
 * points the singleton at a local stream and frees it before that stream goes out of scope.
 */
#include "logger/Logger.h"

#include <benchmark/benchmark.h>
#include <sstream>

namespace {

// A disabled level must cost no more than the level test.
void BM_LogDisabledLevel(benchmark::State& state) {
  Vorn::Logger* log = Vorn::Logger::getSingleton();
  std::ostringstream sink;
  log->setOutputStream(sink);
  for (auto _ : state)
    benchmark::DoNotOptimize(log->log(3, "(WorldModel::parseGyroInfo) Unknown token: '%s'", "x"));
  Vorn::Logger::freeSingleton();
}
BENCHMARK(BM_LogDisabledLevel);

void BM_LogEnabledLine(benchmark::State& state) {
  Vorn::Logger* log = Vorn::Logger::getSingleton();
  std::ostringstream sink;
  log->setOutputStream(sink);
  log->addLogLevel(2);
  log->setHeader(12.34);
  for (auto _ : state) {
    log->log(2, "Simulator: \"%s\"", "((time (now 12.34))(GS (t 0.00) (pm BeforeKickOff)))");
    // Emptying the stream past 1048576 characters bounds its memory however many iterations run.
    if (sink.tellp() > (1 << 20))
      sink.str("");
  }
  Vorn::Logger::freeSingleton();
}
BENCHMARK(BM_LogEnabledLine);

} // namespace
