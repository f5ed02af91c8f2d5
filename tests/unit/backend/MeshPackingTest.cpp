/*
 * Checks PackMesh, which turns an engine::Mesh into vertices, indices, bounds and clusters. Every
 * test but the cluster one starts from Triangle(), changes at most a field or two, packs, and
 * looks at the result or the error text. The cluster test packs strips of quads and compares the
 * triangles before and after as multisets, so triangles may change places but the corners within
 * each may not.
 */
#include "platform/backend/render/MeshPacking.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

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
    // Fatal on purpose: over an empty vertex list the loop below would pass without checking
    // anything.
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
    // Half alpha is 0.5 * 255 = 127.5, which has to round up to 128; cutting off the fraction
    // would give 127.
    EXPECT_EQ(out.vertices[1].color[3], 128);
    EXPECT_EQ(out.vertices[2].color[2], 255);  // clamped
    EXPECT_EQ(out.vertices[2].uv[1], 1.0f);
}

TEST(PackMesh, BoundsEncloseEveryVertex) {
    engine::Mesh m = Triangle();
    // Far from the other three points, so bounds fitted to the first triangle alone would leave it
    // outside. The next line puts it in a triangle, so it is a vertex that is really drawn.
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
    // The mesh has vertices 0 to 2, so 3 is the first index out of range. Two indices make no
    // whole triangle, which is refused for the same reason as an empty list.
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

// A strip of quads along +z, one a metre, in the order a builder adds them, but every other one
// from the far end so that packing has something to sort.
engine::Mesh Strip(int quads) {
    engine::Mesh m;
    m.name = "strip";
    for (int i = 0; i < quads; ++i) {
        // Even steps take z = i and odd steps count down from the far end: 8 quads give 0, 7, 2,
        // 5, 4, 3, 6, 1, so each place is filled once. This needs an even count; with 5, places 2
        // and 4 would be filled twice.
        const float z = static_cast<float>(i % 2 == 0 ? i : quads - i);
        const auto at = static_cast<std::uint32_t>(m.positions.size());
        m.positions.insert(m.positions.end(),
                           {{-1, 0, z}, {-1, 0, z + 1}, {1, 0, z + 1}, {1, 0, z}});
        m.indices.insert(m.indices.end(), {at, at + 1, at + 2, at, at + 2, at + 3});
    }
    return m;
}

// A multiset, so a triangle that is lost or doubled shows up even when others equal it. The bound
// is written i + 2 < size because size - 2 would wrap around on an empty list.
std::multiset<std::array<std::uint32_t, 3>> TrianglesOf(const std::vector<std::uint32_t>& indices) {
    std::multiset<std::array<std::uint32_t, 3>> set;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        set.insert({indices[i], indices[i + 1], indices[i + 2]});
    }
    return set;
}

TEST(PackMesh, CutsALongMeshIntoClustersThatCoverItOnce) {
    for (int quads : {8, 100, 3000}) {
        SCOPED_TRACE(quads);
        const engine::Mesh m = Strip(quads);
        PackedMesh out;
        std::string error;
        ASSERT_TRUE(PackMesh(m, out, error));
        // Raw index values are compared, so this also requires packing to keep the mesh's vertex
        // numbering; the lookup in m.positions further down relies on the same.
        EXPECT_EQ(TrianglesOf(out.indices), TrianglesOf(m.indices));
        ASSERT_FALSE(out.clusters.empty());
        if (quads == 8) {
            EXPECT_EQ(out.clusters.size(), 1u) << "too small to cut";
        } else {
            EXPECT_GT(out.clusters.size(), 1u);
            EXPECT_LE(out.clusters.size(), kMaxClusters);
        }
        // Where the next cluster has to begin. Starting at 0, matching every firstIndex and ending
        // at the index count together prove that the clusters have no gap and no overlap.
        std::uint32_t next = 0;
        for (const MeshCluster& c : out.clusters) {
            EXPECT_EQ(c.firstIndex, next);
            if (out.clusters.size() > 1) {
                // Left in the order Strip adds them, neighbouring quads come from opposite ends
                // (0, 99, 2, 97 for 100 quads), and a cluster would span nearly the whole strip. A
                // lone cluster is exempt, as it covers the whole mesh.
                EXPECT_LT(c.bounds.radius, out.bounds.radius / 2) << "near triangles together";
            }
            next += c.indexCount;
            for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
                const Vec3& p = m.positions[out.indices[i]];
                EXPECT_LE(glm::length(p - c.bounds.center), c.bounds.radius + 1e-4f);
            }
        }
        EXPECT_EQ(next, out.indices.size());
    }
}

TEST(PackMesh, DropsATrailingPartialTriangle) {
    engine::Mesh m = Triangle();
    // One whole triangle and two indices over. The rest is dropped and packing still succeeds,
    // since something remains to draw.
    m.indices = {0, 1, 2, 2, 1};
    PackedMesh out;
    std::string error;
    ASSERT_TRUE(PackMesh(m, out, error));
    EXPECT_EQ(out.indices.size(), 3u);
}

}  // namespace
}  // namespace backend
