/*
 * Turns an obstacle's kind, size and look into a game object with up to four meshes. BuildObstacle
 * finds the kind's row, settles size and palette, and asks Built for the meshes, which are shared
 * under a key made of those three. The shape functions draw in one space: x across, y up from the
 * ground at 0, z along, centred on x and z, with `s` as the nominal size. They make glow and
 * hazard parts in white, and AddGlow receives the colour at the end.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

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

const Color kDark{0.13f, 0.13f, 0.16f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kLampAmber{1.0f, 0.62f, 0.12f, 1};
const Color kLampRed{1.0f, 0.15f, 0.12f, 1};
const Color kLampWhite{1.0f, 0.97f, 0.85f, 1};
const Color kWindowWarm{1.0f, 0.85f, 0.5f, 1};

struct Palette {
    Color main, accent;
};

// What an obstacle is made of: lit geometry and, where it has lamps, glow of one colour.
struct ObstacleMeshes {
    // Only this builder bakes light into its colours; the glowing ones switch it off so that their
    // white stays even.
    MeshBuilder solid{"obstacle"};
    MeshBuilder glow{"obstacle-glow", false};
    Color glowColor = kLampAmber;
    MeshBuilder glow2{"obstacle-glow2", false};
    Color glow2Color = kLampWhite;
    // The one hazard look every obstacle and train shares: glowing stripes.
    MeshBuilder hazard{"obstacle-hazard", false};
};

void Barrier(ObstacleMeshes& m, const Vec3& s, const Palette& p) {
    const float hx = 0.5f * s.x;
    const float barBottom = 0.45f * s.y;
    const float depth = std::min(s.z, 0.4f);
    const float lamp = std::min(0.12f, 0.1f * s.y);
    const float barTop = s.y - lamp;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (hx - 0.2f);
        // The leg starts inside the foot plate and ends 0.04 inside the bar, so no seam shows at
        // either end.
        m.solid.Box({x, 0.5f * barBottom + 0.04f, 0}, {0.16f, barBottom, 0.14f}, kDark);
        m.solid.Box({x, 0.05f, 0}, {0.34f, 0.1f, s.z}, kDark);
        // The lamp sinks 0.02 into the bar and ends exactly at the full height `s.y`.
        m.glow.Box({x, s.y - 0.5f * lamp - 0.01f, 0}, {0.16f, lamp + 0.02f, 0.16f}, kWhite);
    }
    m.solid.Box({0, 0.5f * (barBottom + barTop), 0}, {s.x, barTop - barBottom, depth}, p.main);
    HazardStripes(m.hazard, -hx, hx, barBottom, barTop, -0.5f * depth, 0.5f * depth, kWhite);
}

void Block(ObstacleMeshes& m, const Vec3& s, const Palette& p) {
    // The frame's thickness is capped at 0.16 but shrinks with the smallest side, so a thin block
    // is not all frame.
    const float edge = std::min({0.16f, 0.12f * s.x, 0.12f * s.y, 0.12f * s.z});
    const Vec3 h = 0.5f * s;
    // Each face of the body lies 0.6 of an edge inside the outer size. For a block of 2 with edge
    // 0.16 that is 0.096, so the frame stands out while still overlapping the body by 0.064.
    m.solid.Box({0, h.y, 0}, s - Vec3(2.0f * edge * 0.6f), p.main);
    // The crate's frame: a beam along every edge and a brace across the front and back.
    for (float a : {-1.0f, 1.0f}) {
        for (float b : {-1.0f, 1.0f}) {
            // The signs `a` and `b` are reused for three directions, four beams each: uprights,
            // beams along x, then beams along z. The last two are shortened by the uprights' width
            // but run 0.01 into them at both ends.
            m.solid.Box({a * (h.x - 0.5f * edge), h.y, b * (h.z - 0.5f * edge)}, {edge, s.y, edge},
                        p.accent);
            m.solid.Box({0, h.y + a * (h.y - 0.5f * edge), b * (h.z - 0.5f * edge)},
                        {s.x - 2.0f * edge + 0.02f, edge, edge}, p.accent);
            m.solid.Box({a * (h.x - 0.5f * edge), h.y + b * (h.y - 0.5f * edge), 0},
                        {edge, edge, s.z - 2.0f * edge + 0.02f}, p.accent);
        }
        // The brace reaches 0.1 of an edge past the frame, at most 0.016, so the stripes below,
        // set 0.03 out, stay in front of it.
        const float z = a * (h.z - 0.3f * edge);
        m.solid.Beam({-h.x + edge, edge, z}, {h.x - edge, s.y - edge, z}, 0.8f * edge,
                     Shade(p.accent, 0.85f));
    }
    HazardStripes(m.hazard, -h.x + edge, h.x - edge, 0.36f * s.y, 0.64f * s.y, -h.z - 0.03f,
                  h.z + 0.03f, kWhite);
}

void Pillar(ObstacleMeshes& m, const Vec3& s, const Palette& p) {
    // The smaller side sets the radius, so the shaft stays within the end slabs when the base is
    // not square.
    const float r = 0.5f * std::min(s.x, s.z);
    const float foot = std::min(0.35f, 0.15f * s.y);
    m.solid.Box({0, 0.5f * foot, 0}, {s.x, foot, s.z}, p.accent);
    m.solid.Box({0, s.y - 0.5f * foot, 0}, {s.x, foot, s.z}, p.accent);
    m.solid.Cylinder({0, foot - 0.02f, 0}, {0, s.y - foot + 0.02f, 0}, 0.82f * r, 8, p.main);
    for (float t : {0.2f, 0.4f, 0.6f, 0.8f}) {
        // Spaces the rings over the shaft between the slabs, not the full height: at height 6 the
        // slabs are 0.35 and the first ring is centred at 0.35 + 0.2 * 5.3 = 1.41.
        const float y = foot + t * (s.y - 2.0f * foot);
        m.hazard.Cylinder({0, y - 0.09f, 0}, {0, y + 0.09f, 0}, 0.86f * r, 8, kWhite);
    }
}

void Gate(ObstacleMeshes& m, const Vec3& s, const Palette& p) {
    const float hx = 0.5f * s.x;
    const float post = std::min(0.3f, 0.1f * s.x);
    const float depth = std::min(s.z, 0.5f);
    const float panelTop = 0.4f * s.y;
    for (float side : {-1.0f, 1.0f}) {
        m.solid.Box({side * (hx - 0.5f * post), 0.5f * s.y, 0}, {post, s.y, s.z}, p.accent);
    }
    // Set 0.02 below the posts' tops and 0.01 inside their outer sides, so those surfaces do not
    // coincide and flicker.
    m.solid.Box({0, s.y - 0.5f * post - 0.02f, 0}, {s.x - 0.02f, post, s.z}, p.accent);
    m.solid.Box({0, 0.5f * panelTop, 0}, {s.x - 2.0f * post + 0.04f, panelTop, 0.6f * depth},
                p.main);
    HazardStripes(m.hazard, -hx + post, hx - post, 0.05f, panelTop - 0.05f, -0.3f * depth,
                  0.3f * depth, kWhite);
    // Bars between the panel and the top beam.
    const float inner = s.x - 2.0f * post;
    // Rounds to a spacing near 0.45, with two bars at least. The usual width of 6 leaves 5.4
    // between the posts, which gives 12 bars, the first half a spacing in from the post.
    const int bars = std::max(2, static_cast<int>(std::lround(inner / 0.45f)));
    for (int i = 0; i < bars; ++i) {
        const float x =
            -hx + post + inner * (static_cast<float>(i) + 0.5f) / static_cast<float>(bars);
        m.solid.Box({x, 0.5f * (panelTop + s.y - post), 0},
                    {0.08f, s.y - post - panelTop + 0.04f, 0.08f}, Shade(p.main, 0.75f));
    }
    // The lit bar is on the -z side only, and half of its depth is sunk into the top beam.
    m.glow.Box({0, s.y - 0.5f * post, -0.5f * s.z}, {s.x - 2.0f * post, 0.3f * post, 0.04f},
               kWhite);
    m.glowColor = kLampRed;
}

void Train(ObstacleMeshes& m, const Vec3& s, const Palette& p) {
    const Vec3 h = 0.5f * s;
    const float floor = 0.14f * s.y;
    // Six corners of the body's section, with the roof edges drawn in. Both ends use the same
    // order, as Loft joins corner to corner.
    auto section = [&](float z) {
        return std::vector<Vec3>{{-h.x, floor, z},
                                 {h.x, floor, z},
                                 {h.x, 0.76f * s.y, z},
                                 {0.72f * h.x, 0.93f * s.y, z},
                                 {-0.72f * h.x, 0.93f * s.y, z},
                                 {-h.x, 0.76f * s.y, z}};
    };
    m.solid.Loft({section(-h.z), section(h.z)}, p.main);
    // A band in the accent colour down each side, windows above it, bogies below.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (h.x + 0.01f);
        // The band goes into the hazard mesh, so it gets the shared hazard colour and not one from
        // the palette.
        m.hazard.Box({x, 0.42f * s.y, 0}, {0.04f, 0.1f * s.y, s.z - 0.1f}, kWhite);
        // Windows between the cab ends, 0.8 from each.
        const int windows = std::max(1, static_cast<int>(s.z / 1.6f));
        // A train 10 long gets six windows at a pitch of 1.4, each 0.98 long, the first centred at
        // z -3.5. The lower limits keep one window of positive length on a train too short for the
        // cab ends.
        const float pitch = std::max(0.1f, s.z - 1.6f) / static_cast<float>(windows);
        for (int i = 0; i < windows; ++i) {
            const float z = -h.z + 0.8f + pitch * (static_cast<float>(i) + 0.5f);
            m.glow.Box({x, 0.64f * s.y, z}, {0.04f, 0.17f * s.y, 0.7f * pitch}, kWhite);
        }
    }
    for (float end : {-1.0f, 1.0f}) {
        const float z = end * (h.z + 0.01f);
        m.solid.Box({0, 0.64f * s.y, z}, {1.2f * h.x, 0.2f * s.y, 0.04f}, kDark);
        for (float side : {-1.0f, 1.0f}) {
            // Headlamps have a builder of their own because a glow mesh takes a single colour and
            // the windows already use the other.
            m.glow2.Box({side * 0.66f * h.x, 0.28f * s.y, z}, {0.3f, 0.16f, 0.06f}, kWhite);
        }
        const float bogie = end * (h.z - 0.3f * s.z);
        m.solid.Box({0, 0.5f * floor + 0.05f, bogie}, {0.8f * s.x, floor, 0.2f * s.z}, kDark);
        for (float side : {-1.0f, 1.0f}) {
            const float r = 0.5f * floor + 0.04f;
            // Wheel centres are at least a radius and 0.03 from the bogie's middle, so the pair
            // cannot run into each other on a short train. Height 3 and length 10 give a radius of
            // 0.25 and a distance of 0.7.
            const float apart = std::max(0.07f * s.z, r + 0.03f);
            for (float dz : {-apart, apart}) {
                const Vec3 c(side * 0.4f * s.x, r, bogie + dz);
                m.solid.Cylinder(c - Vec3(0.08f, 0, 0), c + Vec3(0.08f, 0, 0), r, 8,
                                 Shade(kDark, 1.6f));
            }
        }
        // Roof boxes start inside the body, at 0.91 of the height under a roof at 0.93, and end
        // exactly at `s.y`.
        m.solid.Box({0, 0.955f * s.y, end * 0.25f * s.z}, {0.5f * s.x, 0.09f * s.y, 0.16f * s.z},
                    Shade(p.main, 0.7f));
    }
    // Stripes across both ends, where an oncoming train shows itself.
    HazardStripes(m.hazard, -h.x + 0.05f, h.x - 0.05f, 0.34f * s.y, 0.5f * s.y, -h.z - 0.03f,
                  h.z + 0.03f, kWhite);
    m.glowColor = kWindowWarm;
}

void Stopper(ObstacleMeshes& m, const Vec3& s, const Palette& p) {
    const Vec3 h = 0.5f * s;
    const float lamp = std::min(0.16f, 0.12f * s.y);
    const float beamH = std::min(0.45f, 0.35f * s.y);
    // Works down from the top: at height 1.4 the lamp takes 0.16 and the beam 0.45, which puts the
    // beam's centre at 1.015.
    const float beamY = s.y - lamp - 0.5f * beamH;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (h.x - 0.25f);
        m.solid.Box({x, 0.5f * beamY, 0.2f * h.z}, {0.22f, beamY, 0.22f}, p.main);
        // The brace slopes down toward +z, behind the post, while the buffers below point to -z
        // and end flush with the size there.
        m.solid.Beam({x, beamY, 0.2f * h.z}, {x, 0.1f, h.z - 0.08f}, 0.16f, p.main);
        m.solid.Cylinder({x, beamY, 0.1f * h.z}, {x, beamY, -h.z + 0.12f}, 0.13f, 8,
                         Shade(p.main, 0.8f));
        m.solid.Cylinder({x, beamY, -h.z + 0.14f}, {x, beamY, -h.z}, 0.2f, 8, kDark);
    }
    const float beamDepth = std::max(0.2f, 0.4f * h.z);
    const float beamZ = 0.1f * h.z;
    m.solid.Box({0, beamY, beamZ}, {s.x, beamH, beamDepth}, p.main);
    HazardStripes(m.hazard, -h.x + 0.45f, h.x - 0.45f, beamY - 0.5f * beamH, beamY + 0.5f * beamH,
                  beamZ - 0.5f * beamDepth, beamZ + 0.5f * beamDepth, kWhite);
    m.glow.Box({0, s.y - 0.5f * lamp - 0.01f, beamZ}, {0.24f, lamp + 0.02f, 0.24f}, kWhite);
    m.glowColor = kLampRed;
}

struct BuiltObstacle {
    engine::MeshRef solid, glow, lamps, hazard;
    Color glowColor, lampColor;
};

using Builder = void (*)(ObstacleMeshes&, const Vec3&, const Palette&);

// Obstacles of one kind, size and palette share their meshes.
const BuiltObstacle& Built(const std::string& key, Builder build, const Vec3& size,
                           const Palette& palette) {
    // The key must cover everything `build` reads, or two different obstacles would share one
    // mesh. The hazard colour stays out of it because it is applied to the object, not to the
    // mesh.
    return Shared<BuiltObstacle>(key, [&] {
        ObstacleMeshes m;
        build(m, size, palette);
        BuiltObstacle b{m.solid.Build(), nullptr, nullptr, nullptr, m.glowColor, m.glow2Color};
        // Counted before Build empties the builder. A part without triangles stays null, and
        // BuildObstacle then makes no child for it.
        if (m.glow.triangleCount() > 0) b.glow = m.glow.Build();
        if (m.glow2.triangleCount() > 0) b.lamps = m.glow2.Build();
        if (m.hazard.triangleCount() > 0) b.hazard = m.hazard.Build();
        return b;
    });
}

}  // namespace

engine::GameObject* BuildObstacle(const std::string& requested, const Vec3& size,
                                  const nlohmann::json& lookJson, engine::GameObject* parent) {
    struct Kind {
        const char* name;
        Builder build;
        Vec3 usualSize;
        Palette usualPalette;
    };
    static const Kind kKinds[] = {
        {"barrier", Barrier, {3, 1.1f, 0.5f}, {{0.95f, 0.42f, 0.1f, 1}, {0.96f, 0.96f, 0.96f, 1}}},
        {"block", Block, {2, 2, 2}, {{0.18f, 0.5f, 0.93f, 1}, {0.95f, 0.95f, 0.95f, 1}}},
        {"pillar", Pillar, {1.2f, 6, 1.2f}, {{0.88f, 0.27f, 0.23f, 1}, {0.95f, 0.95f, 0.95f, 1}}},
        {"gate", Gate, {6, 3, 0.6f}, {{0.95f, 0.76f, 0.19f, 1}, {0.17f, 0.18f, 0.23f, 1}}},
        {"train", Train, {3, 3, 10}, {{0.16f, 0.62f, 0.56f, 1}, {0.96f, 0.95f, 0.87f, 1}}},
        {"stopper", Stopper, {3, 1.4f, 1.2f}, {{0.75f, 0.22f, 0.17f, 1}, {0.96f, 0.96f, 0.96f, 1}}},
    };
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds) {
        if (requested == k.name) kind = &k;
    }
    if (!kind) {
        std::fprintf(stderr, "art: unknown obstacle kind \"%s\", drawn as a block\n",
                     requested.c_str());
        // The fallback goes by position, so "block" has to stay the second row.
        kind = &kKinds[1];
    }

    const Vec3 s = SafeSize(size, kind->usualSize, 0.1f, 500.0f);
    // From here on the row's name is used, not the requested one, so an unknown kind also gets the
    // look, key and object name of a block.
    const Look look(lookJson, std::string("obstacles/") + kind->name);
    const Palette palette{look.Color("main", kind->usualPalette.main),
                          look.Color("accent", kind->usualPalette.accent)};
    // Built from the settled size and colours, so requests that differ only in values that were
    // replaced share their meshes.
    const std::string key = MeshKey(std::string("obstacle-") + kind->name, {s.x, s.y, s.z},
                                    {palette.main, palette.accent});
    const BuiltObstacle& meshes = Built(key, kind->build, s, palette);

    engine::GameObject* object = Child(parent, kind->name);
    AddSolid(object, meshes.solid);
    if (meshes.glow) AddGlow(Child(object, "Glow"), meshes.glow, meshes.glowColor);
    if (meshes.lamps) AddGlow(Child(object, "Lamps"), meshes.lamps, meshes.lampColor);
    if (meshes.hazard) AddGlow(Child(object, "Hazard"), meshes.hazard, HazardColor());
    return object;
}

engine::Color HazardColor() {
    // Takes no look from the obstacle, so a single one cannot change the warning colour. The empty
    // object is a temporary that lasts just to the end of this expression; a Look kept in a
    // variable would be left pointing at nothing.
    return Look(nlohmann::json::object(), "hazard").Color("stripe", {0.12f, 1.0f, 0.16f, 1});
}

}  // namespace art
