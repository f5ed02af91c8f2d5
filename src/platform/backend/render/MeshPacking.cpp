/*
 * Checks an engine mesh, interleaves its vertices and groups its triangles into runs with their
 * own bounds. PackMesh validates the indices first, because the later steps use them unchecked,
 * and computes the whole mesh's sphere before calling Cluster, which falls back on it. The output
 * can be reused from mesh to mesh; a refused mesh leaves its old contents in place.
 */
#include "platform/backend/render/MeshPacking.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace backend {

using engine::Vec3;

namespace {

// Clamps, then rounds to nearest: 0.5 gives 127.5 and so 128, while 1.5 gives 255.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Area-weighted normals on the side a triangle faces: where (b - a) x (c - a) points.
std::vector<Vec3> ComputeNormals(const engine::Mesh& mesh, std::size_t indexCount) {
    std::vector<Vec3> normals(mesh.positions.size(), Vec3(0.0f));
    for (std::size_t i = 0; i + 2 < indexCount; i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // Left unnormalized: its length is twice the triangle's area, which is what weights the
        // sum.
        const Vec3 n = glm::cross(mesh.positions[b] - mesh.positions[a],
                                  mesh.positions[c] - mesh.positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) {
        const float len = glm::length(n);
        // A vertex that no triangle uses, or whose triangles have no area or cancel out, would
        // divide by zero; it points up instead.
        n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    }
    return normals;
}

// The sphere around the box of the points, which is near the smallest for the long,
// straight pieces the art is made of.
// `forEach` calls its argument with every point.
template <typename ForEach>
BoundingSphere BoundsOf(const ForEach& forEach) {
    // Starts inside out, so the first point sets both corners. `forEach` runs twice, for the box
    // and then for the farthest point, and must give the same points each time.
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    forEach([&](const Vec3& p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    });
    BoundingSphere s{(lo + hi) * 0.5f, 0.0f};
    forEach([&](const Vec3& p) { s.radius = std::max(s.radius, glm::length(p - s.center)); });
    return s;
}

// Sorts the triangles into slabs across the longest side of the mesh's box, by their
// centres, and gives each slab its own sphere.
void Cluster(const std::vector<Vec3>& positions, PackedMesh& out) {
    const std::vector<std::uint32_t>& indices = out.indices;
    const std::size_t triangles = indices.size() / 3;
    auto whole = [&] {
        out.clusters.push_back({0, static_cast<std::uint32_t>(indices.size()), out.bounds});
    };
    Vec3 lo = positions.front(), hi = positions.front();
    for (const Vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const Vec3 size = hi - lo;
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    // Counted in floats first, so that a mesh of odd numbers cannot overflow the count.
    const float byLength = std::ceil(size[axis] / kClusterLength);
    // The integer division keeps the average slab at 32 triangles or more. A mesh 45 units long
    // with 100 triangles asks for 5 slabs by length but gets min(128, 3) = 3.
    const float most = static_cast<float>(std::min(kMaxClusters, triangles / kMinClusterTriangles));
    // Written as negations so that a length that is not a number also ends as one whole cluster.
    if (!(byLength > 1) || !(most > 1)) {
        whole();
        return;
    }
    const auto slabs = static_cast<std::size_t>(std::min(byLength, most));
    const float perUnit = static_cast<float>(slabs) / size[axis];
    const float last = static_cast<float>(slabs - 1);
    std::vector<std::uint32_t> slabOf(triangles);
    std::vector<std::uint32_t> start(slabs + 1, 0);
    for (std::size_t t = 0; t < triangles; ++t) {
        const float centre =
            (positions[indices[3 * t]][axis] + positions[indices[3 * t + 1]][axis] +
             positions[indices[3 * t + 2]][axis]) /
            3.0f;
        // With 3 slabs over 45 units, a centre 20 units in falls at 1.33, slab 1. A centre at the
        // very far end gives 3, which the clamp brings back to the last slab, 2.
        slabOf[t] = static_cast<std::uint32_t>(
            std::clamp(std::floor((centre - lo[axis]) * perUnit), 0.0f, last));
        // Counted one place ahead, so that the running sum below turns the counts into first
        // triangles: 40, 0 and 60 triangles become starts 0, 40, 40, 100.
        ++start[slabOf[t] + 1];
    }
    for (std::size_t s = 0; s < slabs; ++s) start[s + 1] += start[s];
    std::vector<std::uint32_t> sorted(indices.size());
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (std::size_t t = 0; t < triangles; ++t) {
        // `next` moves on as triangles are placed while `start` keeps the slab limits. Walking the
        // triangles in their old order is what preserves it within a slab.
        const std::uint32_t at = 3 * next[slabOf[t]]++;
        for (int k = 0; k < 3; ++k) sorted[at + k] = indices[3 * t + k];
    }
    for (std::size_t s = 0; s < slabs; ++s) {
        // An empty slab has no points to bound and gets no cluster. In the example slab 1 is
        // skipped, and slab 2 starts at index 120 with 180 indices.
        if (start[s] == start[s + 1]) continue;
        MeshCluster c{3 * start[s], 3 * (start[s + 1] - start[s]), {}};
        c.bounds = BoundsOf([&](auto&& visit) {
            for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
                visit(positions[sorted[i]]);
            }
        });
        out.clusters.push_back(c);
    }
    // Swapped last, because `indices` refers to out.indices and is read until the sorting is done.
    out.indices.swap(sorted);
}

}  // namespace

bool PackMesh(const engine::Mesh& mesh, PackedMesh& out, std::string& error) {
    const std::size_t vertexCount = mesh.positions.size();
    // Rounds down to whole triangles: 11 indices count as 9. Only those kept are checked below.
    const std::size_t indexCount = mesh.indices.size() / 3 * 3;
    if (vertexCount == 0 || indexCount == 0) {
        error = "mesh \"" + mesh.name + "\" has no triangles";
        return false;
    }
    for (std::size_t i = 0; i < indexCount; ++i) {
        if (mesh.indices[i] >= vertexCount) {
            error = "mesh \"" + mesh.name + "\" has index " + std::to_string(mesh.indices[i]) +
                    " but only " + std::to_string(vertexCount) + " vertices";
            return false;
        }
    }
    // An array shorter than the positions counts as missing altogether, so no vertex reads past
    // its end.
    const bool hasNormals = mesh.normals.size() >= vertexCount;
    const std::vector<Vec3> computed =
        hasNormals ? std::vector<Vec3>{} : ComputeNormals(mesh, indexCount);
    const std::vector<Vec3>& normals = hasNormals ? mesh.normals : computed;
    const bool hasColors = mesh.colors.size() >= vertexCount;
    const bool hasUvs = mesh.uvs.size() >= vertexCount;

    out.vertices.resize(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        PackedVertex& v = out.vertices[i];
        const Vec3& p = mesh.positions[i];
        const Vec3& n = normals[i];
        v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
        v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
        const engine::Color c = hasColors ? mesh.colors[i] : engine::Color{};
        v.color[0] = Byte(c.r), v.color[1] = Byte(c.g), v.color[2] = Byte(c.b),
        v.color[3] = Byte(c.a);
        v.uv[0] = hasUvs ? mesh.uvs[i].x : 0.0f;
        v.uv[1] = hasUvs ? mesh.uvs[i].y : 0.0f;
    }
    out.indices.assign(mesh.indices.begin(),
                       mesh.indices.begin() + static_cast<std::ptrdiff_t>(indexCount));
    out.bounds = BoundsOf([&](auto&& visit) {
        for (const Vec3& p : mesh.positions) visit(p);
    });
    // Cluster only appends, so runs left from the previous mesh have to go first.
    out.clusters.clear();
    Cluster(mesh.positions, out);
    return true;
}

}  // namespace backend
