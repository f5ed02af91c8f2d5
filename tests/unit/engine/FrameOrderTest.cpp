/*
 * Pins the order in which one frame runs its stages, and the order of components within a stage.
 * Components and callbacks append a word to the fixture's shared log, and the whole log is
 * compared, so an extra, missing or misplaced call fails. The first test sets up one piece of work
 * for each stage and lets them all fall due in the same frame.
 */
#include <gtest/gtest.h>

#include "platform/engine/Input.h"
#include "platform/engine/Routine.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "unit/engine/EngineFixture.h"

namespace engine {
namespace {

using fixtures::CallLog;
using fixtures::EngineTest;

// Takes part in every stage of a frame and logs each one.
class Everything : public Component {
  public:
    explicit Everything(CallLog* log) : log_(log) {}
    void FixedUpdate() override { log_->push_back("FixedUpdate"); }
    void Update() override { log_->push_back("Update"); }
    void LateUpdate() override { log_->push_back("LateUpdate"); }
    void OnTriggerEnter(Collider&) override { log_->push_back("OnTriggerEnter"); }
    void TimedCall() { log_->push_back("Invoke"); }
    // The wait keeps the entry out of the log until a frame resumes the coroutine, so it marks the
    // stage that resumes routines.
    Routine Waiting() {
        co_await NextFrame{};
        log_->push_back("Routine");
    }

  private:
    CallLog* log_;
};

using FrameOrderTest = EngineTest;

TEST_F(FrameOrderTest, AFrameRunsInputPhysicsUpdateTimedCallsLateUpdateThenTweens) {
    GameObject* player = GameObject::Create("player");
    // Player and coin both stay at the default position, so they overlap; the coin's isTrigger
    // makes that a trigger contact.
    player->AddComponent<BoxCollider>();
    player->AddComponent<Rigidbody>();
    auto* everything = player->AddComponent<Everything>(&log);

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    GameObject* button = GameObject::Create("button", canvas);
    button->AddComponent<RectTransform>();
    button->AddComponent<Image>();
    button->AddComponent<Button>()->AddOnPointerDown([this] { log.push_back("Input"); });

    GameObject* coin = GameObject::Create("coin");
    coin->AddComponent<BoxCollider>()->isTrigger = true;

    // The first frame runs Start and owes no physics step yet (1/60 s < 0.02 s).
    Frames(1);
    ASSERT_EQ(log, (CallLog{"Update", "LateUpdate"}));
    log.clear();

    // Everything below is queued between frames. The second frame brings the time owed to 2/60 s,
    // about 0.033 s, which pays for exactly one 0.02 s step and hence one FixedUpdate.
    everything->Invoke(&Everything::TimedCall, 0);
    everything->StartCoroutine(everything->Waiting());
    Tweens::Value(player, 0, 1, 1, [this](float) { log.push_back("Tween"); });
    world.Frame({InputEvent{InputEvent::Kind::PointerDown, 0, {640, 360}}});

    EXPECT_EQ(log, (CallLog{"Input", "FixedUpdate", "OnTriggerEnter", "Update", "Invoke", "Routine",
                            "LateUpdate", "Tween"}));
}

// A kind that has its per-frame callbacks from the kind it is made from, and one of its own.
class Moving : public Component {
  public:
    explicit Moving(CallLog* log) : log_(log) {}
    void Update() override { log_->push_back("Update " + gameObject()->name); }

  protected:
    CallLog* log_;
};
// Update comes only by inheritance here, so the test fails if the engine looks for callbacks in
// the most derived class alone.
class MovingLate : public Moving {
  public:
    using Moving::Moving;
    void LateUpdate() override { log_->push_back("LateUpdate " + gameObject()->name); }
};
// Overrides nothing; placed between the others to show that it does not disturb their order.
class Idle : public Component {};

TEST_F(FrameOrderTest, CallbacksOfTheKindAComponentIsMadeFromRunInCreationOrder) {
    GameObject::Create("a")->AddComponent<MovingLate>(&log);
    GameObject::Create("idle")->AddComponent<Idle>();
    GameObject::Create("b")->AddComponent<Moving>(&log);
    GameObject::Create("c")->AddComponent<MovingLate>(&log);
    Frames(1);
    // Each stage finishes for all components before the next begins, and b has no LateUpdate entry
    // because Moving does not override it.
    EXPECT_EQ(log, (CallLog{"Update a", "Update b", "Update c", "LateUpdate a", "LateUpdate c"}));
}

}  // namespace
}  // namespace engine
