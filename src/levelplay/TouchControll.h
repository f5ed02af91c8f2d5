#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

// Turns the steering buttons' presses and releases into the vehicle's steering flags.
class TouchControll : public engine::Component {
  public:
    engine::GameObject* leftTouchBtn = nullptr;
    engine::GameObject* rightTouchBtn = nullptr;

    static inline engine::Ref<TouchControll> _instance;

    void Awake() override { _instance = this; }

    void LeftButtonPointerDown();
    void RightButtonPointerDown();
    void PointerUp();
};

}  // namespace game
