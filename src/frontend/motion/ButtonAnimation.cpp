/*
 * Scales a button down while it is held. The pointer callbacks only record the state in _pressed;
 * Update compares it with mb_btnDown and starts one animation per change.
 */
#include "frontend/motion/ButtonAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Button.h"

namespace game {

using engine::Tweens;
using engine::Vec3;

void ButtonAnimation::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->AddOnPointerDown([this] { _pressed = true; });
        button->AddOnPointerUp([this] { _pressed = false; });
    }
}

void ButtonAnimation::Update() {
    if (_pressed && !mb_btnDown) {
        ButtonDownAnim();
    } else if (!_pressed && mb_btnDown) {
        ButtonUpAnim();
    }
}

void ButtonAnimation::ButtonDownAnim() {
    // Set here so that the next Update does not start the same shrink again.
    mb_btnDown = true;
    const float z = transform().localScale.z;
    Tweens::Scale(gameObject(), Vec3(0.9f, 0.9f, z), 0.1f).setEase(effectType).setIgnoreTimeScale();
}

void ButtonAnimation::ButtonUpAnim() {
    mb_btnDown = false;
    const float z = transform().localScale.z;
    // A zero duration sets x and y to 1 at once, not to an earlier size.
    Tweens::Scale(gameObject(), Vec3(1, 1, z), 0).setEase(effectType).setIgnoreTimeScale();
}

}  // namespace game
