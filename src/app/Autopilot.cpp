#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "levelplay/CharacterController.h"
#include "levelplay/GameController.h"
#include "levelplay/Help.h"
#include "levelplay/TouchControll.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/ui/Button.h"

namespace app {

using game::CharacterController;
using game::Help;
using game::TouchControll;

namespace {

constexpr float kHalfCar = 1.0f;
constexpr float kMargin = 0.9f;
constexpr float kEdge = 6.4f;      // farthest lane from the centre it will use
constexpr float kSideSpeed = 5;    // units per second, as the steering slides the vehicle
constexpr float kDither = 0.25f;   // how far it lets the vehicle drift back before holding again

struct Blocked {
    float z0, z1;  // along the track
    float x0, x1;  // across, widened by the vehicle and a margin
};

engine::Button* ButtonOf(engine::GameObject* g) { return g ? g->GetComponent<engine::Button>() : nullptr; }

}  // namespace

void Autopilot::Tap(engine::Button* button) {
    if (!button) return;
    button->PointerDown();
    button->PointerUp();
}

void Autopilot::Steer(Hold want) {
    if (want == holding_) return;
    TouchControll* touch = TouchControll::_instance.get();
    if (!touch) {
        holding_ = Hold::None;
        return;
    }
    if (holding_ != Hold::None) {
        if (auto* b = ButtonOf(holding_ == Hold::Left ? touch->leftTouchBtn : touch->rightTouchBtn)) b->PointerUp();
    }
    holding_ = Hold::None;
    if (want == Hold::None) return;
    auto* b = ButtonOf(want == Hold::Left ? touch->leftTouchBtn : touch->rightTouchBtn);
    if (b && b->isActiveAndEnabled() && b->interactable) {
        b->PointerDown();
        holding_ = want;
    }
}

float Autopilot::ChooseLane(float x, float z, float speed) const {
    std::vector<Blocked> ahead;
    for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("Obstacle")) {
        auto* box = g->GetComponent<engine::Collider>();
        if (!box || !box->isActiveAndEnabled()) continue;
        const engine::Bounds b = box->WorldBounds();
        if (b.max.z < z - 2.5f || b.min.z > z + kSight) continue;
        ahead.push_back({b.min.z, b.max.z, b.min.x - kHalfCar - kMargin, b.max.x + kHalfCar + kMargin});
    }
    if (ahead.empty()) return 0;
    std::sort(ahead.begin(), ahead.end(), [](const Blocked& a, const Blocked& b) { return a.z0 < b.z0; });

    // Candidate lanes across the track; the best is free of everything ahead that it could
    // meet, reachable in time for the nearest obstacle, and near where the vehicle is.
    float best = x;
    float bestCost = 1e9f;
    for (float lane = -kEdge; lane <= kEdge + 1e-3f; lane += 0.2f) {
        float cost = std::abs(lane - x) * 0.2f + std::abs(lane) * 0.05f;
        for (const Blocked& o : ahead) {
            const float until = std::max(0.0f, (o.z0 - z - 2.0f) / std::max(speed, 1.0f));
            const bool inside = lane > o.x0 && lane < o.x1;
            if (inside) cost += 1000 / (1 + until);
            // Lanes it cannot reach before the obstacle count as blocked for that obstacle.
            const float travel = kSideSpeed * until + 0.3f;
            if (std::abs(lane - x) > travel) {
                const float lo = std::min(x, lane), hi = std::max(x, lane);
                if (hi > o.x0 && lo < o.x1) cost += 500 / (1 + until);
            }
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = lane;
        }
    }
    return best;
}

void Autopilot::Update() {
    CharacterController* car = CharacterController::_instance.get();
    game::GameController* gc = game::GameController::_instance.get();
    if (!car || !gc || gc->isLevelFail) {
        holding_ = Hold::None;
        return;
    }
    TouchControll* touch = TouchControll::_instance.get();
    // The tutorial holds the vehicle until the player answers its hint.
    if (Help::isShowingHelp && touch) {
        Release();
        Tap(ButtonOf(Help::isRightHelp ? touch->leftTouchBtn : touch->rightTouchBtn));
        return;
    }
    if (!CharacterController::startRunnning) return;

    const engine::Vec3 at = car->transform().position();
    lane_ = ChooseLane(at.x, at.z, car->charSpeed);
    if (std::abs(lane_) < 0.3f) {
        Release();
    } else if (lane_ > 0) {
        // Hold toward the lane; let go past it and the vehicle slides back toward the centre.
        if (at.x < lane_ - kDither) Steer(Hold::Right);
        else if (at.x >= lane_) Release();
    } else {
        if (at.x > lane_ + kDither) Steer(Hold::Left);
        else if (at.x <= lane_) Release();
    }
    // Crossing the centre toward a lane on the other side: hold that way directly.
    if (lane_ > 0 && at.x < 0) Steer(Hold::Right);
    if (lane_ < 0 && at.x > 0) Steer(Hold::Left);
}

}  // namespace app
