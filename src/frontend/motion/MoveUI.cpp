/*
 * Slides a list of elements from a start position to their recorded homes. Awake records the
 * homes; OnEnable cancels the moves of an earlier showing, puts each element at its start and
 * queues its move.
 */
#include "frontend/motion/MoveUI.h"

#include "platform/engine/Accessibility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace game {

void MoveUI::Awake() {
    // homes_ is matched to button by index, so the list must not grow or change order after this.
    for (engine::GameObject* e : button) homes_.push_back(e->transform.localPosition);
}

void MoveUI::OnEnable() {
    if (tweenTypee != TweenType::movable) return;
    for (engine::TweenId id : running_) engine::World::Current().tweens().Cancel(id);
    running_.clear();
    for (std::size_t i = 0; i < button.size(); ++i) {
        engine::GameObject* e = button[i];
        // Only the coordinate on the chosen axis is replaced; the others stay at home.
        engine::Vec3 start = homes_[i];
        if (axis == MoveAxis::X) {
            start.x = static_cast<float>(fromX);
        } else {
            start.y = static_cast<float>(fromY);
        }
        e->transform.localPosition = start;
        // Element 0 waits 0.2 s, element 1 waits 0.4 s, and so on.
        running_.push_back(
            engine::Tweens::MoveLocal(e, homes_[i], engine::Accessibility::TransitionTime(time))
                .setDelay(kQueueDelay * static_cast<float>(i + 1))
                .setEase(easetype)
                .id());
    }
}

void MoveUI::OnDisable() {
    if (tweenTypee == TweenType::movable && axis == MoveAxis::X && !button.empty()) {
        button.front()->transform.localPosition = engine::Vec3(0, static_cast<float>(fromY), 0);
    }
}

}  // namespace game
