#include <algorithm>
#include <cmath>

#include "art/Art.h"
#include "art/Look.h"
#include "art/MeshBuilder.h"
#include "art/Parts.h"
#include "art/SharedMeshes.h"
#include "art/Sizes.h"

namespace art {

namespace {

using engine::Color;
using engine::Vec3;

constexpr float kHeight = 4.6f;
constexpr float kBand = 0.5f;

// Vertical bands of two strengths, seen from both sides.
engine::MeshRef CurtainMesh(float width) {
    return CachedMesh(MeshKey("slow-curtain", {width}), [&] {
        MeshBuilder b("slow-curtain", false);
        const int bands = std::max(2, static_cast<int>(std::lround(width / kBand)));
        const float band = width / static_cast<float>(bands);
        for (int i = 0; i < bands; ++i) {
            const float x0 = -0.5f * width + band * static_cast<float>(i);
            const Color c{1, 1, 1, i % 2 == 0 ? 0.55f : 0.3f};
            const Vec3 quad[4] = {
                {x0, 0, 0}, {x0 + band, 0, 0}, {x0 + band, kHeight, 0}, {x0, kHeight, 0}};
            b.Face(quad, c, {0, 0, -1});
            b.Face(quad, c, {0, 0, 1});
        }
        return b.Build();
    });
}

// Bright posts at the sides and a bar along the top.
engine::MeshRef FrameMesh(float width) {
    return CachedMesh(MeshKey("slow-frame", {width}), [&] {
        MeshBuilder b("slow-frame", false);
        const Color white{1, 1, 1, 1};
        for (float side : {-1.0f, 1.0f})
            b.Box({side * 0.5f * width, 0.5f * kHeight, 0}, {0.16f, kHeight, 0.16f}, white);
        b.Box({0, kHeight, 0}, {width + 0.16f, 0.12f, 0.12f}, white);
        return b.Build();
    });
}

}  // namespace

engine::GameObject* BuildSlowMotionZone(float width, engine::GameObject* parent) {
    width = SafeSize(width, 8.0f, 2.0f, 200.0f);
    const Look look(nullptr, "slowMotion");
    engine::GameObject* zone = Child(parent, "SlowMotionZone");
    AddTranslucent(zone, CurtainMesh(width), look.Color("curtain", {0.35f, 0.62f, 1.0f, 0.6f}),
                   true);
    AddGlow(Child(zone, "Frame"), FrameMesh(width), look.Color("frame", {0.45f, 0.75f, 1.0f, 1}));
    return zone;
}

}  // namespace art
