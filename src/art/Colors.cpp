/*
 * Reads colours from hex text and derives new ones by scaling, blending or replacing the alpha,
 * keeping no state between calls.
 */
#include "art/Colors.h"

#include <algorithm>
#include <string>

#include "art/Art.h"

namespace art {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

engine::Color ParseColor(const std::string& hex, engine::Color fallback) {
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return fallback;
    float channels[4] = {1, 1, 1, 1};
    // Each step reads one pair of digits after the '#'. "#ff8000" gives 1, 0.502 and 0, and the
    // alpha keeps its 1 because the loop ends before a fourth pair.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i + 1]);
        const int lo = HexDigit(hex[i + 2]);
        if (hi < 0 || lo < 0) return fallback;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

engine::Color Shade(const engine::Color& c, float k) {
    // Clamped, so a `k` above 1 brightens a channel to full at the most.
    auto scale = [k](float v) { return std::clamp(v * k, 0.0f, 1.0f); };
    return {scale(c.r), scale(c.g), scale(c.b), c.a};
}

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    // `t` is not clamped: values outside 0..1 go past the two colours.
    auto lerp = [t](float x, float y) { return x + (y - x) * t; };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

engine::Color WithAlpha(const engine::Color& c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

}  // namespace art
