#include <benchmark/benchmark.h>

#include "app/Session.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace {

std::unique_ptr<app::Session> StartLevel(benchmark::State& state, int level) {
    app::Options options;
    options.dataDir = "/tmp/slipstream-bench";
    options.level = level;
    options.autopilot = true;
    std::string error;
    auto session = app::Session::Start(options, error);
    if (!session || !session->OpenFirstScene(options, error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    return session;
}

// One frame of a running level in the headless game: the vehicle at speed, the HUD, the
// count-down long over.
void BM_LevelFrame(benchmark::State& state) {
    auto session = StartLevel(state, 12);
    if (!session) return;
    for (int i = 0; i < 60 * 6; ++i) session->world().Frame();
    for (auto _ : state) session->world().Frame();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
