#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Easing.h"
#include "platform/engine/Ref.h"

namespace game {

// The named-button dispatcher: buttons pass their own name; every press gets the same shrink
// and click, and 0.4 s later the action registered for that name.
class UIInputHandler : public engine::Component {
  public:
    static constexpr float kActionDelay = 0.4f;
    static constexpr float kFreeCoinsWindow = 2;

    // A free-coins video is running: a reward now pays the free coins.
    static inline bool freeCoins = false;

    engine::Ease effectType = engine::Ease::Linear;
    std::string buttonName;
    engine::Ref<engine::GameObject> pressedButton;

    void StringName(const std::string& name);
    void ButtonClick();
    void ButtonDownAnim();
    void ButtonUpAnim();
    void FreeCoinsFalse();
};

}  // namespace game
