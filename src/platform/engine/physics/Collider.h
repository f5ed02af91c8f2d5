#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Rigidbody;

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    bool Overlaps(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    Bounds Union(const Bounds& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
    Vec3 center() const { return (min + max) * 0.5f; }
};

// A volume that takes part in contacts. A trigger reports overlaps and never blocks.
class Collider : public Component {
  public:
    Collider() : Component(Passive{}) {}
    bool isTrigger = false;
    // A solid body that runs into it is pushed back out sideways, as a wall holds a vehicle on
    // its track. Other solid colliders only report the collision.
    bool holdsBodies = false;
    Vec3 center{0.0f};

    // World-space box around the collider at the object's current place.
    virtual Bounds WorldBounds() const = 0;
    // Whether the collider at its current place overlaps a world box.
    bool Overlaps(const Bounds& box) const { return OverlapsAt(WorldBounds(), box); }
    // The same for the collider whose world box is `self` (its WorldBounds where it is now),
    // for a step that has it already.
    virtual bool OverlapsAt(const Bounds& self, const Bounds& box) const = 0;

  protected:
    // The world box as `measure` works it out from the world place for a shape (size, or radius),
    // kept while the transform's stamp, the centre and the shape stay the same: still colliders are
    // looked at every step but hardly ever move.
    template <class Measure>
    Bounds Cached(const Vec3& shape, Measure measure) const;

  private:
    friend class Physics;
    // The body it moves with, as last found for this version of the hierarchy.
    Rigidbody* body_ = nullptr;
    std::uint64_t bodyVersion_ = 0;
    struct BoundsCache {
        std::uint64_t stamp = 0;  // no transform has this one
        Vec3 center{0.0f};
        Vec3 shape{0.0f};
        Bounds bounds;
    };
    mutable BoundsCache bounds_;
};

class BoxCollider : public Collider {
  public:
    Vec3 size{1.0f};
    Bounds WorldBounds() const override;
    bool OverlapsAt(const Bounds& self, const Bounds& box) const override {
        return self.Overlaps(box);
    }
};

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;
    Bounds WorldBounds() const override;
    bool OverlapsAt(const Bounds& self, const Bounds& box) const override;
};

// Marks an object that moves; contacts are only looked for between a body and other colliders.
// A kinematic body is moved by the game alone; a solid one is also pushed out of the
// colliders that hold bodies. Moving the transform is swept by the next physics step;
// Teleport is not (a respawn must not collect every coin back to the save point).
class Rigidbody : public Component {
  public:
    Rigidbody() : Component(Body{}) {}
    bool isKinematic = true;
    void Teleport(const Vec3& worldPosition);
};

struct Collision {
    Collider* collider;  // the other side
    GameObject* gameObject;
};

}  // namespace engine
