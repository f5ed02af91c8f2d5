#include "app/ActionRouter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/ButtonLookup.h"
#include "frontend/Upgrade.h"
#include "levelplay/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "scenes/content/Content.h"

namespace app {

using backend::Action;
using engine::Button;
using engine::GameObject;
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

engine::Vec2 Centre(const Button* b) {
    return b->GetComponent<engine::RectTransform>()->CanvasRect().center();
}

bool Reachable(World& world, Button* b) {
    if (!b || !b->isActiveAndEnabled() || !b->interactable ||
        !b->GetComponent<engine::RectTransform>())
        return false;
    const engine::Vec2 c = Centre(b);
    const engine::Rect screen{0, 0, engine::Canvas::kWidth, engine::Canvas::kHeight};
    return screen.Contains(c) && world.events().ButtonAt(c) == b;
}

// Presses the topmost button of that name if a pointer could press it.
bool PressIfReachable(World& world, const char* name) {
    Button* b = FindActiveButton(world, name);
    if (!Reachable(world, b)) return false;
    Click(b);
    return true;
}

// A level has started and has neither been finished nor failed (it may be paused).
bool LevelUnderway() {
    const game::GameController* gc = game::GameController::_instance.get();
    return gc && !gc->isLevelComplete && !gc->isLevelFail;
}

// A level is being driven: a steering button can be pressed and no page or popup is over
// the level. Then the steering keys steer and no focus is shown; the continue offer, the
// result pages, the pause page and the exit popup are pages like the menu's.
bool LevelRunning(World& world) {
    return LevelUnderway() && !game::GameController::_instance->isPreLevelFail &&
           !FindActiveButton(world, "Resume") &&
           (Reachable(world, FindActiveButton(world, "leftTouchBtn")) ||
            Reachable(world, FindActiveButton(world, "rightTouchBtn")));
}

bool Under(const GameObject* g, const GameObject* ancestor) {
    for (; g; g = g->parent()) {
        if (g == ancestor) return true;
    }
    return false;
}

// The garage's vehicle arrows, while its page is up: Left and Right press them.
Button* GarageArrow(bool next) {
    const game::Upgrade* garage = game::Upgrade::_instance.get();
    if (!garage || !garage->gameObject()->activeInHierarchy()) return nullptr;
    GameObject* arrow = next ? garage->nextBtn : garage->previousBtn;
    return arrow ? arrow->GetComponent<Button>() : nullptr;
}

// What the focus may rest on: reachable buttons other than those with keys of their own
// (steering, the garage's arrows).
std::vector<Button*> FocusTargets(World& world) {
    const Button* next = GarageArrow(true);
    const Button* previous = GarageArrow(false);
    std::vector<Button*> out;
    for (Button* b : ReachableButtons(world)) {
        const std::string& n = b->gameObject()->name;
        if (n == "leftTouchBtn" || n == "rightTouchBtn" || b == next || b == previous) continue;
        out.push_back(b);
    }
    return out;
}

bool GarageOnTop(const std::vector<Button*>& targets) {
    const game::Upgrade* garage = game::Upgrade::_instance.get();
    if (!garage) return false;
    return std::any_of(targets.begin(), targets.end(),
                       [&](Button* b) { return Under(b->gameObject(), garage->gameObject()); });
}

// The page's first button: the one its layout marks, else the largest, the earliest of equals
// (Play on the menu, the first level tile, Resume on the pause page).
Button* MainButton(const std::vector<Button*>& targets) {
    Button* main = nullptr;
    float largest = 0;
    for (Button* b : targets) {
        if (b->focusFirst) return b;
        const engine::Rect r = b->GetComponent<engine::RectTransform>()->CanvasRect();
        if (r.width * r.height > largest) {
            main = b;
            largest = r.width * r.height;
        }
    }
    return main;
}

// A plainly visible ring around the focused button: four bars just outside its edges, drawn
// over it, taking no pointer.
GameObject* MakeRing(GameObject* button, const FocusRingLook& look) {
    const float gap = look.gap, thick = look.thickness;
    GameObject* ring = GameObject::Create("focusRing", button);
    auto* rt = ring->AddComponent<engine::RectTransform>();
    rt->anchorMin = engine::Vec2(0.0f);
    rt->anchorMax = engine::Vec2(1.0f);
    rt->sizeDelta = engine::Vec2(2 * (gap + thick));
    struct Bar {
        engine::Vec2 anchorMin, anchorMax, pivot, size;
    };
    for (const Bar& b :
         {Bar{{0, 1}, {1, 1}, {0.5f, 1}, {0, thick}}, Bar{{0, 0}, {1, 0}, {0.5f, 0}, {0, thick}},
          Bar{{0, 0}, {0, 1}, {0, 0.5f}, {thick, 0}}, Bar{{1, 0}, {1, 1}, {1, 0.5f}, {thick, 0}}}) {
        GameObject* bar = GameObject::Create("focusRingBar", ring);
        auto* brt = bar->AddComponent<engine::RectTransform>();
        brt->anchorMin = b.anchorMin;
        brt->anchorMax = b.anchorMax;
        brt->pivot = b.pivot;
        brt->sizeDelta = b.size;
        auto* image = bar->AddComponent<engine::Image>();
        image->color = look.colour;
        image->raycastTarget = false;
    }
    return ring;
}

}  // namespace

FocusRingLook FocusRingLook::Read() {
    const std::string file = "ui/focus.json";
    const nlohmann::json doc = scenes::Content::LoadJson(file);
    const scenes::Fields top(doc, scenes::Content::Path(file).string());
    top.OnlyKeys({"focusRing"});
    const scenes::Fields ring = top.Object("focusRing");
    ring.OnlyKeys({"color", "gap", "thickness"});
    ring.Raw("color");  // no default: the file is the only place the ring's look is set
    FocusRingLook look;
    look.colour = ring.Colour("color", look.colour);
    look.gap = ring.Number("gap", {0, 64});
    look.thickness = ring.Number("thickness", {1, 32});
    return look;
}

ActionRouter::ActionRouter() : ringLook_(FocusRingLook::Read()) {}

std::vector<Button*> ReachableButtons(World& world) {
    std::vector<Button*> out;
    for (Button* b : ActiveButtons(world)) {
        if (Reachable(world, b)) out.push_back(b);
    }
    return out;
}

Button* ActionRouter::Focused() const {
    GameObject* g = focused_.get();
    if (!g || !g->activeInHierarchy()) return nullptr;
    auto* b = g->GetComponent<Button>();
    return b && b->isActiveAndEnabled() && b->interactable ? b : nullptr;
}

void ActionRouter::SetFocus(Button* b) {
    if (b && b->gameObject() == focused_.get() && ring_) return;
    if (GameObject* old = ring_.get()) GameObject::Destroy(old);
    ring_ = nullptr;
    focused_ = b ? b->gameObject() : nullptr;
    if (b) ring_ = MakeRing(b->gameObject(), ringLook_);
}

void ActionRouter::Update(World& world) {
    if (!engaged_) return;
    // While a level is driven there is nothing to look at on the screen: the pause page and the
    // exit popup stop the clock before they show, the other pages set the controller's flags.
    const bool driving = LevelUnderway() && !game::GameController::_instance->isPreLevelFail &&
                         engine::Time::timeScale() > 0;
    if (driving || LevelRunning(world)) {
        SetFocus(nullptr);
        return;
    }
    if (Reachable(world, Focused())) return;
    SetFocus(MainButton(FocusTargets(world)));
}

void ActionRouter::MoveFocus(World& world, float dx, float dy) {
    const std::vector<Button*> targets = FocusTargets(world);
    if (targets.empty()) return;
    Button* current = Focused();
    if (std::find(targets.begin(), targets.end(), current) == targets.end()) {
        SetFocus(MainButton(targets));
        return;
    }
    const engine::Vec2 from = Centre(current);
    Button* best = nullptr;
    float bestScore = 1e9f;
    for (Button* b : targets) {
        if (b == current) continue;
        const engine::Vec2 d = Centre(b) - from;
        const float along = d.x * dx + d.y * dy;
        if (along <= 1) continue;
        const float across = std::abs(d.x * dy - d.y * dx);
        const float score = along + across * 2;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    if (!best && dy != 0) {
        // Nothing further up or down: Down goes on along the row to the right, Up back to the
        // left, so a row's buttons are reached without Left and Right (which the garage keeps).
        constexpr float kRow = 20;
        const float way = dy < 0 ? 1.0f : -1.0f;
        float nearest = 1e9f;
        for (Button* b : targets) {
            const engine::Vec2 d = Centre(b) - from;
            if (std::abs(d.y) <= kRow && d.x * way > 1 && d.x * way < nearest) {
                nearest = d.x * way;
                best = b;
            }
        }
    }
    if (best) SetFocus(best);
}

void ActionRouter::Apply(const backend::ActionEvent& e, World& world) {
    if (!engaged_ && e.pressed && e.action != Action::Back) {
        // The first key shows the focus where the page put it, and then acts on it.
        engaged_ = true;
        Update(world);
    }
    switch (e.action) {
        case Action::SteerLeft:
        case Action::SteerRight: {
            // Steering is for a running level; a release always gets through, so that a
            // button held when the level ended is let go.
            if (e.pressed && !LevelRunning(world)) break;
            const bool left = e.action == Action::SteerLeft;
            Hold(FindActiveButton(world, left ? "leftTouchBtn" : "rightTouchBtn"), e.pressed);
            break;
        }
        case Action::Pause:
            // The HUD's button, unless a page or popup is over it.
            if (e.pressed) PressIfReachable(world, "Pause");
            break;
        case Action::Back:
            // The device's back key: the window hands it to the game (WindowRunner).
            break;
        case Action::PageBack:
            if (!e.pressed) break;
            // A running level pauses; otherwise the back button of the page on top (Resume on
            // the pause page). One behind a popup is not pressed.
            if (LevelRunning(world)) {
                PressIfReachable(world, "Pause");
                break;
            }
            for (const char* name : {"Resume", "SettingsClose", "BackBtn", "Back"}) {
                if (PressIfReachable(world, name)) break;
            }
            break;
        case Action::Submit:
            if (e.pressed && Reachable(world, Focused())) Click(Focused());
            break;
        case Action::FocusUp:
            if (e.pressed) MoveFocus(world, 0, 1);
            break;
        case Action::FocusDown:
            if (e.pressed) MoveFocus(world, 0, -1);
            break;
        case Action::FocusLeft:
        case Action::FocusRight: {
            // Left and right also steer; while a level runs they never move a focus.
            if (!e.pressed || LevelRunning(world)) break;
            const bool right = e.action == Action::FocusRight;
            if (GarageOnTop(FocusTargets(world))) {
                if (Button* arrow = GarageArrow(right); Reachable(world, arrow)) Click(arrow);
            } else {
                MoveFocus(world, right ? 1.0f : -1.0f, 0);
            }
            break;
        }
    }
}

void ActionRouter::PointerUsed() {
    engaged_ = false;
    SetFocus(nullptr);
}

void ActionRouter::FocusLost(World& world) {
    if (!LevelUnderway() || FindActiveButton(world, "Resume")) return;
    Click(FindActiveButton(world, "Pause"));
}

}  // namespace app
