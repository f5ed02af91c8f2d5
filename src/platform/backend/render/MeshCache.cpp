/*
 * Turns engine meshes into vertex arrays and buffers on demand. Get finds the entry by the mesh's
 * address and, when its owner or version differs, has Upload pack the mesh into the shared scratch
 * and send it to the GPU. Sweep frees entries whose mesh has expired and the destructor frees the
 * rest, so both need the GL context current.
 */
#include "platform/backend/render/MeshCache.h"

#include <cstdio>

#include "platform/backend/render/InstanceData.h"

namespace backend {

namespace {

// Compares ownership, not addresses: an expired owner still differs from a new mesh at the same
// address, and the empty owner of a fresh entry differs from a live mesh, which triggers the first
// upload.
bool SameOwner(const std::weak_ptr<const engine::Mesh>& a, const engine::MeshRef& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

void PointVertexAttributes() {
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, uv)));
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [mesh, entry] : entries_) Free(entry.gpu);
}

const GpuMesh* MeshCache::Get(const engine::MeshRef& mesh) {
    if (!mesh) return nullptr;
    Entry& entry = entries_[mesh.get()];
    if (!SameOwner(entry.owner, mesh) || entry.version != mesh->version) {
        entry.owner = mesh;
        // Recorded before the upload, so a mesh that fails to pack is not packed again until its
        // version changes.
        entry.version = mesh->version;
        Upload(*mesh, entry);
    }
    return entry.drawable ? &entry.gpu : nullptr;
}

void MeshCache::Upload(const engine::Mesh& mesh, Entry& entry) {
    std::string error;
    // On failure the buffers of an earlier version stay in the entry, hidden by the flag, and are
    // reused by the next good version.
    entry.drawable = PackMesh(mesh, scratch_, error);
    if (!entry.drawable) {
        std::fprintf(stderr, "not drawn: %s\n", error.c_str());
        return;
    }
    GpuMesh& g = entry.gpu;
    if (!g.vertexArray) {
        glGenVertexArrays(1, &g.vertexArray);
        glGenBuffers(1, &g.vertexBuffer);
        glGenBuffers(1, &g.indexBuffer);
        glBindVertexArray(g.vertexArray);
        // Each attribute pointer captures the buffer bound at that moment, so the mesh's buffer
        // must be bound for its own attributes and the instance buffer for the others.
        glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
        PointVertexAttributes();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        EnableInstanceAttributes();
        PointInstanceAttributes(0);
    } else {
        glBindVertexArray(g.vertexArray);
    }
    // The array buffer binding is not part of the vertex array, unlike the index buffer's, so it
    // is set again here; after the first-time setup it is still the instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(scratch_.vertices.size() * sizeof(PackedVertex)),
                 scratch_.vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(scratch_.indices.size() * sizeof(std::uint32_t)),
                 scratch_.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(scratch_.indices.size());
    g.bounds = scratch_.bounds;
    g.clusters = scratch_.clusters;
}

void MeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            // Erasing the entry would only forget the GL names, so they are deleted first.
            Free(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void MeshCache::Free(GpuMesh& gpu) {
    if (!gpu.vertexArray) return;
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = {};
}

}  // namespace backend
