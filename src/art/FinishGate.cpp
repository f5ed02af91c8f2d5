/*
 * Builds an arch over the track with two door leaves that meet in the middle. Each mesh is cached
 * under its width, the side where the leaves differ, and the colours painted into it; the glowing
 * parts are white meshes whose colour goes to AddGlow. The leaves are modelled with the hinge at x
 * = 0 and then placed at the track's edges, so a door opens by moving its object, with no new
 * mesh.
 */
#include <algorithm>
#include <cmath>

#include "art/Art.h"
#include "art/Colors.h"
#include "art/Decor.h"
#include "art/Look.h"
#include "art/MeshBuilder.h"
#include "art/Parts.h"
#include "art/SharedMeshes.h"
#include "art/Sizes.h"

namespace art {

namespace {

using engine::Color;
using engine::Vec3;

constexpr float kTowerWidth = 1.2f;
constexpr float kArchHeight = 6.4f;
constexpr float kBeamHeight = 1.2f;
// Lower than the beam's underside at 6.4 - 1.2 = 5.2, so the leaves pass beneath it.
constexpr float kDoorHeight = 4.6f;
constexpr float kDoorThickness = 0.25f;
const Color kBlack{0.08f, 0.08f, 0.1f, 1};
const Color kWhite{0.95f, 0.95f, 0.95f, 1};

struct GateLook {
    Color frame, door, trim, light;
};

GateLook ReadLook() {
    const Look look(nullptr, "finish");
    return {
        look.Color("frame", {0.17f, 0.19f, 0.25f, 1}), look.Color("door", {0.85f, 0.18f, 0.16f, 1}),
        look.Color("trim", {0.95f, 0.95f, 0.95f, 1}), look.Color("light", {1.0f, 0.83f, 0.25f, 1})};
}

engine::MeshRef ArchMesh(float width, const GateLook& look) {
    return CachedMesh(MeshKey("finish-arch", {width}, {look.frame, look.trim}), [&] {
        MeshBuilder b("finish-arch");
        // Puts a tower's inner face exactly on the track's edge: for a width of 8 the centre is at
        // 4.6 and the tower runs from 4 to 5.2.
        const float x = 0.5f * width + 0.5f * kTowerWidth;
        for (float side : {-1.0f, 1.0f}) {
            b.Box({side * x, 0.5f * kArchHeight, 0}, {kTowerWidth, kArchHeight, kTowerWidth},
                  look.frame);
            b.Box({side * x, 0.25f, 0}, {kTowerWidth + 0.3f, 0.5f, kTowerWidth + 0.3f},
                  Shade(look.frame, 0.8f));
            b.Box({side * x, kArchHeight + 0.1f, 0}, {kTowerWidth + 0.2f, 0.2f, kTowerWidth + 0.2f},
                  look.trim);
        }
        // The beam reaches 0.2 past the outer face of each tower.
        const float span = width + 2.0f * kTowerWidth + 0.4f;
        b.Box({0, kArchHeight - 0.5f * kBeamHeight, 0}, {span, kBeamHeight, 0.9f}, look.frame);
        // Doubling the rounded half count keeps the number even, with squares close to 0.5 wide. A
        // width of 8 gives a span of 10.8 and 22 columns.
        const int columns = 2 * static_cast<int>(std::lround(0.5f * span / 0.5f));
        for (float side : {-1.0f, 1.0f}) {
            // The beam's faces are at 0.45; the 0.01 in front keeps the squares from flickering
            // against them.
            const float z = side * 0.46f;
            Checker(b, {-0.5f * span + 0.1f, kArchHeight - kBeamHeight + 0.15f, z},
                    {span - 0.2f, 0, 0}, {0, kBeamHeight - 0.3f, 0}, columns, 2, kBlack, kWhite,
                    {0, 0, side});
        }
        return b.Build();
    });
}

engine::MeshRef ArchLightMesh(float width) {
    return CachedMesh(MeshKey("finish-arch-light", {width}), [&] {
        MeshBuilder b("finish-arch-light", false);
        const Color white{1, 1, 1, 1};
        // The strip is 0.06 wide, so it is mostly sunk into the tower and stands out 0.01 over the
        // track.
        const float inner = 0.5f * width + 0.02f;
        for (float side : {-1.0f, 1.0f}) {
            b.Box({side * inner, 0.5f * (kArchHeight - kBeamHeight), -0.3f},
                  {0.06f, kArchHeight - kBeamHeight - 0.6f, 0.12f}, white);
        }
        b.Box({0, kArchHeight - kBeamHeight - 0.04f, -0.3f}, {width, 0.08f, 0.12f}, white);
        return b.Build();
    });
}

// A door leaf hanging on its hinge at x = 0, reaching toward +x when `side` is -1 (the left one)
// and toward -x when it is +1.
engine::MeshRef DoorMesh(float width, float side, const GateLook& look) {
    return CachedMesh(
        MeshKey("finish-door", {width, side}, {look.frame, look.door, look.trim}), [&] {
            MeshBuilder b("finish-door");
            // Each leaf stops 0.03 short of the middle, which leaves a gap of 0.06 between the
            // closed doors.
            const float leaf = 0.5f * width - 0.03f;
            const float dir = -side;
            const float cx = dir * 0.5f * leaf;
            const float frame = 0.18f;
            // The panel is larger than the opening in its frame by 0.02 on each edge, so no slit
            // shows, and thinner than the frame, which stands out around it.
            b.Box({cx, 0.5f * kDoorHeight, 0},
                  {leaf - 2.0f * frame + 0.04f, kDoorHeight - 2.0f * frame + 0.04f,
                   0.6f * kDoorThickness},
                  look.door);
            for (float y : {0.5f * frame, kDoorHeight - 0.5f * frame}) {
                b.Box({cx, y, 0}, {leaf, frame, kDoorThickness}, look.frame);
            }
            for (float x : {0.5f * frame, leaf - 0.5f * frame}) {
                b.Box({dir * x, 0.5f * kDoorHeight, 0},
                      {frame, kDoorHeight - 2.0f * frame + 0.02f, kDoorThickness}, look.frame);
            }
            // The leaf lies on either side of x = 0, so its ends are sorted first. At a width of 8
            // the left leaf gives 0.18 to 3.79, the right one -3.79 to -0.18.
            const float lo = std::min(0.0f, dir * leaf) + frame;
            const float hi = std::max(0.0f, dir * leaf) - frame;
            HazardStripes(b, lo, hi, 1.0f, 1.8f, -0.3f * kDoorThickness, 0.3f * kDoorThickness,
                          look.trim);
            HazardStripes(b, lo, hi, 2.8f, 3.6f, -0.3f * kDoorThickness, 0.3f * kDoorThickness,
                          look.trim);
            return b.Build();
        });
}

// The glowing seam where the two leaves meet.
engine::MeshRef DoorLightMesh(float width, float side) {
    return CachedMesh(MeshKey("finish-door-light", {width, side}), [&] {
        MeshBuilder b("finish-door-light", false);
        // Lies on the upright at the leaf's free end, 0.1 from the track's middle once the door is
        // in place. The box is 0.04 thicker than the frame, so it shows on both faces.
        const float x = -side * (0.5f * width - 0.1f);
        b.Box({x, 0.5f * kDoorHeight, 0}, {0.08f, kDoorHeight - 0.4f, kDoorThickness + 0.04f},
              {1, 1, 1, 1});
        return b.Build();
    });
}

}  // namespace

engine::GameObject* BuildFinishGate(float width, engine::GameObject* parent) {
    // Done before anything uses the width, so the arch, the leaves and the hinges agree on it.
    width = SafeSize(width, 8.0f, 2.0f, 200.0f);
    const GateLook look = ReadLook();
    engine::GameObject* gate = Child(parent, "FinishGate");
    AddSolid(gate, ArchMesh(width, look));
    AddGlow(Child(gate, "Lights"), ArchLightMesh(width), look.light);
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject* door =
            Child(gate, side < 0 ? "DoorLeft" : "DoorRight", Vec3(side * 0.5f * width, 0, 0));
        AddSolid(door, DoorMesh(width, side, look));
        // A child of the door, so the seam of light moves with its leaf.
        AddGlow(Child(door, "Light"), DoorLightMesh(width, side), look.light);
    }
    return gate;
}

}  // namespace art
