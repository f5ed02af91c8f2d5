/*
 * Works out world boxes for box and sphere colliders and tests spheres against boxes. Both shapes
 * go through one cache, which measures again only when the transform's stamp, the centre or the
 * shape differs from last time.
 */
#include "platform/engine/physics/Collider.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Physics.h"

namespace engine {

template <class Measure>
Bounds Collider::Cached(const Vec3& shape, Measure measure) const {
    const Transform::WorldPlace place = transform().worldPlace();
    BoundsCache& c = bounds_;
    if (c.stamp != place.stamp || !SameBits(c.center, center) || !SameBits(c.shape, shape)) {
        c = {place.stamp, center, shape, measure(place)};
    }
    return c.bounds;
}

Bounds BoxCollider::WorldBounds() const {
    return Cached(size, [this](const Transform::WorldPlace& place) {
        const Mat4& m = place.matrix;
        // Starts inside out, so the first corner sets both ends.
        Bounds b{Vec3(1e30f), Vec3(-1e30f)};
        const Vec3 h = size * 0.5f;
        for (int i = 0; i < 8; ++i) {
            // The low three bits of i choose the sides: 5 is +x, -y, +z. All eight are needed
            // because rotation can make any of them the outermost.
            const Vec3 corner =
                center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
            const Vec3 w = Vec3(m * Vec4(corner, 1.0f));
            b.min = glm::min(b.min, w);
            b.max = glm::max(b.max, w);
        }
        return b;
    });
}

Bounds SphereCollider::WorldBounds() const {
    return Cached(Vec3(radius, 0, 0), [this](const Transform::WorldPlace& place) {
        const Vec3 c = Vec3(place.matrix * Vec4(center, 1.0f));
        const Vec3 s = glm::abs(place.scale);
        // Stays a sphere under uneven scale by taking the largest axis: radius 0.5 at scale (1,
        // -3, 2) gives 1.5.
        const float r = radius * std::max({s.x, s.y, s.z});
        return Bounds{c - Vec3(r), c + Vec3(r)};
    });
}

void Rigidbody::Teleport(const Vec3& worldPosition) {
    transform().SetPosition(worldPosition);
    World::Current().physics().ForgetPaths(this);
}

bool SphereCollider::OverlapsAt(const Bounds& self, const Bounds& box) const {
    const Vec3 c = self.center();
    // The world box is a cube around the sphere, so half its width is the scaled radius.
    const float r = (self.max.x - self.min.x) * 0.5f;
    const Vec3 nearest = glm::clamp(c, box.min, box.max);
    const Vec3 d = c - nearest;
    // Compares squares to spare a root; just touching counts as overlap.
    return glm::dot(d, d) <= r * r;
}

}  // namespace engine
