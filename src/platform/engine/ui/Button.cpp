#include "platform/engine/ui/Button.h"

#include "platform/engine/World.h"
#include "platform/engine/ui/EventSystem.h"

namespace engine {

void Button::Fire(const std::vector<std::function<void()>>& listeners) {
    // Copy: a listener may change the button's listeners or load a scene.
    const auto copy = listeners;
    for (const auto& f : copy) f();
}

void Button::PointerDown() {
    if (!interactable || !isActiveAndEnabled()) return;
    held_ = true;
    World::Current().events().SetSelected(gameObject());
    Fire(onPointerDown);
}

void Button::PointerUp() {
    if (!held_) return;
    held_ = false;
    Fire(onPointerUp);
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    Fire(onClick);
}

}  // namespace engine
