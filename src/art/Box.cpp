/*
 * Makes single-colour box meshes about the origin, shared by size and colour.
 */
#include "art/Art.h"
#include "art/MeshBuilder.h"
#include "art/SharedMeshes.h"
#include "art/Sizes.h"

namespace art {

engine::MeshRef Box(const engine::Vec3& size, const engine::Color& color) {
    // Runs before the key is made, so key and mesh use the same size.
    const engine::Vec3 s = SafeSize(size, engine::Vec3(1.0f), 0.001f, 1e4f);
    return CachedMesh(MeshKey("box", {s.x, s.y, s.z}, {color}), [&] {
        MeshBuilder b("box");
        b.Box(engine::Vec3(0.0f), s, color);
        return b.Build();
    });
}

}  // namespace art
