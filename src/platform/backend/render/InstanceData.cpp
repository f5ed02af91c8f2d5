/*
 * Describes to OpenGL how InstanceData is laid out in a vertex buffer, one attribute per table
 * row. EnableInstanceAttributes switches the attributes on, and PointInstanceAttributes aims them
 * at a place in the buffer; both act on the bound vertex array.
 */
#include "platform/backend/render/InstanceData.h"

#include <cstddef>
#include <cstdint>

namespace backend {

namespace {

struct Attribute {
    GLint size;
    std::size_t offset;
    bool integer = false;
};

// A row's index is added to kFirstInstanceAttribute to give its shader location, so the order
// matters. Matrices take one row per column: model's second column starts 4 floats, or 16 bytes,
// in.
constexpr Attribute kAttributes[kInstanceAttributeCount] = {
    {4, offsetof(InstanceData, model)},
    {4, offsetof(InstanceData, model) + 4 * sizeof(float)},
    {4, offsetof(InstanceData, model) + 8 * sizeof(float)},
    {4, offsetof(InstanceData, model) + 12 * sizeof(float)},
    {3, offsetof(InstanceData, normal)},
    {3, offsetof(InstanceData, normal) + 3 * sizeof(float)},
    {3, offsetof(InstanceData, normal) + 6 * sizeof(float)},
    {4, offsetof(InstanceData, color)},
    {4, offsetof(InstanceData, emission)},
    {4, offsetof(InstanceData, uvTransform)},
    {1, offsetof(InstanceData, lights), true},
};

}  // namespace

void EnableInstanceAttributes() {
    for (GLuint i = 0; i < kInstanceAttributeCount; ++i) {
        glEnableVertexAttribArray(kFirstInstanceAttribute + i);
        // A divisor of 1 moves on once per instance instead of once per vertex.
        glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
    }
}

// The buffer must be bound to GL_ARRAY_BUFFER first, as the pointers are offsets into it. A
// byteOffset of 10 * sizeof(InstanceData) makes the draw start at the eleventh record.
void PointInstanceAttributes(GLintptr byteOffset) {
    for (GLuint i = 0; i < kInstanceAttributeCount; ++i) {
        const Attribute& a = kAttributes[i];
        const auto* at =
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(byteOffset) + a.offset);
        if (a.integer) {
            glVertexAttribIPointer(kFirstInstanceAttribute + i, a.size, GL_UNSIGNED_INT,
                                   sizeof(InstanceData), at);
        } else {
            glVertexAttribPointer(kFirstInstanceAttribute + i, a.size, GL_FLOAT, GL_FALSE,
                                  sizeof(InstanceData), at);
        }
    }
}

}  // namespace backend
