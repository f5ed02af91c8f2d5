#include <benchmark/benchmark.h>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace {

class Spinner : public engine::Component {
public:
    void Update() override { transform().Rotate({0, 90 * engine::Time::deltaTime(), 0}); }
};

// One frame of a scene of 10,000 objects that carry one component each.
void BM_FrameWith10000Objects(benchmark::State& state) {
    engine::World world;
    world.RegisterScene("Bench", 0, [](engine::Scene&) {
        for (int i = 0; i < 10000; ++i) {
            engine::GameObject::Create("spinner")->AddComponent<Spinner>();
        }
    });
    world.LoadSceneNow("Bench");
    for (auto _ : state) world.Frame();
}
BENCHMARK(BM_FrameWith10000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
