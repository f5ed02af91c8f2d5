#include "app/ButtonLookup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"

namespace app {

std::vector<engine::Button*> ActiveButtons(engine::World& world) {
    std::vector<engine::Canvas*> canvases;
    for (engine::Component* c : world.components()) {
        if (auto* cv = dynamic_cast<engine::Canvas*>(c); cv && cv->isActiveAndEnabled())
            canvases.push_back(cv);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<engine::Button*> all;
    for (engine::Canvas* cv : canvases) {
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
        if (b->gameObject()->name == name) top = b;
    }
    return top;
}

}  // namespace app
