#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Easing.h"
#include "platform/engine/Math.h"
#include "platform/engine/tween/Tweens.h"

namespace game {

// Slides its elements in, one after another, each time it is shown: from a fixed local x (or
// y) back to where the layout puts them.
class MoveUI : public engine::Component {
  public:
    enum class TweenType { movable = 0 };
    enum class MoveAxis { X = 0, Y = 1 };
    static constexpr float kQueueDelay = 0.2f;

    TweenType tweenTypee = TweenType::movable;
    MoveAxis axis = MoveAxis::X;
    int fromX = 0;
    int fromY = 0;
    float time = 0.5f;
    std::vector<engine::GameObject*> button;
    engine::Ease easetype = engine::Ease::Linear;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Where the layout puts each element, so that a page shown again mid-slide still ends
    // where it should.
    std::vector<engine::Vec3> homes_;
    std::vector<engine::TweenId> running_;
};

}  // namespace game
