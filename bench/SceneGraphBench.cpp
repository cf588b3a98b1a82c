#include "scene/SceneGraph.h"

#include "scene/SceneJoint.h"
#include "scene/TemplateFactory.h"

#include <benchmark/benchmark.h>
#include <climits>
#include <string>
#include <unistd.h>

namespace {

const char* const MODEL = "rsg/agent/nao/nao.rsg";

// Loads the model from disk as the player does at start-up, templates included: the cache is
// emptied every time, since templates found only below the base folder are cached under
// their longer name and would pile up over the iterations.
void loadFrom(benchmark::State& state, const char* strFolder) {
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof(cwd)) == nullptr || (strFolder != nullptr && chdir(strFolder) != 0)) {
    state.SkipWithError("model folder not found");
    return;
  }
  for (auto _ : state) {
    Vorn::SceneGraph graph;
    Vorn::TemplateFactory::getSingleton()->clear();
    if (!graph.loadScene(MODEL)) {
      state.SkipWithError("model did not load");
      break;
    }
    benchmark::DoNotOptimize(graph.getBodyBase());
  }
  if (chdir(cwd) != 0)
    state.SkipWithError("could not return to the working folder");
}

void BM_LoadOurModel(benchmark::State& state) { loadFrom(state, nullptr); }
BENCHMARK(BM_LoadOurModel)->Unit(benchmark::kMicrosecond);

void BM_LoadSimulatorModel(benchmark::State& state) {
  loadFrom(state, TARNVIK_SHARED_DIR "/fixtures");
}
BENCHMARK(BM_LoadSimulatorModel)->Unit(benchmark::kMicrosecond);

// One cycle's posing of the whole physics tree from new joint angles.
void BM_UpdateTransforms(benchmark::State& state) {
  Vorn::SceneGraph graph;
  if (!graph.loadScene(MODEL)) {
    state.SkipWithError("model did not load");
    return;
  }
  std::vector<Vorn::SceneJoint*> joints;
  graph.queryJoints(joints);
  double dAngle = 0;
  for (auto _ : state) {
    dAngle = dAngle > 30 ? -30 : dAngle + 0.5;
    for (Vorn::SceneJoint* joint : joints)
      joint->setCurrentAngle(dAngle, 0);
    graph.updateTransforms(Vorn::VecPosition(1, 2, 0.5), Vorn::Quaternion::identity);
    benchmark::DoNotOptimize(graph.getBodyBase()->CurrentTransform);
  }
}
BENCHMARK(BM_UpdateTransforms);

} // namespace
