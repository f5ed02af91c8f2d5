/*
 * Replaces non-finite sizes with a fallback and clamps the rest, axis by axis for vectors.
 */
#include "art/Sizes.h"

#include <algorithm>
#include <cmath>

namespace art {

float SafeSize(float value, float fallback, float lo, float hi) {
    // Must come first, as clamping would pass NaN through. The fallback itself is not clamped.
    if (!std::isfinite(value)) return fallback;
    return std::clamp(value, lo, hi);
}

engine::Vec3 SafeSize(const engine::Vec3& value, const engine::Vec3& fallback, float lo, float hi) {
    return {SafeSize(value.x, fallback.x, lo, hi), SafeSize(value.y, fallback.y, lo, hi),
            SafeSize(value.z, fallback.z, lo, hi)};
}

}  // namespace art
