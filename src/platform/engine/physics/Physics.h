#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/engine/physics/Collider.h"

namespace engine {

class World;

// Contacts between bodies and colliders, one fixed step at a time. A body is tested over the
// whole path it swept since the previous step, so a fast vehicle cannot skip a thin coin.
class Physics {
  public:
    explicit Physics(World& world) : world_(world) {}
    void Step();
    void Forget(const Component* c);
    // The body's colliders start a fresh path at the next step, from wherever they are then.
    void ForgetPaths(const Rigidbody* body);

  private:
    using Pair = std::pair<Collider*, Collider*>;  // the body's side first
    static Pair Key(const Pair& p);                // the same for both orders
    // The parts of one step, in order.
    void GatherParts();  // the colliders in play this step, bodies with their swept paths
    // Every pair that overlaps now, and walls pushing bodies out; the window of still
    // transforms closes before the first push.
    void FindOverlaps(std::optional<Transform::Steady>& steady);
    void RememberPaths();  // where each body's collider ends this step
    void ReportChanges();  // enter for new pairs, exit for pairs gone
    void Report(Collider* a, Collider* b, bool enter);
    void PushOut(Collider* body, const Bounds& solid);
    // The body a collider moves with, cached until the hierarchy changes.
    Rigidbody* BodyOf(Collider* c) const;
    static Rigidbody* FindBody(const Collider* c);
    void IndexStatics();

    // A collider without a body, filed by its extent along the track (z).
    struct Filed {
        float z0, z1;
        std::size_t order;  // place among the world's colliders
        Collider* collider;
    };
    static constexpr float kLongCollider = 20;  // longer ones (walls) are always looked at
    static constexpr float kIndexSlack = 3;     // how far a filed collider may have drifted
    static constexpr int kReindexSteps = 25;
    std::vector<Filed> statics_;  // by z0
    std::vector<Filed> longStatics_;
    std::vector<Filed> moving_;  // the colliders with a body, in creation order
    std::uint64_t indexVersion_ = 0;
    int stepsSinceIndex_ = 0;

    // A collider in play this step; a body's carries the path it swept since the previous one,
    // any other its world box.
    struct Part {
        std::size_t order;
        Collider* collider;
        Rigidbody* body;
        Bounds path;
    };
    // Kept between steps only so that their room is reused.
    std::vector<Part> parts_, merged_;
    std::vector<const Filed*> near_;
    std::vector<Pair> now_;
    std::vector<Pair> keys_;

    World& world_;
    // Where each body's collider was at the end of the last step: a handful, so a list.
    std::vector<std::pair<const Collider*, Bounds>> lastBounds_;
    std::vector<Pair> touching_;                 // as found in the last step
    std::vector<Pair> previous_, previousKeys_;  // ReportChanges' own, kept for their room
};

}  // namespace engine
