#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "art/Art.h"
#include "art/Colors.h"
#include "art/Look.h"
#include "art/MeshBuilder.h"
#include "art/Parts.h"
#include "art/SharedMeshes.h"
#include "art/Sizes.h"

namespace art {

namespace {

using engine::Vec3;

constexpr float kChunkLength = 40.0f;
constexpr float kRibSpacing = 6.5f;
constexpr float kRibDepth = 0.35f;   // how far a rib stands in from the wall
constexpr float kRibLength = 0.5f;   // along the axis
constexpr float kStripWidth = 0.3f;  // share of a panel's width lit by its strip

struct TunnelLook {
    engine::Color wall, rib, light;
    int sides;
};

TunnelLook ReadLook(const nlohmann::json& given) {
    const Look look(given, "tunnel");
    return {look.Color("wall", {0.2f, 0.24f, 0.36f, 1}), look.Color("rib", {0.12f, 0.13f, 0.2f, 1}),
            look.Color("light", {0.3f, 0.9f, 1.0f, 1}), look.Int("sides", 12, 6, 16)};
}

// The cross-section: the corners of a regular polygon whose sides are `apothem` from the axis,
// with a flat panel at the bottom.
struct Section {
    int sides;
    float apothem;
    Vec3 Corner(int i, float inset, float z) const {
        const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(sides);
        const float angle =
            -0.5f * std::numbers::pi_v<float> + (static_cast<float>(i) - 0.5f) * step;
        const float r = (apothem - inset) / std::cos(0.5f * step);
        return {r * std::cos(angle), r * std::sin(angle), z};
    }
};

// Ribs per chunk; with chunks no longer than 40 and at most 16 sides a chunk stays under a
// thousand triangles.
int RibCount(float chunkLength) {
    return std::max(1, static_cast<int>(std::lround(chunkLength / kRibSpacing)));
}

// Sides left out, as bits by side.
using HiddenSides = std::uint32_t;

bool Hidden(HiddenSides hidden, int side) {
    return (hidden >> side) & 1u;
}

engine::MeshRef ShellMesh(const TunnelLook& look, float radius, float chunkLength,
                          HiddenSides hidden) {
    const std::string key = MeshKey(
        "tunnel", {radius, chunkLength, static_cast<float>(look.sides), static_cast<float>(hidden)},
        {look.wall, look.rib});
    return CachedMesh(key, [&] {
        MeshBuilder b("tunnel");
        const Section s{look.sides, radius};
        const int ribs = RibCount(chunkLength);
        const float spacing = chunkLength / static_cast<float>(ribs);
        const engine::Color panelDark = Shade(look.wall, 0.82f);
        for (int r = 0; r < ribs; ++r) {
            const float z0 = spacing * static_cast<float>(r);
            const float z1 = z0 + spacing;
            const float ribEnd = z0 + kRibLength;
            // The rib first: seen down the tunnel it hides some of the panel behind it, and
            // software GL then skips those pixels. The panel starts where the rib ends, as
            // the rib closes off the wall under it.
            for (int i = 0; i < look.sides; ++i) {
                if (Hidden(hidden, i)) continue;
                const Vec3 toAxis = -0.5f * (s.Corner(i, 0, 0) + s.Corner(i + 1, 0, 0));
                const Vec3 ribFace[4] = {s.Corner(i, kRibDepth, z0), s.Corner(i + 1, kRibDepth, z0),
                                         s.Corner(i + 1, kRibDepth, ribEnd),
                                         s.Corner(i, kRibDepth, ribEnd)};
                b.Face(ribFace, look.rib, toAxis);
                for (float z : {z0, ribEnd}) {
                    const Vec3 side[4] = {s.Corner(i, 0, z), s.Corner(i + 1, 0, z),
                                          s.Corner(i + 1, kRibDepth, z), s.Corner(i, kRibDepth, z)};
                    b.Face(side, Shade(look.rib, 1.15f), Vec3(0, 0, z == z0 ? -1.0f : 1.0f));
                }
            }
            for (int i = 0; i < look.sides; ++i) {
                if (Hidden(hidden, i)) continue;
                const Vec3 toAxis = -0.5f * (s.Corner(i, 0, 0) + s.Corner(i + 1, 0, 0));
                const Vec3 panel[4] = {s.Corner(i, 0, ribEnd), s.Corner(i + 1, 0, ribEnd),
                                       s.Corner(i + 1, 0, z1), s.Corner(i, 0, z1)};
                b.Face(panel, (i + r) % 2 == 0 ? look.wall : panelDark, toAxis);
            }
        }
        return b.Build();
    });
}

// Long strips on a few panels, and a band on every other rib: both turn with the shell.
engine::MeshRef LightMesh(int sides, float radius, float chunkLength, HiddenSides hidden) {
    const std::string key = MeshKey("tunnel-light", {radius, chunkLength, static_cast<float>(sides),
                                                     static_cast<float>(hidden)});
    return CachedMesh(key, [&] {
        MeshBuilder b("tunnel-light", false);
        const engine::Color white{1, 1, 1, 1};
        const Section s{sides, radius};
        const int ribs = RibCount(chunkLength);
        const float spacing = chunkLength / static_cast<float>(ribs);
        const int stripEvery = std::max(2, sides / 4);
        for (int r = 0; r < ribs; ++r) {
            const float z0 = spacing * static_cast<float>(r);
            for (int i = 0; i < sides; ++i) {
                if (Hidden(hidden, i)) continue;
                const Vec3 toAxis = -0.5f * (s.Corner(i, 0, 0) + s.Corner(i + 1, 0, 0));
                if (i % stripEvery == stripEvery / 2) {
                    auto at = [&](float t, float z) {
                        return glm::mix(s.Corner(i, 0.03f, z), s.Corner(i + 1, 0.03f, z), t);
                    };
                    const float lo = 0.5f - 0.5f * kStripWidth;
                    const float hi = 0.5f + 0.5f * kStripWidth;
                    const float zs = z0 + kRibLength + 0.4f;
                    const float ze = z0 + spacing - 0.4f;
                    const Vec3 strip[4] = {at(lo, zs), at(hi, zs), at(hi, ze), at(lo, ze)};
                    b.Face(strip, white, toAxis);
                }
                if (r % 2 == 0) {
                    const float inset = kRibDepth + 0.02f;
                    const float zs = z0 + 0.15f;
                    const float ze = z0 + kRibLength - 0.15f;
                    const Vec3 band[4] = {s.Corner(i, inset, zs), s.Corner(i + 1, inset, zs),
                                          s.Corner(i + 1, inset, ze), s.Corner(i, inset, ze)};
                    b.Face(band, white, toAxis);
                }
            }
        }
        return b.Build();
    });
}

// Whether the road hides a point of the cross-section (the parent's frame) from the eye: under
// it between its edges, or beyond an edge and below the sight line over the wall there.
bool BehindRoad(engine::Vec2 p, const TunnelFloor& floor) {
    if (std::abs(p.x) <= floor.halfWidth) return p.y < floor.y;
    const float wallTop = floor.y + floor.wallHeight;
    const float eyeY = floor.y + floor.eyeHeight;
    if (!(eyeY > wallTop) || !(std::abs(floor.eyeX) < floor.halfWidth)) return false;
    // Where the line from the eye to the point passes the wall's outer edge, as a share of the
    // way: from a lower eye that line passes lower still.
    const float edge = p.x > 0 ? floor.halfWidth : -floor.halfWidth;
    const float t = (edge - floor.eyeX) / (p.x - floor.eyeX);
    return eyeY + (p.y - eyeY) * t <= wallTop;
}

// The sides the road hides wholly. A side is a segment, and what the road hides on either side
// of an edge is convex: its ends, and where it crosses an edge, tell.
HiddenSides UnderFloor(int sides, float radius, float axisHeight, const TunnelFloor* floor) {
    if (!floor) return 0;
    const Section s{sides, radius};
    HiddenSides hidden = 0;
    for (int i = 0; i < sides; ++i) {
        const Vec3 c0 = s.Corner(i, 0, 0), c1 = s.Corner(i + 1, 0, 0);
        const engine::Vec2 a(c0.x, c0.y + axisHeight), b(c1.x, c1.y + axisHeight);
        bool under = BehindRoad(a, *floor) && BehindRoad(b, *floor);
        for (float edge : {-floor->halfWidth, floor->halfWidth}) {
            if (!((a.x - edge) * (b.x - edge) < 0)) continue;
            under = under && glm::mix(a, b, (edge - a.x) / (b.x - a.x)).y < floor->y;
        }
        if (under) hidden |= 1u << i;
    }
    return hidden;
}

}  // namespace

engine::GameObject* BuildTunnel(const nlohmann::json& lookJson, float length, float radius,
                                float axisHeight, engine::GameObject* parent,
                                const TunnelFloor* floor) {
    const TunnelLook look = ReadLook(lookJson);
    length = SafeSize(length, kChunkLength, 1.0f, 1e5f);
    radius = SafeSize(radius, 7.0f, 1.0f, 1e3f);
    axisHeight = SafeSize(axisHeight, 0.0f, -1e3f, 1e3f);
    engine::GameObject* tunnel = Child(parent, "Tunnel", Vec3(0, axisHeight, 0));
    const int chunks = std::max(1, static_cast<int>(std::ceil(length / kChunkLength - 1e-3f)));
    const float chunkLength = length / static_cast<float>(chunks);
    const HiddenSides hidden = UnderFloor(look.sides, radius, axisHeight, floor);
    const engine::MeshRef shell = ShellMesh(look, radius, chunkLength, hidden);
    const engine::MeshRef lights = LightMesh(look.sides, radius, chunkLength, hidden);
    for (int i = 0; i < chunks; ++i) {
        engine::GameObject* chunk = Child(tunnel, "Chunk" + std::to_string(i),
                                          Vec3(0, 0, chunkLength * static_cast<float>(i)));
        AddSolid(chunk, shell);
        AddGlow(Child(chunk, "Lights"), lights, look.light);
    }
    return tunnel;
}

}  // namespace art
