#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class FunTextController;

// The vehicle's own contacts (coins, finish gate and line, obstacles) and its driver's
// animation.
class PlayerManager : public engine::Component {
  public:
    enum class myAnimEnum { idle = 0, run = 1, hit = 2, die = 3, victory = 4 };

    engine::Animator* charAnim = nullptr;
    std::vector<engine::Collider*> colliders;
    engine::Rigidbody* rgb = nullptr;
    FunTextController* funtextcontroller = nullptr;
    bool hasTriggered = false;
    bool coinCollected = false;
    // Latch: the crash has run. Two obstacles touched in one physics step crash once.
    bool hasCrashed = false;
    float coinYoffSet = 0;
    float coinZoffSet = 0;
    myAnimEnum myanim = myAnimEnum::idle;

    static inline engine::Ref<PlayerManager> _instance;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;

    void ChangeCharAnim();

  private:
    void RunFast();
    void ClearTriggered() { hasTriggered = false; }
    void CallLevelComplete();
    void CallLevelFail();
};

}  // namespace game
