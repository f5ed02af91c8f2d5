#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Easing.h"

namespace game {

// Shrinks its button a little while it is held and snaps it back on release. A tap that goes
// down and up between two frames gives no animation.
class ButtonAnimation : public engine::Component {
  public:
    engine::Ease effectType = engine::Ease::Linear;
    bool _pressed = false;
    bool mb_btnDown = false;

    void Awake() override;
    void Update() override;

    void ButtonDownAnim();
    void ButtonUpAnim();
};

}  // namespace game
