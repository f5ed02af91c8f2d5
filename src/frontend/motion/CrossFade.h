#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/tween/Tweens.h"

namespace engine {
class Graphic;
}

namespace game {

// Fades its text (or, without one, its image) in each time it is shown; with `loop` it keeps
// blinking. Fades run on real time, the steps between them on game time.
class CrossFade : public engine::Component {
  public:
    float duration = 0.5f;
    float delayTime = 0.5f;
    float waitTime = 1;
    bool loop = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void FadeIn();
    void FadeOut();

  private:
    void FadeTo(float alpha);

    engine::Graphic* widget_ = nullptr;
    float shownAlpha_ = 1;
    engine::TweenId fading_ = 0;
};

}  // namespace game
