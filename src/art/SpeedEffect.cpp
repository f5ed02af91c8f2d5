#include <cmath>
#include <cstdint>
#include <numbers>

#include "art/Art.h"
#include "art/MeshBuilder.h"
#include "art/Parts.h"
#include "art/SharedMeshes.h"

namespace art {

namespace {

using engine::Color;
using engine::Vec3;

constexpr int kStreaks = 28;

// A fixed scatter, the same every run, so the game's own random draws stay untouched.
float Scatter(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

// Thin, faint lines on a cylinder around the view axis, each facing it, bright in the middle and
// fading at both ends. They begin beyond the vehicle (about 9 units ahead of the camera), so
// they pass behind it, and keep out of the middle of the view, where the road ahead is.
engine::MeshRef StreakMesh() {
    return CachedMesh("speed-streaks", [] {
        MeshBuilder b("speed-streaks", false);
        std::uint32_t state = 12345u;
        for (int i = 0; i < kStreaks; ++i) {
            const float angle = 2.0f * std::numbers::pi_v<float> *
                                (static_cast<float>(i) + Scatter(state)) / kStreaks;
            const float radius = 3.2f + 2.4f * Scatter(state);
            const float start = 11.0f + 14.0f * Scatter(state);
            const float length = 3.0f + 4.0f * Scatter(state);
            const float width = 0.025f + 0.02f * Scatter(state);
            const Vec3 out(std::cos(angle), std::sin(angle), 0);
            const Vec3 side(-out.y, out.x, 0);
            const Vec3 toAxis = -out;
            const Color clear{1, 1, 1, 0};
            const Color bright{1, 1, 1, 0.35f + 0.2f * Scatter(state)};
            const float z[3] = {start, start + 0.5f * length, start + length};
            const Color alpha[3] = {clear, bright, clear};
            for (int half = 0; half < 2; ++half) {
                const Vec3 a = radius * out + Vec3(0, 0, z[half]);
                const Vec3 c = radius * out + Vec3(0, 0, z[half + 1]);
                const Vec3 quad[4] = {a - width * side, a + width * side, c + width * side,
                                      c - width * side};
                const Color tints[4] = {alpha[half], alpha[half], alpha[half + 1], alpha[half + 1]};
                b.Face(quad, tints, toAxis);
            }
        }
        return b.Build();
    });
}

}  // namespace

engine::GameObject* BuildSpeedEffect(engine::GameObject* parent) {
    engine::GameObject* effect = Child(parent, "SpeedEffect");
    AddTranslucent(effect, StreakMesh(), Color{0.85f, 0.95f, 1.0f, 0.9f}, true);
    return effect;
}

}  // namespace art
