#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/render/Mesh.h"

namespace art {

// Collects flat-shaded faces into a mesh. Each face gets its own vertices, so its normal is its
// facet's. Faces are wound from a hint of which way they look, so a builder never hand-orders
// corners; solids are made of convex or star-shaped pieces that overlap rather than touch.
class MeshBuilder {
  public:
    // With `bakeLight`, colours get a soft light from above so facets read even under flat
    // ambient light; glow and translucent meshes go without.
    explicit MeshBuilder(std::string name, bool bakeLight = true);

    // A flat polygon whose normal leans toward `facing`.
    void Face(std::span<const engine::Vec3> points, const engine::Color& color,
              const engine::Vec3& facing);
    // The same with a colour for each point, blended across the face.
    void Face(std::span<const engine::Vec3> points, std::span<const engine::Color> colors,
              const engine::Vec3& facing);
    // A closed solid through rings of equal size, each a star-shaped section around its
    // centroid, capped at both ends.
    void Loft(const std::vector<std::vector<engine::Vec3>>& rings, const engine::Color& color);
    // A six-faced solid from its bottom and top quads, given in the same turning order.
    void Hexahedron(const std::array<engine::Vec3, 4>& bottom,
                    const std::array<engine::Vec3, 4>& top, const engine::Color& color);
    void Box(const engine::Vec3& center, const engine::Vec3& size, const engine::Color& color);
    // A square beam `thickness` across from `a` to `b`.
    void Beam(const engine::Vec3& a, const engine::Vec3& b, float thickness,
              const engine::Color& color);
    // A closed round solid with `sides` facets from a circle of radius `ra` around `a` to one
    // of radius `rb` around `b`; `phase` turns the facets about the axis.
    void Frustum(const engine::Vec3& a, const engine::Vec3& b, float ra, float rb, int sides,
                 const engine::Color& color, float phase = 0.0f);
    void Cylinder(const engine::Vec3& a, const engine::Vec3& b, float radius, int sides,
                  const engine::Color& color, float phase = 0.0f) {
        Frustum(a, b, radius, radius, sides, color, phase);
    }

    // Room for `quads` more four-cornered faces, for a builder that knows how many it makes:
    // a long mesh then grows in one step, not by a copy at each doubling.
    void Reserve(std::size_t quads);

    std::size_t triangleCount() const { return mesh_.indices.size() / 3; }
    engine::MeshRef Build();

  private:
    void Emit(std::span<const engine::Vec3> points, const engine::Vec3& normal,
              std::span<const engine::Color> colors);

    engine::Mesh mesh_;
    bool bakeLight_;
};

// `sides` points of a circle of radius `r` around `center` in the plane across `axis`.
std::vector<engine::Vec3> Circle(const engine::Vec3& center, const engine::Vec3& axis, float r,
                                 int sides, float phase = 0.0f);

}  // namespace art
