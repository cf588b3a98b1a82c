// One simulated cycle of the stand-in with two full teams: the world step, then every
// player's perception text with vision.
#include "PerceptionBuilder.h"
#include "Vision.h"
#include "World.h"

#include <benchmark/benchmark.h>

namespace {

// Brings 22 players into the world in three stages: add them and request their teams, run one
// step, then beam each to its own values.
void fillTeams(World& world) {
  for (int iId = 1; iId <= 22; ++iId) {
    world.addPlayer(iId, "rsg/agent/nao/nao.rsg");
    // Ids 1 to 11 become Alpha 1 to 11; id 12 gives 11 % 11 + 1, so Beta starts at 1 again.
    world.requestJoin(iId, iId <= 11 ? "Alpha" : "Beta", (iId - 1) % 11 + 1);
  }
  std::vector<std::string> reports;
  world.step(reports);
  for (int iId = 1; iId <= 22; ++iId) {
    SimCommand beam;
    beam.kind = SimCommand::Beam;
    // The first two values repeat per team: ids 1 and 12 both get -8.0 and -4.0, but 10 and 120 as
    // the third.
    beam.values = {-8.0 + 0.7 * ((iId - 1) % 11), -4.0 + 0.7 * ((iId - 1) % 11), 10.0 * iId};
    std::string strProblem;
    world.apply(iId, beam, strProblem);
  }
}

void BM_SimCycle22Players(benchmark::State& state) {
  World world(Field(18.0, 12.0, 2.1, 0.375), 1000.0, {});
  fillTeams(world);
  Vision vision(120.0, NoiseModel::uniform(0.5), 1);
  std::vector<std::string> reports;
  size_t uiBytes = 0;
  for (auto _ : state) {
    world.step(reports);
    for (const auto& entry : world.fieldPlayers())
      uiBytes += PerceptionBuilder::build(world, entry.first, false, &vision).size();
  }
  // Summing the text sizes keeps the built messages in use.
  benchmark::DoNotOptimize(uiBytes);
  state.counters["players"] = static_cast<double>(world.fieldPlayers().size());
}
BENCHMARK(BM_SimCycle22Players);

} // namespace
