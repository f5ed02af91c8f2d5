#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/backend/render/Culling.h"
#include "platform/backend/render/MeshPacking.h"
#include "platform/engine/render/Mesh.h"

namespace backend {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    BoundingSphere bounds;
    std::vector<MeshCluster> clusters;
};

// Meshes on the GPU, by the mesh they came from. A mesh is uploaded when first drawn and again
// when its version changes; an address reused by a new mesh is told apart from the old one.
class MeshCache {
  public:
    // Every mesh's vertex array also reads per-object data from `instanceBuffer`.
    explicit MeshCache(GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {}
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // nullptr for a mesh that cannot be drawn; the reason is printed once per version.
    const GpuMesh* Get(const engine::MeshRef& mesh);
    // Frees the meshes that nothing holds any more.
    void Sweep();

  private:
    struct Entry {
        std::weak_ptr<const engine::Mesh> owner;
        std::uint64_t version = 0;
        bool drawable = false;
        GpuMesh gpu;
    };
    void Upload(const engine::Mesh& mesh, Entry& entry);
    static void Free(GpuMesh& gpu);

    GLuint instanceBuffer_;
    std::unordered_map<const engine::Mesh*, Entry> entries_;
    PackedMesh scratch_;
};

}  // namespace backend
