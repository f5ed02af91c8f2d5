#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/render/Culling.h"
#include "platform/engine/render/Mesh.h"

namespace backend {

// One vertex as the GPU reads it: 36 bytes, colour as bytes.
struct PackedVertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
    float uv[2];
};
static_assert(sizeof(PackedVertex) == 36);

// A run of a mesh's indices whose triangles lie close together, culled on its own.
struct MeshCluster {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    BoundingSphere bounds;
};

struct PackedMesh {
    std::vector<PackedVertex> vertices;
    std::vector<std::uint32_t> indices;
    BoundingSphere bounds;
    // In index order, covering every index. One for a small mesh; a long one (a wall down
    // the whole track) is cut across its longest side into slabs, so that what lies behind
    // the camera or beyond the fog is not drawn.
    std::vector<MeshCluster> clusters;
};

inline constexpr float kClusterLength = 10.0f;
inline constexpr std::size_t kMaxClusters = 128;
inline constexpr std::size_t kMinClusterTriangles = 32;

// Interleaves a mesh for upload. Missing normals are computed from the triangles, missing
// colours are white and missing texture coordinates zero; a trailing partial triangle is
// dropped. Triangles keep their order within a cluster. Answers false with a reason for a
// mesh that cannot be drawn.
bool PackMesh(const engine::Mesh& mesh, PackedMesh& out, std::string& error);

}  // namespace backend
