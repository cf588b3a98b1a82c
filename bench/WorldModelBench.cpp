// One whole world-model update (perception parsing, localisation, globalisation and posing of
// the robot model) for a full 11-against-11 message and for a message of the simulation
// server, beside a plain byte scan of the same text for scale.
#include "ByteScan.h"
#include "PerceptionMessageWriter.h"

#include "TarnvikConfig.h"
#include "formations/Formations.h"
#include "logger/Logger.h"
#include "soccer/AgentSettings.h"
#include "world/WorldModel.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

std::string message(int iWhich) {
  return iWhich == 0 ? PerceptionMessageWriter::fullMatch(12.34)
                     : PerceptionMessageWriter::serverSample();
}

void BM_WorldModelUpdate(benchmark::State& state) {
  const std::string strBody = message(static_cast<int>(state.range(0)));
  if (strBody.empty()) {
    state.SkipWithError("the server sample is not beside the checkout");
    return;
  }
  Vorn::Logger::getSingleton(); // no levels: nothing is written
  // The shipped settings of today's server, whose field both messages show.
  AgentSettings::getSingleton()->loadFromFile(DATA_PATH "/agent.conf");
  Formations::getSingleton();
  WorldModel* wm = WorldModel::getSingleton();
  WorldModel::initWorldModel("Solvane", 5);
  if (!wm->setAgentModel(MODEL_NAO)) {
    state.SkipWithError("could not load the robot model");
    return;
  }
  const std::string strMsg = "(" + strBody + ")";
  bool bClean = true;
  for (auto _ : state)
    bClean = wm->updateFromServerMsg(strMsg);
  state.counters["clean"] = bClean ? 1 : 0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * strMsg.size()));
  WorldModel::freeSingleton();
  Formations::freeSingleton();
  AgentSettings::freeSingleton();
  Vorn::Logger::freeSingleton();
}
BENCHMARK(BM_WorldModelUpdate)->Arg(0)->Arg(1)->ArgName("serverSample");

// The byte scan of the same message, for scale.
void BM_PerceptionByteScan(benchmark::State& state) {
  const std::string strMsg = "(" + message(static_cast<int>(state.range(0))) + ")";
  for (auto _ : state) {
    benchmark::DoNotOptimize(ByteScan::countOpenings(strMsg));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * strMsg.size()));
}
BENCHMARK(BM_PerceptionByteScan)->Arg(0)->Arg(1)->ArgName("serverSample");

} // namespace
