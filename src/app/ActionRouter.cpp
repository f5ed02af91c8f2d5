#include "app/ActionRouter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/ButtonLookup.h"
#include "levelplay/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"

namespace app {

using backend::Action;
using engine::Button;
using engine::World;

namespace {

void Hold(Button* b, bool pressed) {
    if (!b) return;
    if (pressed) {
        b->PointerDown();
    } else {
        b->PointerUp();
    }
}

void Click(Button* b) {
    if (!b || !b->interactable) return;
    b->PointerDown();
    b->PointerUp();
    b->Click();
}

bool LevelRunning() {
    const game::GameController* gc = game::GameController::_instance.get();
    return gc && !gc->isLevelComplete && !gc->isLevelFail;
}

}  // namespace

Button* ActionRouter::Focused() const {
    engine::GameObject* g = focused_.get();
    if (!g || !g->activeInHierarchy()) return nullptr;
    auto* b = g->GetComponent<Button>();
    return b && b->isActiveAndEnabled() && b->interactable ? b : nullptr;
}

void ActionRouter::SetFocus(Button* b) {
    // The focused button stands out a little; the last one goes back to its size.
    if (engine::GameObject* old = focused_.get())
        old->transform.localScale = engine::Vec3(focusedScale_, focusedScale_, 1);
    focused_ = b ? b->gameObject() : nullptr;
    if (b) {
        focusedScale_ = b->transform().localScale.x;
        b->transform().localScale = engine::Vec3(focusedScale_ * 1.08f, focusedScale_ * 1.08f, 1);
    }
}

void ActionRouter::MoveFocus(World& world, float dx, float dy) {
    std::vector<Button*> buttons;
    for (Button* b : ActiveButtons(world)) {
        if (b->interactable && b->GetComponent<engine::RectTransform>()) buttons.push_back(b);
    }
    if (buttons.empty()) return;
    Button* current = Focused();
    if (!current) {
        SetFocus(buttons.front());
        return;
    }
    const engine::Vec2 from = current->GetComponent<engine::RectTransform>()->CanvasRect().center();
    Button* best = nullptr;
    float bestScore = 1e9f;
    for (Button* b : buttons) {
        if (b == current) continue;
        const engine::Vec2 d =
            b->GetComponent<engine::RectTransform>()->CanvasRect().center() - from;
        const float along = d.x * dx + d.y * dy;
        if (along <= 1) continue;
        const float across = std::abs(d.x * dy - d.y * dx);
        const float score = along + across * 2;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    if (best) SetFocus(best);
}

void ActionRouter::Apply(const backend::ActionEvent& e, World& world) {
    switch (e.action) {
        case Action::SteerLeft:
        case Action::SteerRight: {
            const bool left = e.action == Action::SteerLeft;
            Hold(FindActiveButton(world, left ? "leftTouchBtn" : "rightTouchBtn"), e.pressed);
            break;
        }
        case Action::Pause:
            if (e.pressed) Click(FindActiveButton(world, "Pause"));
            break;
        case Action::Back:
            // The device's back key: the window hands it to the game (WindowRunner).
            break;
        case Action::PageBack:
            if (!e.pressed) break;
            if (Button* resume = FindActiveButton(world, "Resume")) {
                Click(resume);
            } else if (LevelRunning() && FindActiveButton(world, "Pause")) {
                Click(FindActiveButton(world, "Pause"));
            } else {
                for (const char* name : {"SettingsClose", "BackBtn", "Back"}) {
                    if (Button* back = FindActiveButton(world, name)) {
                        Click(back);
                        break;
                    }
                }
            }
            break;
        case Action::Submit:
            if (e.pressed) Click(Focused());
            break;
        case Action::FocusUp:
            if (e.pressed) MoveFocus(world, 0, 1);
            break;
        case Action::FocusDown:
            if (e.pressed) MoveFocus(world, 0, -1);
            break;
        case Action::FocusLeft:
        case Action::FocusRight:
            // Left and right also steer; in a level they never move a focus.
            if (e.pressed && !FindActiveButton(world, "leftTouchBtn")) {
                MoveFocus(world, e.action == Action::FocusLeft ? -1.0f : 1.0f, 0);
            }
            break;
    }
}

void ActionRouter::FocusLost(World& world) {
    if (!LevelRunning() || FindActiveButton(world, "Resume")) return;
    Click(FindActiveButton(world, "Pause"));
}

}  // namespace app
