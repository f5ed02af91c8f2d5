/*
 * Builds a coin from two shared meshes: a solid gold body with a raised emblem on both faces, and
 * a separate band of light around its edge. The body's colour is painted into its mesh and so
 * belongs to its cache key. The band is plain white under a fixed key, and its colour goes to
 * AddGlow instead. Both take their measures from the constants below, so body and band change size
 * together.
 */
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

using engine::Vec3;

constexpr int kSides = 16;
constexpr float kRadius = 0.5f;
constexpr float kEdgeHalf = 0.045f;  // half the thickness at the rim
constexpr float kFaceHalf = 0.07f;   // half the thickness at the bevelled faces
constexpr float kFaceRadius = 0.4f;

engine::MeshRef CoinBody(const engine::Color& gold) {
    return CachedMesh(MeshKey("coin", {}, {gold}), [&] {
        MeshBuilder b("coin");
        const Vec3 z(0, 0, 1);
        // Four rings from back to front: radius 0.4 at z = -0.07, 0.5 at -0.045 and 0.045, 0.4 at
        // 0.07. The steps between the radii make the bevels.
        b.Loft({Circle(Vec3(0, 0, -kFaceHalf), z, kFaceRadius, kSides),
                Circle(Vec3(0, 0, -kEdgeHalf), z, kRadius, kSides),
                Circle(Vec3(0, 0, kEdgeHalf), z, kRadius, kSides),
                Circle(Vec3(0, 0, kFaceHalf), z, kFaceRadius, kSides)},
               gold);
        // A raised diamond on each face catches the light as the coin spins.
        const engine::Color emblem = Mix(gold, engine::Color{1, 1, 0.85f, 1}, 0.35f);
        for (float side : {-1.0f, 1.0f}) {
            // A circle of 4 sides is the diamond. It starts 0.01 inside the face, at 0.06, so no
            // gap shows, and narrows to its top at 0.095.
            b.Loft({Circle(Vec3(0, 0, side * (kFaceHalf - 0.01f)), z, 0.2f, 4),
                    Circle(Vec3(0, 0, side * (kFaceHalf + 0.025f)), z, 0.13f, 4)},
                   emblem);
        }
        return b.Build();
    });
}

// The band around the edge, drawn as light.
engine::MeshRef CoinRim() {
    return CachedMesh("coin-rim", [] {
        MeshBuilder b("coin-rim", false);
        // Slightly less than the body's radius, so the lips begin inside the gold and not beside
        // it.
        const float inner = kRadius - 0.01f;
        const float outer = kRadius + 0.05f;
        const float half = 0.03f;
        const engine::Color white{1, 1, 1, 1};
        for (int i = 0; i < kSides; ++i) {
            const float t0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
            const float t1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kSides;
            const Vec3 d0(std::cos(t0), std::sin(t0), 0);
            const Vec3 d1(std::cos(t1), std::sin(t1), 0);
            const Vec3 band[4] = {outer * d0 - Vec3(0, 0, half), outer * d1 - Vec3(0, 0, half),
                                  outer * d1 + Vec3(0, 0, half), outer * d0 + Vec3(0, 0, half)};
            // The sum of the two directions points outward midway between them, which tells Face
            // the side to be seen from.
            b.Face(band, white, d0 + d1);
            for (float side : {-1.0f, 1.0f}) {
                const Vec3 lip[4] = {
                    inner * d0 + Vec3(0, 0, side * half), outer * d0 + Vec3(0, 0, side * half),
                    outer * d1 + Vec3(0, 0, side * half), inner * d1 + Vec3(0, 0, side * half)};
                b.Face(lip, white, Vec3(0, 0, side));
            }
        }
        return b.Build();
    });
}

}  // namespace

engine::GameObject* BuildCoin(engine::GameObject* parent) {
    // No look is passed in, so coins cannot differ in colour from one another.
    const Look look(nullptr, "coin");
    engine::GameObject* coin = Child(parent, "Coin");
    AddSolid(coin, CoinBody(look.Color("gold", {1.0f, 0.76f, 0.1f, 1})));
    AddGlow(Child(coin, "Rim"), CoinRim(), look.Color("rim", {1.0f, 0.93f, 0.55f, 1}));
    return coin;
}

}  // namespace art
