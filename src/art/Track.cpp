/*
 * Builds a straight road along +z with kerbs, two walls and a light strip on each wall. BuildTrack
 * brings the sizes into range, then divides the length into equal chunks that share one road mesh,
 * while each wall is a single mesh over the full length. The mesh helpers work in local space from
 * z = 0, and the objects' positions put the results in place. Sizes and baked colours go into the
 * cache keys; the strips are white and get their colour from AddGlow.
 */
#include <algorithm>
#include <cmath>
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
constexpr float kWallHeight = kTrackWallHeight;
constexpr float kPanelLength = 5.0f;  // tiles of the road and of the walls
constexpr float kKerbLength = 2.0f;
constexpr float kMarkingHeight = 0.012f;  // above the road, clear of depth fighting
const Vec3 kUp(0, 1, 0);

// Filled by position in ReadLook, so the order of the fields matters.
struct TrackLook {
    engine::Color surface, line, kerb, wall, light;
};

TrackLook ReadLook(const nlohmann::json& given) {
    const Look look(given, "track");
    // Read first because it is also the default handed over for `light`, which lets the wall
    // strips match the road lines.
    const engine::Color line = look.Color("line", {0.95f, 0.95f, 0.9f, 1});
    return {look.Color("surface", {0.16f, 0.17f, 0.21f, 1}), line,
            look.Color("kerb", {0.9f, 0.16f, 0.16f, 1}),
            look.Color("wall", {0.28f, 0.31f, 0.4f, 1}), look.Color("light", line)};
}

// How many equal tiles of roughly `step` fit in `length`, at least one. Callers divide the length
// by the result, so tiles stretch or shrink to fill it exactly: 12 with a step of 5 gives 2 tiles
// of 6.
int Count(float length, float step) {
    return std::max(1, static_cast<int>(std::lround(length / step)));
}

void FlatQuad(MeshBuilder& b, float x0, float x1, float y, float z0, float z1,
              const engine::Color& color) {
    const Vec3 quad[4] = {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}};
    b.Face(quad, color, kUp);
}

engine::MeshRef ChunkMesh(const TrackLook& look, float width, float length) {
    const std::string key = MeshKey("track", {width, length}, {look.surface, look.line, look.kerb});
    return CachedMesh(key, [&] {
        MeshBuilder b("track");
        const float half = 0.5f * width;
        // Kerbs stay 0.55 wide until the track is narrower than 6.875, then shrink with it so that
        // the road keeps most of the width.
        const float kerb = std::min(0.55f, 0.08f * width);
        const float road = width - 2.0f * kerb;
        // Lanes are about 3 wide where the limits allow. Width 8 leaves 6.9 of road, which rounds
        // to 2 lanes of 3.45; very wide tracks stop at 6 lanes and widen those instead.
        const int lanes = std::clamp(static_cast<int>(std::lround(road / 3.0f)), 1, 6);
        const float lane = road / static_cast<float>(lanes);
        const int panels = Count(length, kPanelLength);
        const float panel = length / static_cast<float>(panels);
        const engine::Color darker = Shade(look.surface, 0.9f);
        const int blocks = Count(length, kKerbLength);
        // Each panel has `lanes` surface quads, `lanes - 1` dashes and 2 edge lines, hence 2 *
        // lanes + 1; each kerb block adds one ramp per side. Keep this in step with the loops
        // below.
        b.Reserve(static_cast<std::size_t>(panels * (2 * lanes + 1) + 2 * blocks));
        for (int p = 0; p < panels; ++p) {
            const float z0 = panel * static_cast<float>(p);
            for (int l = 0; l < lanes; ++l) {
                const float x0 = -half + kerb + lane * static_cast<float>(l);
                FlatQuad(b, x0, x0 + lane, 0, z0, z0 + panel,
                         (p + l) % 2 == 0 ? look.surface : darker);
                // The dash lies on a lane's left border, and the first lane's left border is the
                // kerb.
                if (l == 0) continue;
                // Covers the middle half of the panel, so dashes are separated by gaps of half a
                // panel, across chunk joints too.
                FlatQuad(b, x0 - 0.07f, x0 + 0.07f, kMarkingHeight, z0 + 0.25f * panel,
                         z0 + 0.75f * panel, look.line);
            }
            // Solid edge lines where the road meets the kerbs.
            for (float edge : {-half + kerb + 0.2f, half - kerb - 0.2f}) {
                FlatQuad(b, edge - 0.06f, edge + 0.06f, kMarkingHeight, z0, z0 + panel, look.line);
            }
        }
        // Kerbs: striped ramps rising toward the walls.
        const float block = length / static_cast<float>(blocks);
        const engine::Color light = Mix(look.kerb, engine::Color{1, 1, 1, 1}, 0.85f);
        for (int k = 0; k < blocks; ++k) {
            const float z0 = block * static_cast<float>(k);
            const float z1 = z0 + block;
            const engine::Color c = k % 2 == 0 ? look.kerb : light;
            for (float side : {-1.0f, 1.0f}) {
                const float inner = side * (half - kerb);
                const float outer = side * half;
                // `side` mirrors x only, so the ramp climbs outward from road level to 0.09 on
                // both sides.
                const Vec3 ramp[4] = {
                    {inner, 0, z0}, {outer, 0.09f, z0}, {outer, 0.09f, z1}, {inner, 0, z1}};
                b.Face(ramp, c, kUp);
            }
        }
        return b.Build();
    });
}

// One wall with its inner face at x = 0, toward +x when `side` is -1 (the left wall) and toward
// -x when it is +1.
engine::MeshRef WallMesh(const TrackLook& look, float length, float side) {
    // `side` is in the key because the left and right walls are mirrored geometry and cannot share
    // a mesh.
    const std::string key = MeshKey("track-wall", {length, side}, {look.wall, look.kerb});
    return CachedMesh(key, [&] {
        MeshBuilder b("track-wall");
        const int panels = Count(length, kPanelLength);
        const float panel = length / static_cast<float>(panels);
        const float outer = side * kTrackWallThickness;
        const engine::Color darker = Shade(look.wall, 0.85f);
        const engine::Color cap = Mix(look.wall, look.kerb, 0.35f);
        const Vec3 inward(-side, 0, 0);
        // Three quads per panel, for face, top and back, plus the two end caps.
        b.Reserve(static_cast<std::size_t>(3 * panels + 2));
        for (int p = 0; p < panels; ++p) {
            const float z0 = panel * static_cast<float>(p);
            const float z1 = z0 + panel;
            const Vec3 face[4] = {
                {0, 0, z0}, {0, 0, z1}, {0, kWallHeight, z1}, {0, kWallHeight, z0}};
            b.Face(face, p % 2 == 0 ? look.wall : darker, inward);
            const Vec3 top[4] = {{0, kWallHeight, z0},
                                 {0, kWallHeight, z1},
                                 {outer, kWallHeight, z1},
                                 {outer, kWallHeight, z0}};
            b.Face(top, cap, kUp);
            const Vec3 back[4] = {
                {outer, 0, z0}, {outer, 0, z1}, {outer, kWallHeight, z1}, {outer, kWallHeight, z0}};
            b.Face(back, darker, -inward);
        }
        for (float z : {0.0f, length}) {
            const Vec3 end[4] = {
                {0, 0, z}, {outer, 0, z}, {outer, kWallHeight, z}, {0, kWallHeight, z}};
            // The caps face away from the wall, -z at the start and +z at the far end. The exact
            // comparison works because the first value is the literal zero and the track length is
            // at least 1.
            b.Face(end, darker, Vec3(0, 0, z == 0.0f ? -1.0f : 1.0f));
        }
        return b.Build();
    });
}

// The light strip along the top of a wall's inner face.
engine::MeshRef WallLightMesh(float length, float side) {
    return CachedMesh(MeshKey("track-wall-light", {length, side}), [&] {
        MeshBuilder b("track-wall-light", false);
        // Moves the strip 0.01 off the wall toward the road, to x = 0.01 on the left wall, so the
        // two surfaces do not coincide and flicker.
        const float x = -side * 0.01f;
        const float y0 = kWallHeight - 0.16f;
        const float y1 = kWallHeight - 0.08f;
        const Vec3 strip[4] = {{x, y0, 0}, {x, y0, length}, {x, y1, length}, {x, y1, 0}};
        b.Face(strip, engine::Color{1, 1, 1, 1}, Vec3(-side, 0, 0));
        return b.Build();
    });
}

}  // namespace

engine::GameObject* BuildTrack(const nlohmann::json& lookJson, float width, float length,
                               engine::GameObject* parent) {
    const TrackLook look = ReadLook(lookJson);
    // Both sizes must be cleaned before use, since they feed divisions, tile counts and cache
    // keys.
    width = SafeSize(width, 8.0f, 2.0f, 200.0f);
    length = SafeSize(length, kChunkLength, 1.0f, 1e5f);
    engine::GameObject* track = Child(parent, "Track");
    // The small subtraction keeps a length barely over a multiple of 40 from adding a chunk: 40.02
    // stays one chunk of 40.02. A length of 100 gives 3 chunks of 33.3, never a short leftover,
    // which is why one mesh fits them all.
    const int chunks = std::max(1, static_cast<int>(std::ceil(length / kChunkLength - 1e-3f)));
    const float chunkLength = length / static_cast<float>(chunks);
    const engine::MeshRef chunkMesh = ChunkMesh(look, width, chunkLength);
    for (int i = 0; i < chunks; ++i) {
        AddSolid(Child(track, "Chunk" + std::to_string(i),
                       Vec3(0, 0, chunkLength * static_cast<float>(i))),
                 chunkMesh);
    }
    for (float side : {-1.0f, 1.0f}) {
        // Placed at the track's edge, where the mesh's x = 0 inner face meets the outer side of
        // the kerb; the wall's thickness extends outward and takes no road width.
        engine::GameObject* wall =
            Child(track, side < 0 ? "WallLeft" : "WallRight", Vec3(side * 0.5f * width, 0, 0));
        AddSolid(wall, WallMesh(look, length, side));
        AddGlow(Child(wall, "Light"), WallLightMesh(length, side), look.light);
    }
    return track;
}

}  // namespace art
