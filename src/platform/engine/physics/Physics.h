#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/DueWheel.h"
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
    // Files every collider again and plans when each is looked at next.
    void IndexStatics();
    // Files again the colliders whose turn it is this step, or all of them when a body has
    // jumped or the hierarchy has changed.
    void KeepIndex(std::size_t bodies);
    // Files one collider where it is now and plans its next look.
    void Refile(std::uint32_t id, std::size_t bodies);
    void Plan(std::uint32_t id, std::size_t bodies);

    // A collider without a body, filed by its extent along the track (z).
    struct Filed {
        float z0, z1;
        std::size_t order;  // place among the world's colliders
        Collider* collider;
    };
    static constexpr float kLongCollider = 20;  // longer ones (walls) are always looked at
    // How far a filed collider may drift in kReindexSteps steps; one near a body is filed
    // again that often.
    static constexpr float kIndexSlack = 3;
    static constexpr int kReindexSteps = 25;
    // How far a body may go along the track in one step (the fastest vehicle goes 1.5 at most):
    // one that goes farther has jumped, and everything is filed again. A collider that no
    // body can reach before then is filed again only just before one could: far ones are
    // hardly ever looked at. A body that has gone no farther than kSlowBodyStep for
    // kSlowSteps steps (a train, a vehicle waiting for the start) is held to that from then
    // on, and one that breaks it has jumped.
    static constexpr float kBodyStep = 2, kSlowBodyStep = 0.5f;
    static constexpr int kSlowSteps = 50;
    static constexpr std::uint32_t kPlanSteps = 4096;  // the farthest a next look is planned
    std::vector<Filed> filed_;                         // the short ones, as last filed
    std::vector<std::uint32_t> byZ_;                   // their places in filed_, by z0
    std::vector<std::uint32_t> rank_;                  // each one's place in byZ_
    DueWheel<kPlanSteps> due_;  // each filed one, by the step it is filed again at
    std::vector<Filed> longStatics_;
    std::vector<Filed> moving_;  // the colliders with a body, in creation order
    // Each body's path along the track in the last step, checked against its path in this
    // one: nothing is planned for a body that jumps.
    struct Track {
        float z0 = 0, z1 = 0;
        float reach = kBodyStep;  // how far it may go in a step
        int slowSteps = 0;        // steps in a row it has gone no farther than kSlowBodyStep
        bool inPlay = false;
    };
    std::vector<Track> tracks_;
    std::vector<float> reach_;  // the reach of each body in play this step, as in bodies_
    std::uint64_t indexVersion_ = 0;
    std::uint64_t step_ = 0;
    bool indexed_ = false;

    // A collider in play this step; a body's carries the path it swept since the previous one,
    // any other its world box.
    struct Part {
        std::size_t order;
        Collider* collider;
        Rigidbody* body;
        Bounds path;
        Bounds here;  // a body's box now, at the end of its path
    };
    // Kept between steps only so that their room is reused.
    std::vector<Part> parts_, bodies_;
    std::vector<const Filed*> near_;
    std::vector<Pair> now_;
    std::vector<Pair> keys_;
    bool pushed_ = false;  // a body was pushed out in this step

    World& world_;
    // Where each body's collider was at the end of the last step: a handful, so a list.
    std::vector<std::pair<const Collider*, Bounds>> lastBounds_;
    std::vector<Pair> touching_;                 // as found in the last step
    std::vector<Pair> previous_, previousKeys_;  // ReportChanges' own, kept for their room
};

}  // namespace engine
