#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

// Remembers the last save point the vehicle passed in this level.
class SavePointHandler : public engine::Component {
  public:
    engine::GameObject* lastSavePoint = nullptr;
    static inline engine::Ref<SavePointHandler> _instance;

    void Awake() override { _instance = this; }
};

// A save point: counts once when the vehicle drives through it.
class SavePoint : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
