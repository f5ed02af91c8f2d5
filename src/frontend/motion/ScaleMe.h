#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Easing.h"
#include "platform/engine/Math.h"
#include "platform/engine/tween/Tweens.h"

namespace game {

// Pops its elements in from nothing, one after another, each time it is shown.
class ScaleMe : public engine::Component {
  public:
    std::vector<engine::GameObject*> buttons;
    float time = 0.5f;
    float delay = 1;
    float buttonQueDelay = 0.2f;
    engine::Ease easetype = engine::Ease::OutBack;

    void Awake() override;
    void OnEnable() override;

  private:
    // Each element's own scale, so that a page shown again mid-pop still ends at it.
    std::vector<engine::Vec3> scales_;
    std::vector<engine::TweenId> running_;
};

}  // namespace game
