/*
 * Builds the finish line as one solid mesh, with the checkered strip on the road, two poles and
 * the banner between them, and a second mesh for the light along the banner. The colours are fixed
 * here, so width is the only thing that tells the cached meshes apart.
 */
#include <algorithm>
#include <cmath>

#include "art/Art.h"
#include "art/Decor.h"
#include "art/MeshBuilder.h"
#include "art/Parts.h"
#include "art/SharedMeshes.h"
#include "art/Sizes.h"

namespace art {

namespace {

using engine::Color;
using engine::Vec3;

constexpr float kBannerBottom = 4.3f;
constexpr float kBannerTop = 5.3f;
const Color kBlack{0.07f, 0.07f, 0.09f, 1};
const Color kWhite{0.96f, 0.96f, 0.96f, 1};
const Color kPole{0.55f, 0.58f, 0.64f, 1};

engine::MeshRef LineMesh(float width) {
    return CachedMesh(MeshKey("finish-line", {width}), [&] {
        MeshBuilder b("finish-line");
        const int columns = std::max(2, static_cast<int>(std::lround(width / 0.8f)));
        // Lifted 0.015 off the road's top so that the two surfaces do not flicker. The strip is
        // 2.4 deep in 3 rows, so at a width of 8 its 10 columns make squares of 0.8.
        Checker(b, {-0.5f * width, 0.015f, -1.2f}, {width, 0, 0}, {0, 0, 2.4f}, columns, 3, kBlack,
                kWhite, {0, 1, 0});
        const float pole = 0.5f * width + 0.35f;
        for (float side : {-1.0f, 1.0f}) {
            b.Cylinder({side * pole, 0, 0}, {side * pole, kBannerTop + 0.2f, 0}, 0.12f, 8, kPole);
            b.Box({side * pole, 0.1f, 0}, {0.5f, 0.2f, 0.5f}, Color{0.2f, 0.22f, 0.28f, 1});
        }
        const int squares = 2 * std::max(2, static_cast<int>(std::lround(0.25f * width)));
        for (float side : {-1.0f, 1.0f}) {
            // Two sheets back to back, one seen from each side, running between the inner surfaces
            // of the poles, whose radius is the 0.12 taken off.
            Checker(b, {-pole + 0.12f, kBannerBottom, side * 0.03f}, {2.0f * pole - 0.24f, 0, 0},
                    {0, kBannerTop - kBannerBottom, 0}, squares, 2, kWhite, kBlack, {0, 0, side});
        }
        return b.Build();
    });
}

// Light along the banner's edges.
engine::MeshRef BannerLightMesh(float width) {
    return CachedMesh(MeshKey("finish-banner-light", {width}), [&] {
        MeshBuilder b("finish-banner-light", false);
        // Equals the banner's length, 2 * (width / 2 + 0.35) - 0.24, so change it together with
        // the pole's offset or radius.
        const float span = width + 0.46f;
        // Each bar is 0.1 high and centred 0.05 beyond the edge, so it touches the banner without
        // covering it.
        for (float y : {kBannerBottom - 0.05f, kBannerTop + 0.05f})
            b.Box({0, y, 0}, {span, 0.1f, 0.1f}, {1, 1, 1, 1});
        return b.Build();
    });
}

}  // namespace

engine::GameObject* BuildFinishLine(float width, engine::GameObject* parent) {
    width = SafeSize(width, 8.0f, 2.0f, 200.0f);
    engine::GameObject* line = Child(parent, "FinishLine");
    AddSolid(line, LineMesh(width));
    AddGlow(Child(line, "Lights"), BannerLightMesh(width), Color{1.0f, 0.85f, 0.3f, 1});
    return line;
}

}  // namespace art
