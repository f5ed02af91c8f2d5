/*
 * Starts back-and-forth tweens and keeps no ids to stop them by.
 */
#include "frontend/motion/LoopTweens.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Tweens.h"

namespace game {

using engine::Tweens;
using engine::Vec3;

void PingPong::Start() {
    // X and Y are factors: a scale of 2 with 1.3 pulses between 2 and 2.6.
    const Vec3 s = transform().localScale;
    Tweens::Scale(gameObject(), Vec3(s.x * X, s.y * Y, s.z), time)
        .setEase(effectType)
        .setLoopPingPong();
}

void Pingpong::Begin() {
    // Here x and y are target sizes, not factors.
    Tweens::Scale(gameObject(), Vec3(x, y, transform().localScale.z), time).setLoopPingPong();
}

void LoopMoveTween::Start() {
    Tweens::MoveLocalY(gameObject(), 2, 1).setLoopPingPong();
}

}  // namespace game
