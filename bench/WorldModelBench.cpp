// One whole world-model update (perception parsing, localisation, globalisation and posing of
// the robot model) for a full 11-against-11 message and for a message of the simulation
// server, beside a plain byte scan of the same text for scale.
#include "PerceptionMessageWriter.h"

#include "AgentSettings.h"
#include "Formations.h"
#include "WorldModel.h"
#include "logger/Logger.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// The server's own sample: its line with vision and the ball.
std::string serverSample() {
  std::ifstream in(TARNVIK_SHARED_DIR "/fixtures/perceptions/server-sample.txt");
  for (std::string strLine; std::getline(in, strLine);)
    if (strLine.find("(See") != std::string::npos && strLine.find("(B ") != std::string::npos)
      return strLine;
  return "";
}

std::string message(int iWhich) {
  return iWhich == 0 ? PerceptionMessageWriter::fullMatch(12.34) : serverSample();
}

void BM_WorldModelUpdate(benchmark::State& state) {
  const std::string strBody = message(static_cast<int>(state.range(0)));
  if (strBody.empty()) {
    state.SkipWithError("the server sample is not beside the checkout");
    return;
  }
  Vorn::Logger::getSingleton(); // no levels: nothing is written
  AgentSettings::getSingleton();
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

// Counts the opening parentheses with memchr: the least any reader of the text must do.
void BM_PerceptionByteScan(benchmark::State& state) {
  const std::string strMsg = "(" + message(static_cast<int>(state.range(0))) + ")";
  for (auto _ : state) {
    std::size_t uiCount = 0;
    const char* p = strMsg.data();
    const char* const end = p + strMsg.size();
    while ((p = static_cast<const char*>(std::memchr(p, '(', end - p))) != nullptr) {
      ++uiCount;
      ++p;
    }
    benchmark::DoNotOptimize(uiCount);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * strMsg.size()));
}
BENCHMARK(BM_PerceptionByteScan)->Arg(0)->Arg(1)->ArgName("serverSample");

} // namespace
