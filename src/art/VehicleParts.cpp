/*
 * Builds the small meshes that go with a vehicle body: a wheel and the driver's torso, head and
 * arm. Each function forms a key from its arguments and hands CachedMesh a builder for that key,
 * so whatever changes the geometry or colour has to be part of the key. The pieces are modelled
 * around their own joints, and the joint offsets in the header fit them together.
 */
#include "art/VehicleParts.h"

#include <array>
#include <numbers>

#include "art/Colors.h"
#include "art/MeshBuilder.h"
#include "art/SharedMeshes.h"

namespace art {

namespace {

using engine::Color;
using engine::Vec3;

const Color kTyre{0.11f, 0.11f, 0.13f, 1};
const Color kVisor{0.08f, 0.1f, 0.16f, 1};
const Color kGlove{0.12f, 0.12f, 0.14f, 1};

}  // namespace

// The tread has 10 flat sides. Standing on a flat it would reach down only cos(18°), about 0.95 of
// the radius, and the wheel would float; turned onto a corner it reaches the full radius.
engine::MeshRef WheelMesh(float radius, float width, float side, const Color& rim) {
    return CachedMesh(MeshKey("wheel", {radius, width, side}, {rim}), [&] {
        MeshBuilder b("wheel");
        const Vec3 x(1, 0, 0);
        const float half = 0.5f * width;
        // A corner of the tread at the bottom, so the wheel stands on the ground.
        b.Cylinder(-half * x, half * x, radius, 10, kTyre, 0.5f * std::numbers::pi_v<float>);
        const Color metal = Mix(rim, Color{0.8f, 0.8f, 0.82f, 1}, 0.35f);
        // Multiplying by side mirrors the hub along x. At width 0.32 and side -1 it runs from
        // -0.12, sunk in the tyre, to -0.185, just proud of it.
        b.Frustum(side * (half - 0.04f) * x, side * (half + 0.025f) * x, 0.62f * radius,
                  0.5f * radius, 8, metal);
        // The cap ends 0.025 further out than the hub, so it stays visible in front of the metal.
        b.Cylinder(side * (half + 0.01f) * x, side * (half + 0.05f) * x, 0.16f * radius, 6, kTyre);
        return b.Build();
    });
}

engine::MeshRef DriverTorsoMesh(const Color& suit) {
    return CachedMesh(MeshKey("driver-torso", {}, {suit}), [&] {
        MeshBuilder b("driver-torso");
        const std::array<Vec3, 4> hips{Vec3(-0.16f, -0.02f, -0.1f), Vec3(0.16f, -0.02f, -0.1f),
                                       Vec3(0.16f, -0.02f, 0.1f), Vec3(-0.16f, -0.02f, 0.1f)};
        // Corners are listed in the same order as the hips so that the two faces match up. The top
        // at 0.36 equals kNeckHeight, where the head is joined.
        const std::array<Vec3, 4> chest{Vec3(-0.21f, 0.36f, -0.13f), Vec3(0.21f, 0.36f, -0.13f),
                                        Vec3(0.21f, 0.36f, 0.09f), Vec3(-0.21f, 0.36f, 0.09f)};
        b.Hexahedron(hips, chest, suit);
        b.Box({0, 0.05f, 0}, {0.35f, 0.06f, 0.22f}, kGlove);
        return b.Build();
    });
}

engine::MeshRef DriverHeadMesh(const Color& helmet) {
    return CachedMesh(MeshKey("driver-head", {}, {helmet}), [&] {
        MeshBuilder b("driver-head");
        const Vec3 up(0, 1, 0);
        // The neck starts below the joint and ends at 0.06, above the helmet's lower rim at 0.03,
        // so the overlaps hide any gap.
        b.Cylinder({0, -0.04f, 0}, {0, 0.06f, 0}, 0.07f, 6, Shade(helmet, 0.6f));
        b.Loft({Circle({0, 0.03f, 0}, up, 0.11f, 8), Circle({0, 0.1f, 0}, up, 0.165f, 8),
                Circle({0, 0.22f, 0}, up, 0.17f, 8), Circle({0, 0.32f, 0}, up, 0.12f, 8),
                Circle({0, 0.36f, 0}, up, 0.05f, 8)},
               helmet);
        // The visor's back edge at z = 0.1 is buried in the helmet, and its front at 0.185 stands
        // out beyond the widest ring's 0.17.
        const std::array<Vec3, 4> low{Vec3(-0.12f, 0.12f, 0.1f), Vec3(0.12f, 0.12f, 0.1f),
                                      Vec3(0.11f, 0.12f, 0.185f), Vec3(-0.11f, 0.12f, 0.185f)};
        const std::array<Vec3, 4> high{Vec3(-0.12f, 0.23f, 0.1f), Vec3(0.12f, 0.23f, 0.1f),
                                       Vec3(0.11f, 0.23f, 0.17f), Vec3(-0.11f, 0.23f, 0.17f)};
        b.Hexahedron(low, high, kVisor);
        return b.Build();
    });
}

engine::MeshRef DriverArmMesh(const Color& suit) {
    return CachedMesh(MeshKey("driver-arm", {}, {suit}), [&] {
        MeshBuilder b("driver-arm");
        const Vec3 hand(0, -0.05f, 0.36f);
        // The beam starts slightly behind the shoulder to overlap the torso and ends at the hand's
        // centre, where the glove covers its end.
        b.Beam({0, 0, -0.04f}, hand, 0.09f, suit);
        b.Box(hand, {0.11f, 0.11f, 0.11f}, kGlove);
        return b.Build();
    });
}

}  // namespace art
