/*
 * Builds a save point: two feet at the track edges, a glowing half-ring arch between them and a
 * light under its top. BuildSavePoint first brings the width into range, because that number
 * shapes the geometry, names the cached meshes and sets the light's height and range. The arch
 * mesh is white and keyed by width alone, since its colour is set on the renderer.
 */
#include <array>
#include <cmath>
#include <numbers>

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

constexpr int kSegments = 16;
constexpr float kTube = 0.26f;

// A half ring over the track: the arch stands on the track edges.
engine::MeshRef ArchMesh(float width) {
    return CachedMesh(MeshKey("save-arch", {width}), [&] {
        MeshBuilder b("save-arch", false);
        const Color white{1, 1, 1, 1};
        const float radius = 0.5f * width;
        // Angles run from 0 to pi, from the +x edge over the top to the -x edge. At width 8 the
        // radius is 4, so the ends stand at x = 4 and x = -4.
        auto point = [&](int i, float r, float z) {
            const float t = std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
            return Vec3(r * std::cos(t), r * std::sin(t), z);
        };
        const float h = 0.5f * kTube;
        for (int i = 0; i < kSegments; ++i) {
            // Neighbouring segments compute their shared corners from the same index, so they meet
            // without gaps. At width 8 the tube spans radii 3.87 to 4.13.
            const std::array<Vec3, 4> inner{point(i, radius - h, -h), point(i + 1, radius - h, -h),
                                            point(i + 1, radius - h, h), point(i, radius - h, h)};
            const std::array<Vec3, 4> outer{point(i, radius + h, -h), point(i + 1, radius + h, -h),
                                            point(i + 1, radius + h, h), point(i, radius + h, h)};
            b.Hexahedron(inner, outer, white);
        }
        // A line of light across the road.
        b.Box({0, 0.02f, 0}, {width, 0.04f, 0.3f}, white);
        return b.Build();
    });
}

engine::MeshRef FeetMesh(float width) {
    return CachedMesh(MeshKey("save-feet", {width}), [&] {
        MeshBuilder b("save-feet");
        for (float side : {-1.0f, 1.0f}) {
            b.Box({side * 0.5f * width, 0.15f, 0}, {0.7f, 0.3f, 0.7f},
                  Color{0.16f, 0.18f, 0.24f, 1});
        }
        return b.Build();
    });
}

}  // namespace

engine::GameObject* BuildSavePoint(float width, engine::GameObject* parent) {
    width = SafeSize(width, 8.0f, 2.0f, 200.0f);
    const Color glow = Look(nullptr, "savePoint").Color("light", {0.25f, 1.0f, 0.7f, 1});
    engine::GameObject* save = Child(parent, "SavePoint");
    AddSolid(save, FeetMesh(width));
    AddGlow(Child(save, "Arch"), ArchMesh(width), glow);
    // At width 8 this is a height of 3.6, just below the arch's inner top at 3.87.
    auto* light = Child(save, "Light", Vec3(0, 0.45f * width, 0))->AddComponent<engine::Light>();
    light->color = glow;
    light->intensity = 1.5f;
    light->range = width;
    return save;
}

}  // namespace art
