#include <benchmark/benchmark.h>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Collider.h"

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

// Drives the vehicle down the track at full speed.
class Driver : public engine::Component {
  public:
    void Update() override {
        transform().Translate({0, 0, 45 * engine::Time::deltaTime()}, engine::Space::World);
    }
};

// One frame of a level's contacts: a fast body among N still colliders along the track (coins,
// obstacles, walls, each on an object of its own as the levels build them) and as many objects
// without colliders. Every physics step walks all of them.
void BM_FrameOfATrackWithColliders(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    engine::World world;
    world.RegisterScene("Track", 0, [colliders](engine::Scene&) {
        for (int i = 0; i < colliders; ++i) {
            engine::GameObject* g = engine::GameObject::Create("coin");
            g->transform.localPosition = {static_cast<float>(i % 3) - 1.0f, 0, 0.5f * i};
            g->AddComponent<engine::BoxCollider>()->isTrigger = i % 2 == 0;
            engine::GameObject::Create("scenery")->AddComponent<Spinner>();
        }
        engine::GameObject* player = engine::GameObject::Create("player");
        player->AddComponent<engine::BoxCollider>();
        player->AddComponent<engine::Rigidbody>();
        player->AddComponent<Driver>();
    });
    world.LoadSceneNow("Track");
    for (auto _ : state) world.Frame();
}
BENCHMARK(BM_FrameOfATrackWithColliders)->Arg(500)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
