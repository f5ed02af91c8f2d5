#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Scene axes: +x right, +y up, +z forward (down the track).
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};

// Whether two values hold exactly the same bits, so that a cache gives back what working the
// value out afresh would (a -0 is not taken for a 0).
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % 4 == 0);
    std::array<std::uint32_t, sizeof(T) / 4> x, y;
    std::memcpy(x.data(), &a, sizeof(T));
    std::memcpy(y.data(), &b, sizeof(T));
    std::uint32_t differ = 0;
    for (std::size_t i = 0; i < x.size(); ++i) differ |= x[i] ^ y[i];
    return differ == 0;
}

// Rotation from Euler angles in degrees, applied z, then x, then y (roll, pitch, yaw).
Quat EulerDegrees(const Vec3& degrees);
Vec3 ToEulerDegrees(const Quat& q);

}  // namespace engine
