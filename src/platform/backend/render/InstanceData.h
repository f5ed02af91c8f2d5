#pragma once

#include <epoxy/gl.h>

#include <cstdint>

namespace backend {

// What each drawn object adds to its mesh's vertices; one instanced draw covers every object
// sharing a mesh and a texture.
struct InstanceData {
    float model[16];
    float normal[9];  // inverse transpose of the model's upper 3x3
    float color[4];
    float emission[4];     // alpha 1: unlit
    float uvTransform[4];  // offset xy, scale zw
    std::uint32_t lights;  // bit i: point light i reaches this object
};

// Vertex attributes 0-3 are the mesh's, 4 onward the instance's.
inline constexpr GLuint kFirstInstanceAttribute = 4;
inline constexpr GLuint kInstanceAttributeCount = 11;

// With the instance buffer bound to GL_ARRAY_BUFFER and a mesh's vertex array bound.
void EnableInstanceAttributes();
void PointInstanceAttributes(GLintptr byteOffset);

}  // namespace backend
