#pragma once

#include "platform/engine/Component.h"

namespace game {

// Leapfrogs the menu backdrop's two scenery sets as the vehicle passes their triggers.
class MenuCar : public engine::Component {
  public:
    engine::GameObject* environmentSet_1 = nullptr;
    engine::GameObject* environmentSet_2 = nullptr;
    engine::GameObject* enviOneSpawnPoint = nullptr;
    engine::GameObject* enviTwoSpawnPoint = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
