/*
 * Bounding spheres and the view frustum test that tells whether one may be visible.
 */
#include "platform/backend/render/Culling.h"

#include <algorithm>
#include <cmath>

namespace backend {

using engine::Vec3;
using engine::Vec4;

// The first three columns are where the matrix sends the unit axes, so their lengths are the
// scales.
float MaxAxisScale(const engine::Mat4& model) {
    return std::max(
        {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
}

BoundingSphere Transformed(const BoundingSphere& local, const engine::Mat4& model, float scale) {
    return {Vec3(model * Vec4(local.center, 1.0f)), local.radius * scale};
}

BoundingSphere Enclosing(const BoundingSphere& a, const BoundingSphere& b) {
    const float d = glm::length(b.center - a.center);
    if (d + b.radius <= a.radius) return a;
    if (d + a.radius <= b.radius) return b;
    // The new sphere spans both far ends. Two spheres of radius 1 whose centres are 4 apart give
    // radius 3, with the centre moved (3 - 1) / 4, or half way. Equal centres have returned above,
    // so d is not zero here.
    const float radius = 0.5f * (d + a.radius + b.radius);
    return {a.center + (b.center - a.center) * ((radius - a.radius) / d), radius};
}

Frustum Frustum::FromViewProjection(const engine::Mat4& m) {
    // Rows of the matrix; glm stores columns.
    const Vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    Frustum f;
    // A point is inside when -w <= x, y, z <= w in clip space; each sum or difference of rows is
    // one of those six tests.
    f.planes_[0] = r3 + r0;
    f.planes_[1] = r3 - r0;
    f.planes_[2] = r3 + r1;
    f.planes_[3] = r3 - r1;
    f.planes_[4] = r3 + r2;
    f.planes_[5] = r3 - r2;
    // Unit normals make the plane test a true distance, which can be compared with a radius.
    for (Vec4& p : f.planes_) p /= glm::length(Vec3(p));
    return f;
}

// Rejects a sphere lying wholly behind one plane. One just outside a corner can still pass, which
// costs a draw but hides nothing.
bool Frustum::Intersects(const BoundingSphere& s) const {
    for (const Vec4& p : planes_) {
        if (glm::dot(Vec3(p), s.center) + p.w < -s.radius) return false;
    }
    return true;
}

}  // namespace backend
