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

struct PackedMesh {
    std::vector<PackedVertex> vertices;
    std::vector<std::uint32_t> indices;
    BoundingSphere bounds;
};

// Interleaves a mesh for upload. Missing normals are computed from the triangles, missing
// colours are white and missing texture coordinates zero; a trailing partial triangle is
// dropped. Answers false with a reason for a mesh that cannot be drawn.
bool PackMesh(const engine::Mesh& mesh, PackedMesh& out, std::string& error);

}  // namespace backend
