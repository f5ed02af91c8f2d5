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

constexpr int kRows = 4;
constexpr float kRowPitch = 2.6f;  // along the track
constexpr float kArrow = 1.6f;     // how far each chevron's tip leads its ends
constexpr float kStroke = 0.55f;   // the chevron's width along the track
constexpr float kLift = 0.03f;     // over the road surface

// Glowing chevrons on the road, pointing on down the track and ending at the zone's line, like
// a boost gate: nothing stands across the track.
engine::MeshRef ChevronMesh(float width) {
    return CachedMesh(MeshKey("slow-chevrons", {width}), [&] {
        MeshBuilder b("slow-chevrons", false);
        const float half = 0.5f * width - 0.6f;
        const Color white{1, 1, 1, 1};
        for (int row = 0; row < kRows; ++row) {
            const float z = -kArrow - kStroke - kRowPitch * static_cast<float>(row);
            for (float side : {-1.0f, 1.0f}) {
                const Vec3 arm[4] = {{side * half, kLift, z},
                                     {0, kLift, z + kArrow},
                                     {0, kLift, z + kArrow + kStroke},
                                     {side * half, kLift, z + kStroke}};
                b.Face(arm, white, {0, 1, 0});
            }
        }
        return b.Build();
    });
}

}  // namespace

engine::GameObject* BuildSlowMotionZone(float width, engine::GameObject* parent) {
    width = SafeSize(width, 8.0f, 2.0f, 200.0f);
    const Look look(nullptr, "slowMotion");
    engine::GameObject* zone = Child(parent, "SlowMotionZone");
    AddGlow(Child(zone, "Chevrons"), ChevronMesh(width),
            look.Color("chevron", {0.35f, 0.82f, 1.0f, 1}));
    return zone;
}

}  // namespace art
