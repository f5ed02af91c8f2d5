#include "platform/backend/render/MeshPacking.h"

#include <gtest/gtest.h>

namespace backend {
namespace {

using engine::Vec3;

// One triangle in the z = 0 plane; (b - a) x (c - a) points to +z.
engine::Mesh Triangle() {
    engine::Mesh m;
    m.name = "tri";
    m.positions = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    m.indices = {0, 1, 2};
    return m;
}

TEST(PackMesh, FillsWhatTheMeshLeavesOut) {
    PackedMesh out;
    std::string error;
    ASSERT_TRUE(PackMesh(Triangle(), out, error)) << error;
    ASSERT_EQ(out.vertices.size(), 3u);
    for (const PackedVertex& v : out.vertices) {
        // Computed normals face the side the triangle faces, as the renderer culls.
        EXPECT_FLOAT_EQ(v.normal[2], 1.0f);
        EXPECT_EQ(v.color[0], 255);
        EXPECT_EQ(v.color[3], 255);
        EXPECT_EQ(v.uv[0], 0.0f);
    }
    EXPECT_EQ(out.indices, (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST(PackMesh, KeepsGivenAttributes) {
    engine::Mesh m = Triangle();
    m.normals = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    m.colors = {{1, 0, 0, 1}, {0, 1, 0, 0.5f}, {0, 0, 2, 1}};
    m.uvs = {{0, 0}, {1, 0}, {0.5f, 1}};
    PackedMesh out;
    std::string error;
    ASSERT_TRUE(PackMesh(m, out, error));
    EXPECT_EQ(out.vertices[1].normal[0], 1.0f);
    EXPECT_EQ(out.vertices[1].color[1], 255);
    EXPECT_EQ(out.vertices[1].color[3], 128);
    EXPECT_EQ(out.vertices[2].color[2], 255);  // clamped
    EXPECT_EQ(out.vertices[2].uv[1], 1.0f);
}

TEST(PackMesh, BoundsEncloseEveryVertex) {
    engine::Mesh m = Triangle();
    m.positions.push_back({10, -4, 3});
    m.indices.insert(m.indices.end(), {0, 3, 1});
    PackedMesh out;
    std::string error;
    ASSERT_TRUE(PackMesh(m, out, error));
    for (const Vec3& p : m.positions) {
        EXPECT_LE(glm::length(p - out.bounds.center), out.bounds.radius + 1e-4f);
    }
}

TEST(PackMesh, RefusesWhatCannotBeDrawn) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> indices;
        const char* reason;
    };
    for (const Case& c : {Case{"index past the end", {0, 1, 3}, "index 3"},
                          Case{"no triangles", {}, "no triangles"},
                          Case{"only part of one", {0, 1}, "no triangles"}}) {
        engine::Mesh m = Triangle();
        m.indices = c.indices;
        PackedMesh out;
        std::string error;
        EXPECT_FALSE(PackMesh(m, out, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find("tri"), std::string::npos) << "names the mesh: " << error;
    }
}

TEST(PackMesh, DropsATrailingPartialTriangle) {
    engine::Mesh m = Triangle();
    m.indices = {0, 1, 2, 2, 1};
    PackedMesh out;
    std::string error;
    ASSERT_TRUE(PackMesh(m, out, error));
    EXPECT_EQ(out.indices.size(), 3u);
}

}  // namespace
}  // namespace backend
