#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Easing.h"

namespace game {

// Endless back-and-forth motions that start once and run as long as their object exists.

// Pulses its own scale by a factor and back.
class PingPong : public engine::Component {
  public:
    float X = 1.3f;
    float Y = 1.3f;
    float time = 0.3f;
    engine::Ease effectType = engine::Ease::Linear;

    void Start() override;
};

// Pulses its own scale to a size and back, after a wait.
class Pingpong : public engine::Component {
  public:
    float x = 1.1f;
    float y = 1.1f;
    float time = 0.5f;
    float startAfter = 1.1f;

    void Start() override { Invoke(&Pingpong::Begin, startAfter); }

  private:
    void Begin();
};

// Bobs its own local y to 2 and back.
class LoopMoveTween : public engine::Component {
  public:
    void Start() override;
};

}  // namespace game
