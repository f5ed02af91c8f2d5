#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/physics/Collider.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {
class GameController;
}

namespace app {

// A bot that plays a level as a player would: it looks at the obstacles and coins ahead within
// its sight, plans a line through them that the steering can drive, and follows it only through
// the two steering buttons (and answers the tutorial's hints). It lives on a kept-alive object,
// so it stays on across scene loads.
class Autopilot : public engine::Component {
  public:
    static constexpr float kSight = 120;  // units ahead it takes into account

    void Update() override;
    void OnDisable() override { Release(); }

  private:
    enum class Hold { None, Left, Right };
    // Something seen ahead: its footprint on the track and how fast it comes along the track.
    struct Seen {
        float x0, x1, z0, z1, vz;
    };
    // Something it keeps an eye on: where it last saw it, when, how fast it came, and whether
    // it was ever seen moving.
    struct Tracked {
        engine::Ref<engine::Collider> collider;
        bool coin;
        engine::Bounds bounds;
        float t, vz;
        bool moved;
        bool listed;  // in movers_
    };
    // A thing not seen moving, by where it begins along the track.
    struct Still {
        float z0;
        std::size_t index;  // into tracked_
    };

    void Gather();
    void Look(const engine::Vec3& at);
    // Costs of every lane from here to the end of sight, into cost_.
    void Plan(const engine::Vec3& at, float speed);
    // Where to steer from x by the last plan's costs.
    float NextX(float x);
    void Follow(float x, float target);
    void Steer(Hold want);
    void Release() { Steer(Hold::None); }
    void Tap(engine::Button* button);

    Hold holding_ = Hold::None;
    int lastStep_ = 0;  // the way the last plan moved, so equal choices do not flip-flop
    engine::Ref<game::GameController> level_;
    long frame_ = 0;
    long looks_ = 0;
    float plannedAt_ = 0;  // game time of the last plan
    std::vector<Tracked> tracked_;
    // What the last look at everything found in reach from where the vehicle was then, or
    // moving (indices into tracked_).
    std::vector<std::size_t> inReach_;
    float reachFrom_ = 0;
    // Once the first looks have found what moves, a look at everything needs only what was seen
    // moving and the still things within reach: the rest stands where it was found, out of
    // reach, and a look would leave it as it is. Things whose place is not a number are kept
    // with the movers.
    std::vector<Still> still_;  // in order along the track
    float longestStill_ = 0;    // the longest still thing's length along the track
    std::vector<std::size_t> movers_;
    std::vector<Seen> obstacles_, coins_;
    // Where the vehicle will be at each step of the plan: its reach along the track and when.
    struct Ahead {
        float z0, z1, t;
    };
    // What a coin is worth on a step: the part of its reach the step covers, so that a coin
    // counts about once.
    static float CoinWorth(const Ahead& s);
    std::vector<Ahead> steps_;
    std::vector<float> cost_, next_;
    std::vector<unsigned char> blocked_, coinsAt_;  // obstacles and coins per step and lane
    std::vector<unsigned char> filled_;             // whether obstacles, coins lie on a step
    std::size_t filledUpTo_ = 0;                    // the steps of the last plan with anything
};

}  // namespace app
