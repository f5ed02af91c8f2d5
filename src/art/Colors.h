#pragma once

#include "platform/engine/Math.h"

namespace art {

// `c` with its red, green and blue scaled by `k` (alpha kept).
engine::Color Shade(const engine::Color& c, float k);
// From `a` (t = 0) to `b` (t = 1).
engine::Color Mix(const engine::Color& a, const engine::Color& b, float t);
engine::Color WithAlpha(const engine::Color& c, float alpha);

}  // namespace art
