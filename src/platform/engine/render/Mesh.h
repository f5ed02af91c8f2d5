#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

// Triangles with per-vertex normals, colours and texture coordinates, wound counter-clockwise
// seen from outside.
struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
    std::uint64_t version = 1;  // bumped when the data changes, so renderers re-upload
};

using MeshRef = std::shared_ptr<const Mesh>;

struct Material {
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 1};
    std::string texture;  // picture name; empty for none
    Vec2 textureOffset{0.0f};
    Vec2 textureScale{1.0f};
    bool unlit = false;
    bool transparent = false;
};

}  // namespace engine
