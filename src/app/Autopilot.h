#pragma once

#include "platform/engine/Component.h"

namespace engine {
class Button;
}

namespace app {

// A bot that plays a level as a player would: it looks at the obstacles ahead within its
// sight and steers only through the two steering buttons (and answers the tutorial's hints).
// It lives on a kept-alive object, so it stays on across scene loads.
class Autopilot : public engine::Component {
public:
    static constexpr float kSight = 90;  // units ahead it takes into account

    void Update() override;
    void OnDisable() override { Release(); }

private:
    enum class Hold { None, Left, Right };
    float ChooseLane(float x, float z, float speed) const;
    void Steer(Hold want);
    void Release() { Steer(Hold::None); }
    void Tap(engine::Button* button);

    Hold holding_ = Hold::None;
    float lane_ = 0;
};

}  // namespace app
