// One whole cycle of the player: the received message through the world model (split, parse,
// localisation, globalisation, posing of the body), the decision of a field player in play or
// of the goalkeeper, and the building of the cycle's command text. Each cycle is timed on its
// own, so the median and the 99th percentile come out beside the time of a plain byte scan of
// the same message.
#include "ByteScan.h"
#include "PerceptionMessageWriter.h"

#include "Agent.h"
#include "TarnvikConfig.h"
#include "acting/ActHandler.h"
#include "formations/Formations.h"
#include "logger/Logger.h"
#include "soccer/AgentSettings.h"
#include "world/WorldModel.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The server's sample with vision, put in play so that both players decide as in a match.
std::string serverSampleInPlay() {
  std::string strLine = PerceptionMessageWriter::serverSample();
  const std::string strMode = "(pm BeforeKickOff)";
  const std::size_t pos = strLine.find(strMode);
  if (pos != std::string::npos)
    strLine.replace(pos, strMode.size(), "(pm PlayOn)");
  return strLine;
}

double percentile(std::vector<double>& values, double dFraction) {
  if (values.empty())
    return 0;
  const std::size_t uiAt = static_cast<std::size_t>(dFraction * (values.size() - 1));
  std::nth_element(values.begin(), values.begin() + uiAt, values.end());
  return values[uiAt];
}

// The median time of a byte scan of the message, in microseconds.
double byteScanMicros(const std::string& strMsg) {
  std::vector<double> times;
  for (int i = 0; i < 2001; ++i) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(ByteScan::countOpenings(strMsg));
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  return percentile(times, 0.5);
}

// The singletons of a running player, without a simulator: nothing is sent in play.
class PlayerInProcess {
public:
  PlayerInProcess(int iNumber, LocalisationT method) {
    Vorn::Logger::getSingleton(); // no levels: nothing is written
    AgentSettings::getSingleton()->loadFromFile(DATA_PATH "/agent.conf");
    AgentSettings::getSingleton()->setLocalisation(method);
    Formations::getSingleton();
    Formations::initSingleton(DATA_PATH "/formations.conf", FT_INITIAL_OFFENSIVE, iNumber - 1);
    wm = WorldModel::getSingleton();
    WorldModel::initWorldModel("Solvane", iNumber);
    agent = Agent::getSingleton();
    bReady = wm->setAgentModel(MODEL_NAO);
    wm->updateFromServerMsg("((time (now 1.00))(GS (unum " + std::to_string(iNumber) +
                            ") (team left) (t 0.00) (pm PlayOn)))");
  }
  ~PlayerInProcess() {
    Agent::freeSingleton();
    ActHandler::freeSingleton();
    WorldModel::freeSingleton();
    Formations::freeSingleton();
    AgentSettings::freeSingleton();
    Vorn::Logger::freeSingleton();
  }
  // One cycle; the length of the command text keeps the work observable.
  std::size_t cycle(const std::string& strMsg) {
    wm->updateFromServerMsg(strMsg);
    agent->makeDecision();
    ActHandler* act = ActHandler::getSingleton();
    const std::size_t uiLength = act->buildMessage().size();
    act->emptyQueue();
    return uiLength;
  }

  bool bReady = false;
  WorldModel* wm = nullptr;
  Agent* agent = nullptr;
};

void BM_PlayerCycle(benchmark::State& state) {
  const bool bServer = state.range(0) == 1;
  const int iNumber = state.range(1) == 1 ? 1 : 5;
  const std::string strBody =
      bServer ? serverSampleInPlay() : PerceptionMessageWriter::fullMatch(12.34, iNumber);
  if (strBody.empty()) {
    state.SkipWithError("the server sample is not beside the checkout");
    return;
  }
  const std::string strMsg = "(" + strBody + ")";
  // The shipped settings choose the fit; three landmarks are timed beside it.
  PlayerInProcess player(iNumber, state.range(2) == 1 ? LOCALISATION_LEAST_SQUARES
                                                      : LOCALISATION_THREE_LANDMARKS);
  if (!player.bReady) {
    state.SkipWithError("could not load the robot model");
    return;
  }
  std::vector<double> times;
  times.reserve(1 << 20);
  std::size_t uiCommands = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    uiCommands = player.cycle(strMsg);
    if (times.size() < times.capacity())
      times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  const double dScan = byteScanMicros(strMsg);
  const double dMedian = percentile(times, 0.5);
  state.counters["p50_us"] = dMedian;
  state.counters["p99_us"] = percentile(times, 0.99);
  state.counters["scan_us"] = dScan;
  state.counters["x_scan"] = dScan > 0 ? dMedian / dScan : 0;
  state.counters["cmd_bytes"] = static_cast<double>(uiCommands);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * strMsg.size()));
}
BENCHMARK(BM_PlayerCycle)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->ArgNames({"serverSample", "goalie", "fit"})
    ->MinTime(1.0);

} // namespace
