#pragma once

#include "platform/engine/Math.h"

namespace art {

// Sizes come from level data: NaN, infinite or too small values would make broken meshes, so
// they are brought into [lo, hi], and a value that is no number at all becomes `fallback`.
float SafeSize(float value, float fallback, float lo, float hi);
engine::Vec3 SafeSize(const engine::Vec3& value, const engine::Vec3& fallback, float lo, float hi);

}  // namespace art
