/*
 * Turns polygons and simple solids into the vertex and index lists of one mesh. Box and Beam go
 * through Hexahedron, and Frustum through Circle, to Loft, which splits a solid into faces; Face
 * settles the winding and splits bent polygons, and Emit alone appends to the mesh. Degenerate
 * input is dropped silently at each stage, so a builder may end up with fewer triangles than asked
 * for. Build hands the mesh over and ends the builder's use.
 */
#include "art/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/Colors.h"

namespace art {

namespace {

using engine::Vec3;

// Where the baked light comes from: above, a little to the left and toward the chase camera.
const Vec3 kBakedLight = glm::normalize(Vec3(-0.35f, 1.0f, -0.45f));

Vec3 Centroid(std::span<const Vec3> points) {
    Vec3 sum(0.0f);
    for (const Vec3& p : points) sum += p;
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}

// Newell's normal: robust for any simple polygon, its length twice the area.
Vec3 AreaNormal(std::span<const Vec3> points) {
    Vec3 n(0.0f);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec3& a = points[i];
        const Vec3& b = points[(i + 1) % points.size()];
        // The normal points to the side from which the corners run anticlockwise: the unit square
        // (0,0), (1,0), (1,1), (0,1) in the xy plane gives (0, 0, 2).
        n += Vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    return n;
}

Vec3 AnyPerpendicular(const Vec3& v) {
    // Crossing a near-vertical vector with the y axis would give almost zero and spoil the
    // normalize, so x takes over from 0.9 up. `v` must be of unit length for that limit to hold.
    const Vec3 pick = std::abs(v.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    return glm::normalize(glm::cross(v, pick));
}

// Compared with the squared length of AreaNormal, which is twice the area, so it drops faces below
// about 5e-6 in area.
constexpr float kMinArea = 1e-10f;

// Room for a face's corners: on the stack for the few most faces have, on the heap for a big
// cap. A mesh is made of thousands of faces, and two allocations each were most of its cost.
template <class T>
class Corners {
  public:
    explicit Corners(std::size_t n) : size_(n) {
        if (n > local_.size()) heap_.resize(n);
    }
    // The store is picked from the size at each call: 16 corners still fit on the stack, 17 go to
    // the heap.
    T* begin() { return size_ > local_.size() ? heap_.data() : local_.data(); }
    T* end() { return begin() + size_; }
    T& operator[](std::size_t i) { return begin()[i]; }
    std::span<T> all() { return {begin(), size_}; }

  private:
    std::size_t size_;
    std::array<T, 16> local_;
    std::vector<T> heap_;
};

}  // namespace

MeshBuilder::MeshBuilder(std::string name, bool bakeLight) : bakeLight_(bakeLight) {
    mesh_.name = std::move(name);
}

void MeshBuilder::Face(std::span<const Vec3> points, const engine::Color& color,
                       const Vec3& facing) {
    Corners<engine::Color> colors(points.size());
    std::fill(colors.begin(), colors.end(), color);
    Face(points, colors.all(), facing);
}

void MeshBuilder::Face(std::span<const Vec3> points, std::span<const engine::Color> colors,
                       const Vec3& facing) {
    if (points.size() < 3 || colors.size() != points.size()) return;
    Corners<Vec3> placed(points.size());
    Corners<engine::Color> tints(colors.size());
    std::copy(points.begin(), points.end(), placed.begin());
    std::copy(colors.begin(), colors.end(), tints.begin());
    Vec3 n = AreaNormal(placed.all());
    if (glm::dot(n, n) < kMinArea) return;
    // Points and colours are reversed together so that each corner keeps its own colour. A normal
    // square to `facing` leaves the given order.
    if (glm::dot(n, facing) < 0) {
        std::reverse(placed.begin(), placed.end());
        std::reverse(tints.begin(), tints.end());
        n = -n;
    }
    n = glm::normalize(n);
    const Vec3 origin = placed[0];
    float bend = 0;
    // The farthest any corner lies from the plane through the first one; at 1e-4 or more the
    // polygon counts as bent.
    for (const Vec3& p : placed) bend = std::max(bend, std::abs(glm::dot(p - origin, n)));
    if (bend < 1e-4f) {
        Emit(placed.all(), n, tints.all());
        return;
    }
    // Not flat: each triangle of the fan is a facet of its own.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const Vec3 tri[3] = {placed[0], placed[i], placed[i + 1]};
        const engine::Color triTints[3] = {tints[0], tints[i], tints[i + 1]};
        const Vec3 tn = AreaNormal(tri);
        // Facets keep the winding settled for the whole polygon and are not tested against
        // `facing` again.
        if (glm::dot(tn, tn) >= kMinArea) Emit(tri, glm::normalize(tn), triTints);
    }
}

void MeshBuilder::Emit(std::span<const Vec3> points, const Vec3& normal,
                       std::span<const engine::Color> colors) {
    // A normal toward the light keeps the full colour, one square to it gets 0.86 and one facing
    // away 0.72, so no facet goes black.
    const float light =
        bakeLight_ ? 0.72f + 0.28f * (0.5f + 0.5f * glm::dot(normal, kBakedLight)) : 1.0f;
    const Vec3 u = AnyPerpendicular(normal);
    const Vec3 v = glm::cross(normal, u);
    const auto first = static_cast<std::uint32_t>(mesh_.positions.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        mesh_.positions.push_back(points[i]);
        mesh_.normals.push_back(normal);
        mesh_.colors.push_back(Shade(colors[i], light));
        // Texture coordinates are the position measured along two unit axes in the face's plane,
        // so one unit of texture is one unit of length whatever the face's size.
        mesh_.uvs.push_back({glm::dot(points[i], u), glm::dot(points[i], v)});
    }
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
        const Vec3 tri[3] = {points[0], points[i], points[i + 1]};
        const Vec3 area = AreaNormal(tri);
        // Repeated corners or three in a line give an empty triangle in the fan. Only its indices
        // are left out; the vertices stay, so the numbering from `first` holds.
        if (glm::dot(area, area) < kMinArea) continue;
        mesh_.indices.insert(mesh_.indices.end(), {first, first + i, first + i + 1});
    }
}

void MeshBuilder::Loft(const std::vector<std::vector<Vec3>>& rings, const engine::Color& color) {
    if (rings.size() < 2) return;
    const std::size_t n = rings.front().size();
    for (const auto& ring : rings) {
        if (ring.size() != n || n < 3) return;
    }
    std::vector<Vec3> centers;
    for (const auto& ring : rings) centers.push_back(Centroid(ring));
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        const Vec3 mid = 0.5f * (centers[r] + centers[r + 1]);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            const Vec3 quad[4] = {rings[r][i], rings[r][j], rings[r + 1][j], rings[r + 1][i]};
            // The way out is from the midpoint between the two ring centres to the quad's own
            // centre, which is why each ring must be star-shaped around its centroid.
            Face(quad, color, Centroid(quad) - mid);
        }
    }
    // Each cap looks away from the neighbouring ring, so rings may be listed from either end.
    Face(rings.front(), color, centers.front() - centers[1]);
    Face(rings.back(), color, centers.back() - centers[centers.size() - 2]);
}

void MeshBuilder::Hexahedron(const std::array<Vec3, 4>& bottom, const std::array<Vec3, 4>& top,
                             const engine::Color& color) {
    Loft({{bottom.begin(), bottom.end()}, {top.begin(), top.end()}}, color);
}

void MeshBuilder::Box(const Vec3& c, const Vec3& size, const engine::Color& color) {
    const Vec3 h = 0.5f * size;
    auto ring = [&](float y) {
        return std::array<Vec3, 4>{Vec3(c.x - h.x, y, c.z - h.z), Vec3(c.x + h.x, y, c.z - h.z),
                                   Vec3(c.x + h.x, y, c.z + h.z), Vec3(c.x - h.x, y, c.z + h.z)};
    };
    Hexahedron(ring(c.y - h.y), ring(c.y + h.y), color);
}

void MeshBuilder::Beam(const Vec3& a, const Vec3& b, float thickness, const engine::Color& color) {
    const Vec3 along = b - a;
    if (glm::dot(along, along) < 1e-10f) return;
    const Vec3 dir = glm::normalize(along);
    const Vec3 u = AnyPerpendicular(dir) * (0.5f * thickness);
    // `dir` is a unit vector square to `u`, so `v` has the same half-thickness length and the
    // section is square.
    const Vec3 v = glm::cross(dir, u);
    auto ring = [&](const Vec3& c) {
        return std::array<Vec3, 4>{c - u - v, c + u - v, c + u + v, c - u + v};
    };
    Hexahedron(ring(a), ring(b), color);
}

void MeshBuilder::Frustum(const Vec3& a, const Vec3& b, float ra, float rb, int sides,
                          const engine::Color& color, float phase) {
    const Vec3 along = b - a;
    if (glm::dot(along, along) < 1e-10f) return;
    const Vec3 axis = glm::normalize(along);
    // Both circles share axis, sides and phase, so corner `i` of one pairs with corner `i` of the
    // other. With a radius of 0 at one end that cap is dropped and the sides become triangles,
    // which makes a cone.
    Loft({Circle(a, axis, ra, sides, phase), Circle(b, axis, rb, sides, phase)}, color);
}

void MeshBuilder::Reserve(std::size_t quads) {
    // Each quad takes four vertices and six indices; a box is six quads, so 24 and 36.
    const std::size_t vertices = mesh_.positions.size() + 4 * quads;
    mesh_.positions.reserve(vertices);
    mesh_.normals.reserve(vertices);
    mesh_.colors.reserve(vertices);
    mesh_.uvs.reserve(vertices);
    mesh_.indices.reserve(mesh_.indices.size() + 6 * quads);
}

engine::MeshRef MeshBuilder::Build() {
    // The mesh is moved out, so triangleCount must be asked before this call.
    return std::make_shared<const engine::Mesh>(std::move(mesh_));
}

std::vector<Vec3> Circle(const Vec3& center, const Vec3& axis, float r, int sides, float phase) {
    const Vec3 u = AnyPerpendicular(axis);
    const Vec3 v = glm::cross(axis, u);
    std::vector<Vec3> points;
    for (int i = 0; i < sides; ++i) {
        // The last point stops one step short of the first, as Loft and Face close the ring
        // themselves. `axis` must be of unit length, or the circle is stretched.
        const float t = phase + 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                                    static_cast<float>(sides);
        points.push_back(center + r * (std::cos(t) * u + std::sin(t) * v));
    }
    return points;
}

}  // namespace art
