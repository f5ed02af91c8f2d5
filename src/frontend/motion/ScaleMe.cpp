/*
 * Grows a list of elements from zero to the scales recorded in Awake, cancelling the tweens of an
 * earlier showing first.
 */
#include "frontend/motion/ScaleMe.h"

#include "platform/engine/Accessibility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace game {

void ScaleMe::Awake() {
    // Matched to buttons by index, so the list must keep its order and size afterwards.
    for (engine::GameObject* e : buttons) scales_.push_back(e->transform.localScale);
}

void ScaleMe::OnEnable() {
    for (engine::TweenId id : running_) engine::World::Current().tweens().Cancel(id);
    running_.clear();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        engine::GameObject* e = buttons[i];
        e->transform.localScale = engine::Vec3(0, 0, scales_[i].z);
        // delay counts queue steps, not seconds: with the defaults the waits are 0.2 s, 0.4 s, 0.6
        // s.
        running_.push_back(
            engine::Tweens::Scale(e, scales_[i], engine::Accessibility::TransitionTime(time))
                .setDelay((delay + static_cast<float>(i)) * buttonQueDelay)
                .setEase(easetype)
                .id());
    }
}

}  // namespace game
