#include <benchmark/benchmark.h>

#include "app/Session.h"
#include "platform/engine/World.h"

namespace {

// One frame of a running level in the headless game: the vehicle at speed, the HUD, the
// count-down long over.
void BM_LevelFrame(benchmark::State& state) {
    app::Options options;
    options.dataDir = "/tmp/slipstream-bench";
    options.level = 12;
    std::string error;
    auto session = app::Session::Start(options, error);
    if (!session || !session->OpenFirstScene(options, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    session->SetAutopilot(true);
    for (int i = 0; i < 60 * 6; ++i) session->world().Frame();
    for (auto _ : state) session->world().Frame();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
