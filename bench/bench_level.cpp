#include <benchmark/benchmark.h>

#include <chrono>

#include "app/Session.h"
#include "levelplay/GameController.h"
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

// Whether the running level shows its complete page; asked of the controller, as a search of
// the whole hierarchy every frame would cost more than the frame being measured.
bool LevelCompleteShown() {
    game::GameController* gc = game::GameController::_instance.get();
    return gc && gc->levelCompletePage && gc->levelCompletePage->activeInHierarchy();
}

// A whole level driven by the autopilot from its start to its complete page, reported as
// simulated seconds per wall second.
void BM_WholeLevelWithAutopilot(benchmark::State& state) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = StartLevel(state, static_cast<int>(state.range(0)));
        if (!session) return;
        engine::World& world = session->world();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const double start = world.time().gameTime;
        while (!LevelCompleteShown() && world.time().gameTime - start < 300) world.Frame();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += world.time().gameTime - start;
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["sim_s_per_s"] = simulated / wall;
}
BENCHMARK(BM_WholeLevelWithAutopilot)
    ->Arg(1)
    ->Arg(12)
    ->Arg(25)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
