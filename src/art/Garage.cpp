/*
 * Builds the garage scene around the y axis: a ten-sided room, a turntable in its middle, glowing
 * strips and three lamps. BuildGarage reads the colours once and hands them to the mesh makers,
 * each of which gives CachedMesh a key and a lambda that fills a MeshBuilder. Lit meshes carry
 * their colours in the vertices, so those colours go into the key; the glow meshes are plain white
 * and get the light colour through AddGlow.
 */
#include <array>
#include <cmath>
#include <numbers>

#include "art/Art.h"
#include "art/Colors.h"
#include "art/Look.h"
#include "art/MeshBuilder.h"
#include "art/Parts.h"
#include "art/SharedMeshes.h"

namespace art {

namespace {

using engine::Color;
using engine::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kWalls = 10;
// Measured to the corners: the middle of a wall is nearer, at 13 * cos(18°), about 12.36.
constexpr float kRoomRadius = 13.0f;
constexpr float kRoomHeight = 7.0f;
constexpr float kFloorY = -0.2f;  // the turntable's top is at 0
constexpr float kTableRadius = 3.2f;
constexpr float kLightBandY = 2.9f;

struct GarageLook {
    Color floor, wall, table, light;
};

// The null look is not an object, so Look keeps no pointer to that temporary and reads only the
// "garage" defaults, then the colours given here.
GarageLook ReadLook() {
    const Look look(nullptr, "garage");
    return {look.Color("floor", {0.2f, 0.21f, 0.26f, 1}),
            look.Color("wall", {0.27f, 0.3f, 0.4f, 1}),
            look.Color("table", {0.34f, 0.36f, 0.42f, 1}),
            look.Color("light", {0.35f, 0.85f, 1.0f, 1})};
}

// Corner `i` of the room; the half step puts corner 0 at 18° and corner 1 at 54°. `i` needs no
// wrapping, since corner 10 comes round to corner 0, and the loops rely on that for the last wall.
Vec3 Around(int i, float r, float y) {
    const float t = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / kWalls;
    return {r * std::cos(t), y, r * std::sin(t)};
}

// Floor tiles in rings, walls facing in, and racks of tyres along them.
engine::MeshRef RoomMesh(const GarageLook& look) {
    return CachedMesh(MeshKey("garage-room", {}, {look.floor, look.wall}), [&] {
        MeshBuilder b("garage-room");
        // The floor starts 0.3 outside the table and ends past the walls: its 20-sided edge is
        // still 13.5 * cos(9°), about 13.33, from the axis at its nearest, so no gap opens at the
        // wall corners.
        const float rings[] = {kTableRadius + 0.3f, 6.5f, 10.0f, kRoomRadius + 0.5f};
        const Color tiles[2] = {look.floor, Shade(look.floor, 0.85f)};
        for (int r = 0; r + 1 < 4; ++r) {
            for (int i = 0; i < 2 * kWalls; ++i) {
                auto at = [&](int k, float radius) {
                    const float t = kPi * static_cast<float>(k) / kWalls;
                    return Vec3(radius * std::cos(t), kFloorY, radius * std::sin(t));
                };
                const Vec3 tile[4] = {at(i, rings[r]), at(i + 1, rings[r]), at(i + 1, rings[r + 1]),
                                      at(i, rings[r + 1])};
                // The tile count round a ring is even, so the two shades still alternate where the
                // ring closes; adding `r` shifts the next ring by one.
                b.Face(tile, tiles[(i + r) % 2], {0, 1, 0});
            }
        }
        for (int i = 0; i < kWalls; ++i) {
            const Vec3 wall[4] = {
                Around(i, kRoomRadius, kFloorY), Around(i + 1, kRoomRadius, kFloorY),
                Around(i + 1, kRoomRadius, kRoomHeight), Around(i, kRoomRadius, kRoomHeight)};
            // The sum of the two foot corners points away from the axis, so its negative points
            // into the room. Face needs only the side, not the length.
            const Vec3 inward = -(wall[0] + wall[1]);
            b.Face(wall, i % 2 == 0 ? look.wall : Shade(look.wall, 0.88f),
                   Vec3(inward.x, 0, inward.z));
            // A skirting band along the foot of each wall.
            const Vec3 skirt[4] = {Around(i, kRoomRadius - 0.05f, kFloorY),
                                   Around(i + 1, kRoomRadius - 0.05f, kFloorY),
                                   Around(i + 1, kRoomRadius - 0.05f, 0.6f),
                                   Around(i, kRoomRadius - 0.05f, 0.6f)};
            b.Face(skirt, Shade(look.wall, 0.6f), Vec3(inward.x, 0, inward.z));
        }
        // Stacks of tyres on a few panels.
        for (int i : {1, 4, 6, 8}) {
            // Around gives corners, so the stacks stand in front of corners 1, 4, 6 and 8, 11.8
            // from the axis.
            const Vec3 base = Around(i, kRoomRadius - 1.2f, kFloorY);
            for (int k = 0; k < 3; ++k) {
                const float y = kFloorY + 0.3f * static_cast<float>(k);
                b.Cylinder(base + Vec3(0, y - kFloorY, 0), base + Vec3(0, y - kFloorY + 0.28f, 0),
                           0.45f, 10, Color{0.12f, 0.12f, 0.14f, 1});
            }
        }
        return b.Build();
    });
}

engine::MeshRef RoomLightMesh() {
    return CachedMesh("garage-room-light", [] {
        MeshBuilder b("garage-room-light", false);
        const Color white{1, 1, 1, 1};
        for (int i = 0; i < kWalls; ++i) {
            // Upright strips at the corners up to a band round the walls, all below the line
            // where the camera sees the page's title and vehicle name.
            const Vec3 corner = Around(i, kRoomRadius - 0.06f, 0);
            // A level tangent at the corner, half the strip's width. The walls come in by only
            // about 0.026 over that 0.08, less than the strip's lead of 0.06, so the strip stays
            // in front of both.
            const Vec3 side = glm::normalize(Vec3(-corner.z, 0, corner.x)) * 0.08f;
            const Vec3 strip[4] = {
                corner - side + Vec3(0, 0.6f, 0), corner + side + Vec3(0, 0.6f, 0),
                corner + side + Vec3(0, kLightBandY, 0), corner - side + Vec3(0, kLightBandY, 0)};
            b.Face(strip, white, -corner);
            const Vec3 a = Around(i, kRoomRadius - 0.06f, kLightBandY);
            const Vec3 c = Around(i + 1, kRoomRadius - 0.06f, kLightBandY);
            const Vec3 band[4] = {a, c, c + Vec3(0, 0.12f, 0), a + Vec3(0, 0.12f, 0)};
            b.Face(band, white, -(a + c));
        }
        // A ring of light hanging over the turntable.
        for (int i = 0; i < 12; ++i) {
            const float t0 = 2.0f * kPi * static_cast<float>(i) / 12.0f;
            const float t1 = 2.0f * kPi * static_cast<float>(i + 1) / 12.0f;
            const Vec3 p0(2.6f * std::cos(t0), 5.5f, 2.6f * std::sin(t0));
            const Vec3 p1(2.6f * std::cos(t1), 5.5f, 2.6f * std::sin(t1));
            b.Beam(p0, p1, 0.14f, white);
        }
        return b.Build();
    });
}

engine::MeshRef TableMesh(const GarageLook& look) {
    return CachedMesh(MeshKey("garage-table", {}, {look.table}), [&] {
        MeshBuilder b("garage-table");
        b.Cylinder({0, kFloorY - 0.02f, 0}, {0, 0, 0}, kTableRadius, 24, look.table);
        // Radial grooves on the top so its turning shows.
        for (int i = 0; i < 8; ++i) {
            const float t = 2.0f * kPi * static_cast<float>(i) / 8.0f;
            const Vec3 d(std::cos(t), 0, std::sin(t));
            // The beam's centre line lies on the table's top at y 0, so half its thickness, 0.035,
            // shows above it.
            b.Beam(d * 0.9f, d * (kTableRadius - 0.35f), 0.07f, Shade(look.table, 0.7f));
        }
        b.Cylinder({0, -0.05f, 0}, {0, 0.02f, 0}, 0.7f, 12, Shade(look.table, 0.8f));
        return b.Build();
    });
}

// A band round the table's side. Its 24 sides must match the cylinder in TableMesh: both have
// corners at multiples of 15°, so the flats run parallel and 0.01 of extra radius keeps the band
// clear of the side.
engine::MeshRef TableRimMesh() {
    return CachedMesh("garage-table-rim", [] {
        MeshBuilder b("garage-table-rim", false);
        constexpr int kSides = 24;
        for (int i = 0; i < kSides; ++i) {
            const float t0 = 2.0f * kPi * static_cast<float>(i) / kSides;
            const float t1 = 2.0f * kPi * static_cast<float>(i + 1) / kSides;
            const Vec3 d0(std::cos(t0), 0, std::sin(t0));
            const Vec3 d1(std::cos(t1), 0, std::sin(t1));
            const float r = kTableRadius + 0.01f;
            const Vec3 band[4] = {d0 * r + Vec3(0, -0.14f, 0), d1 * r + Vec3(0, -0.14f, 0),
                                  d1 * r + Vec3(0, -0.06f, 0), d0 * r + Vec3(0, -0.06f, 0)};
            b.Face(band, {1, 1, 1, 1}, d0 + d1);
        }
        return b.Build();
    });
}

}  // namespace

engine::GameObject* BuildGarage(engine::GameObject* parent) {
    const GarageLook look = ReadLook();
    engine::GameObject* garage = Child(parent, "Garage");
    AddSolid(garage, RoomMesh(look));
    AddGlow(Child(garage, "Lights"), RoomLightMesh(), look.light);
    // The rim hangs under the turntable, not the garage, so it follows the table when that turns
    // while the room and lamps stay still.
    engine::GameObject* table = Child(garage, "Turntable");
    AddSolid(table, TableMesh(look));
    AddGlow(Child(table, "Rim"), TableRimMesh(), look.light);
    const Vec3 lamps[] = {{0, 5.2f, 0}, {-5, 4, -4}, {5, 4, -4}};
    for (const Vec3& at : lamps) {
        auto* light = Child(garage, "Lamp", at)->AddComponent<engine::Light>();
        light->color = Mix(look.light, Color{1, 1, 1, 1}, 0.6f);
        light->intensity = 1.2f;
        light->range = 14;
    }
    return garage;
}

}  // namespace art
