/*
 * Turns Euler degrees into a quaternion and back by way of a rotation matrix, with one turn order
 * shared by both directions.
 */
#include "platform/engine/Math.h"

#include <cmath>

namespace engine {

Quat EulerDegrees(const Vec3& d) {
    const Vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

Vec3 ToEulerDegrees(const Quat& q) {
    // Inverse of EulerDegrees (yaw * pitch * roll), answered in [0, 360).
    const glm::mat3 m = glm::mat3_cast(q);
    const float sx = -m[2][1];
    float x = std::asin(glm::clamp(sx, -1.0f, 1.0f));
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near pitch ±90 yaw and roll turn about one axis, so yaw takes both: pitch 90, yaw 30,
        // roll 10 reads back as 90, 20, 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    Vec3 deg = glm::degrees(Vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        deg[i] = std::fmod(deg[i] + 360.0f, 360.0f);
        if (deg[i] > 359.9995f) deg[i] = 0;
    }
    return deg;
}

}  // namespace engine
