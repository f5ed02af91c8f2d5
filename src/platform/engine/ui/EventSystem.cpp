/*
 * Turns pointer events into presses, releases and clicks on buttons. A press is cast through the
 * active canvases to the topmost raycast target, and the climb from there to the nearest button
 * decides who gets it. That button is kept under the pointer's id, so the release reaches it even
 * when the pointer has since moved off. The entries are raw pointers, so Forget must run while a
 * dying button can still be asked whether it is alive.
 */
#include "platform/engine/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

std::vector<Canvas*> EventSystem::ActiveCanvases() const {
    const World& world = World::Current();
    if (canvasesVersion_ != world.structureVersion()) {
        canvases_.clear();
        for (Component* c : world.components()) {
            if (auto* cv = dynamic_cast<Canvas*>(c)) canvases_.emplace_back(cv);
        }
        canvasesVersion_ = world.structureVersion();
    }
    std::vector<Canvas*> active;
    for (const Ref<Canvas>& cv : canvases_) {
        // Only the list is cached; whether a canvas is active is asked on every call.
        if (Canvas* c = cv.get(); c && c->isActiveAndEnabled()) active.push_back(c);
    }
    // Stable, so canvases of equal order keep the order of the world's components.
    std::stable_sort(active.begin(), active.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return active;
}

Graphic* EventSystem::Raycast(const Vec2& p) const {
    // Later canvases and later siblings draw on top.
    Graphic* top = nullptr;
    for (Canvas* cv : ActiveCanvases()) {
        cv->gameObject()->Visit(false, [&](const GameObject& g) {
            auto* graphic = g.GetComponent<Graphic>();
            auto* rt = g.GetComponent<RectTransform>();
            // Alpha plays no part: a raycast target catches the pointer even when clear.
            if (graphic && rt && graphic->raycastTarget && graphic->isActiveAndEnabled() &&
                rt->CanvasRect().Contains(p)) {
                // Each later hit replaces the earlier one, so the walk must run to its end.
                top = graphic;
            }
        });
    }
    return top;
}

Button* EventSystem::ButtonAt(const Vec2& p) const {
    Graphic* g = Raycast(p);
    for (GameObject* o = g ? g->gameObject() : nullptr; o; o = o->parent()) {
        // The nearest button ends the climb even when it is not interactable, so it shields any
        // button above it.
        if (auto* b = o->GetComponent<Button>()) return b->interactable ? b : nullptr;
    }
    return nullptr;
}

void EventSystem::Dispatch(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            if (Button* b = ButtonAt(e.position)) {
                // Stored before the listeners run, so that Forget can drop the entry if one of
                // them destroys the button.
                pressed_[e.pointerId] = b;
                b->PointerDown();
            }
            break;
        case InputEvent::Kind::PointerUp: {
            auto it = pressed_.find(e.pointerId);
            if (it == pressed_.end()) break;
            Button* b = it->second;
            // Erased before any listener runs, since one may destroy objects and so change this
            // map through Forget.
            pressed_.erase(it);
            if (!b->IsAlive()) break;
            // Decided before the release listeners run, as they may move or hide what is under the
            // pointer.
            const bool over = ButtonAt(e.position) == b;
            b->PointerUp();
            if (over && b->IsAlive()) b->Click();
            break;
        }
        case InputEvent::Kind::PointerMove:
        case InputEvent::Kind::BackKey:  // the world reads it; no button takes it
            break;
    }
}

void EventSystem::Forget(const GameObject*) {
    // Called as an object is destroyed, after its components are marked gone.
    std::erase_if(pressed_, [](const auto& kv) { return !kv.second->IsAlive(); });
}

}  // namespace engine
