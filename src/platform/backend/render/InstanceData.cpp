#include "platform/backend/render/InstanceData.h"

#include <cstddef>
#include <cstdint>

namespace backend {

namespace {

struct Attribute {
    GLint size;
    std::size_t offset;
};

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
};

}  // namespace

void EnableInstanceAttributes() {
    for (GLuint i = 0; i < kInstanceAttributeCount; ++i) {
        glEnableVertexAttribArray(kFirstInstanceAttribute + i);
        glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
    }
}

void PointInstanceAttributes(GLintptr byteOffset) {
    for (GLuint i = 0; i < kInstanceAttributeCount; ++i) {
        const auto at = static_cast<std::uintptr_t>(byteOffset) + kAttributes[i].offset;
        glVertexAttribPointer(kFirstInstanceAttribute + i, kAttributes[i].size, GL_FLOAT, GL_FALSE,
                              sizeof(InstanceData), reinterpret_cast<const void*>(at));
    }
}

}  // namespace backend
