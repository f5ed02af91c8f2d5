#include "platform/engine/anim/Animator.h"

#include <algorithm>

namespace engine {

void Animator::SetTrigger(const std::string& name) {
    pending_.push_back(name);
    history_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
    std::erase(pending_, name);
}

bool Animator::IsTriggerSet(const std::string& name) const {
    return std::find(pending_.begin(), pending_.end(), name) != pending_.end();
}

void Animator::Update() {
    // Triggers set since the last frame move the state on; the latest one wins.
    if (!pending_.empty()) {
        state_ = pending_.back();
        pending_.clear();
    }
}

}  // namespace engine
