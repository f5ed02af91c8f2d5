#pragma once

#include "platform/engine/Math.h"

namespace backend {

struct BoundingSphere {
    engine::Vec3 center{0.0f};
    float radius = 0;
};

// The largest scale a matrix gives any of its axes.
float MaxAxisScale(const engine::Mat4& model);

// A mesh's sphere moved, turned and scaled by its object's matrix (the largest axis scale
// keeps it enclosing).
BoundingSphere Transformed(const BoundingSphere& local, const engine::Mat4& model, float scale);
inline BoundingSphere Transformed(const BoundingSphere& local, const engine::Mat4& model) {
    return Transformed(local, model, MaxAxisScale(model));
}

// A sphere enclosing both.
BoundingSphere Enclosing(const BoundingSphere& a, const BoundingSphere& b);

// The six planes of a view-projection matrix, facing inward.
class Frustum {
  public:
    static Frustum FromViewProjection(const engine::Mat4& viewProjection);
    bool Intersects(const BoundingSphere& s) const;

  private:
    engine::Vec4 planes_[6];
};

}  // namespace backend
