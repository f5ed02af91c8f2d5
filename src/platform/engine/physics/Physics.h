#pragma once

#include <map>
#include <utility>
#include <vector>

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
    void Report(Collider* a, Collider* b, bool enter);
    void PushOut(Collider* body, const Bounds& solid);

    World& world_;
    std::map<const Collider*, Bounds> lastBounds_;
    std::vector<Pair> touching_;  // as found in the last step
};

}  // namespace engine
