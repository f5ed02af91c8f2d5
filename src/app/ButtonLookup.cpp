/*
 * Gathers active, enabled buttons by walking the hierarchy under each active canvas, then searches
 * that list by name.
 */
#include "app/ButtonLookup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"

namespace app {

std::vector<engine::Button*> ActiveButtons(engine::World& world) {
    std::vector<engine::Button*> all;
    for (engine::Canvas* cv : world.events().ActiveCanvases()) {
        cv->gameObject()->Visit(false, [&](const engine::GameObject& g) {
            if (auto* b = g.GetComponent<engine::Button>(); b && b->isActiveAndEnabled())
                all.push_back(b);
        });
    }
    return all;
}

engine::Button* FindActiveButton(engine::World& world, const std::string& name) {
    engine::Button* top = nullptr;
    for (engine::Button* b : ActiveButtons(world)) {
        // No early exit: a later match replaces an earlier one, so of two buttons with the same
        // name the one drawn on top wins.
        if (b->gameObject()->name == name) top = b;
    }
    return top;
}

}  // namespace app
