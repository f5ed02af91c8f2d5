#pragma once

#include "platform/engine/Component.h"

namespace game {

// The menu backdrop's vehicle: it drives on without end, and each tunnel trigger it passes
// moves the piece behind it ahead of the other one. The camera rides along with a gentle shake.
class MenuCarAnimation : public engine::Component {
  public:
    static constexpr float kShakeSeconds = 100000000;
    static constexpr float kShakeAmount = 0.05f;

    engine::GameObject* car = nullptr;
    int carSpeed = 0;
    engine::GameObject* tunnel_1 = nullptr;
    engine::GameObject* tunnel_2 = nullptr;
    engine::GameObject* spawner_1 = nullptr;
    engine::GameObject* spawner_2 = nullptr;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
