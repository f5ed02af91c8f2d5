/*
 * Builds four kinds of decorative prop from simple shapes: a fan, a brazier, a plane and a gauge.
 * BuildScenery makes the root, reads the colours for the kind and passes both to the matching
 * builder. Fixed geometry goes on the root, while the fan's blades, the propeller and the needle
 * are separate children that can turn without moving the rest. Meshes are cached and the first
 * build for a key wins, so a look colour baked into the vertices must be part of that key. Glow
 * meshes are white instead and take their colour from the renderer.
 */
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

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

const Color kDark{0.13f, 0.14f, 0.17f, 1};
const Color kWhite{1, 1, 1, 1};
constexpr float kPi = std::numbers::pi_v<float>;

// ReadLook fills these by position, so the field order must match its return list.
struct SceneryLook {
    Color main, accent, light;
};

// The kind becomes part of the look's name, as in "scenery/fan", while the three default colours
// are the same for every kind.
SceneryLook ReadLook(const nlohmann::json& given, const std::string& kind) {
    const Look look(given, "scenery/" + kind);
    return {look.Color("main", {0.55f, 0.6f, 0.68f, 1}),
            look.Color("accent", {0.95f, 0.55f, 0.1f, 1}),
            look.Color("light", {0.4f, 0.9f, 1.0f, 1})};
}

Vec3 OnCircle(float angle, float r, float z) {
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// A ring of `count` beams around the z axis.
void BeamRing(MeshBuilder& b, float r, float z, int count, float thickness, const Color& color) {
    for (int i = 0; i < count; ++i) {
        const float t0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(count);
        const float t1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(count);
        // Lengthens the beam by half its thickness at both ends, so neighbours overlap at the
        // corners instead of leaving a notch on the outside. The direction is taken on the unit
        // circle, so it does not depend on `r`. `count` has to be at least 2: with 1, both ends
        // fall on practically the same point and there is no direction to normalise.
        const Vec3 pad = 0.5f * thickness * glm::normalize(OnCircle(t1, 1, 0) - OnCircle(t0, 1, 0));
        b.Beam(OnCircle(t0, r, z) - pad, OnCircle(t1, r, z) + pad, thickness, color);
    }
}

// The front faces -z: the struts and the rear cylinder sit at positive z behind the blades, while
// the light ring and the hub's point are on the -z side.
void Fan(engine::GameObject* root, const SceneryLook& look) {
    AddSolid(root, CachedMesh(MeshKey("fan-frame", {}, {look.main, look.accent}), [&] {
                 MeshBuilder b("fan-frame");
                 BeamRing(b, 1.7f, 0, 12, 0.22f, look.main);
                 for (int i = 0; i < 3; ++i) {
                     // The half pi turns the first strut straight up, giving 90, 210 and 330
                     // degrees.
                     const float t = 2.0f * kPi * static_cast<float>(i) / 3.0f + 0.5f * kPi;
                     b.Beam(OnCircle(t, 0.2f, 0.18f), OnCircle(t, 1.65f, 0.05f), 0.1f,
                            Shade(look.main, 0.8f));
                 }
                 b.Cylinder({0, 0, 0.1f}, {0, 0, 0.45f}, 0.3f, 8, kDark);
                 return b.Build();
             }));
    AddGlow(Child(root, "Light"),
            CachedMesh("fan-light",
                       [] {
                           MeshBuilder b("fan-light", false);
                           // Same radius and segment count as the frame, so the strip follows its
                           // corners. The frame's front is at about z = -0.11, and a 0.06 thick
                           // strip centred on -0.12 stands slightly proud of it.
                           BeamRing(b, 1.7f, -0.12f, 12, 0.06f, kWhite);
                           return b.Build();
                       }),
            look.light);
    engine::GameObject* blades = Child(root, "Blades");
    AddSolid(blades, CachedMesh(MeshKey("fan-blades", {}, {look.accent}), [&] {
                 MeshBuilder b("fan-blades");
                 constexpr int kBlades = 5;
                 for (int i = 0; i < kBlades; ++i) {
                     // Blade corners reach sqrt(1.5² + 0.3²) = 1.53 from the axis, while the
                     // centre lines of the frame's beams come in to 1.7 * cos(15°) = 1.64. The
                     // remaining 0.11 is just half the frame's thickness, so longer or wider
                     // blades would cut into the ring at some angles.
                     const float t = 2.0f * kPi * static_cast<float>(i) / kBlades;
                     const Vec3 along = OnCircle(t, 1, 0);
                     const Vec3 across = OnCircle(t + 0.5f * kPi, 1, 0);
                     // Pitched blades: the leading edge sits forward of the trailing one.
                     const std::array<Vec3, 4> back{
                         0.15f * along - 0.12f * across + Vec3(0, 0, 0.06f),
                         1.5f * along - 0.3f * across + Vec3(0, 0, 0.1f),
                         1.5f * along + 0.3f * across + Vec3(0, 0, -0.1f),
                         0.15f * along + 0.12f * across + Vec3(0, 0, -0.06f)};
                     std::array<Vec3, 4> front = back;
                     // Shifting a copy toward -z gives the blade its thickness; the corners keep
                     // their order, so both faces still match up.
                     for (Vec3& p : front) p.z -= 0.05f;
                     b.Hexahedron(back, front, look.accent);
                 }
                 // The blades start 0.15 from the axis, inside the hub's 0.26 radius, which hides
                 // their inner ends.
                 b.Frustum({0, 0, 0.02f}, {0, 0, -0.3f}, 0.26f, 0.06f, 8, Shade(look.accent, 0.7f));
                 return b.Build();
             }));
}

// Coals, flames and lamp all take their colour from `accent`; `light` plays no part in this prop.
void Brazier(engine::GameObject* root, const SceneryLook& look) {
    // Has to stay constexpr, because the coals' lambda reads it without capturing anything. The
    // coals, fire and lamp are placed relative to it, but the bowl's two lower rings and the legs
    // use fixed heights and would not follow a change.
    constexpr float kRim = 1.25f;
    AddSolid(root, CachedMesh(MeshKey("brazier", {}, {look.main}), [&] {
                 MeshBuilder b("brazier");
                 for (int i = 0; i < 3; ++i) {
                     const float t = 2.0f * kPi * static_cast<float>(i) / 3.0f;
                     const Vec3 foot(0.55f * std::cos(t), 0, 0.55f * std::sin(t));
                     // The legs lean inward from radius 0.55 on the ground to 0.2 at height 0.85.
                     // The bowl is already about 0.31 wide in radius there, so their tops end
                     // inside it.
                     b.Beam(foot, {0.2f * std::cos(t), 0.85f, 0.2f * std::sin(t)}, 0.09f, kDark);
                 }
                 const Vec3 up(0, 1, 0);
                 b.Loft({Circle({0, 0.75f, 0}, up, 0.22f, 8), Circle({0, 1.05f, 0}, up, 0.5f, 8),
                         Circle({0, kRim, 0}, up, 0.62f, 8)},
                        look.main);
                 return b.Build();
             }));
    AddGlow(
        Child(root, "Coals"),
        CachedMesh("brazier-coals",
                   [] {
                       MeshBuilder b("brazier-coals", false);
                       // The base lies 0.1 below the rim, where the bowl's radius is halfway
                       // between 0.5 and 0.62, so 0.56 fills it from wall to wall. The narrower
                       // top rises 0.04 above the rim to stay visible from the side.
                       b.Frustum({0, kRim - 0.1f, 0}, {0, kRim + 0.04f, 0}, 0.56f, 0.4f, 8, kWhite);
                       return b.Build();
                   }),
        look.accent);
    engine::GameObject* fire = Child(root, "Fire", Vec3(0, kRim + 0.1f, 0));
    auto* particles = fire->AddComponent<engine::ParticleSystem>();
    particles->startColor = Mix(look.accent, Color{1, 0.9f, 0.4f, 1}, 0.4f);
    particles->emissionRate = 36;
    particles->startSize = 0.45f;
    particles->startLifetime = 0.8f;
    particles->startSpeed = 1.6f;
    auto* light = Child(root, "Light", Vec3(0, kRim + 0.8f, 0))->AddComponent<engine::Light>();
    light->color = look.accent;
    light->intensity = 1.6f;
    light->range = 9;
}

// The nose points along +z and the origin lies inside the fuselage, so the plane extends below y =
// 0 as well as above it.
void Plane(engine::GameObject* root, const SceneryLook& look) {
    AddSolid(root, CachedMesh(MeshKey("plane", {}, {look.main, look.accent}), [&] {
                 MeshBuilder b("plane");
                 // A six-sided cross-section centred on height `y`, 2r tall and 2.4r across at its
                 // widest. Each ring lists its corners in the same order, so corresponding corners
                 // line up along the fuselage.
                 auto ring = [](float z, float r, float y) {
                     return std::vector<Vec3>{{-r, y - r, z}, {r, y - r, z},  {1.2f * r, y, z},
                                              {r, y + r, z},  {-r, y + r, z}, {-1.2f * r, y, z}};
                 };
                 b.Loft({ring(-2.2f, 0.1f, 0.15f), ring(-0.6f, 0.32f, 0.02f), ring(0.9f, 0.4f, 0),
                         ring(1.7f, 0.28f, 0)},
                        look.main);
                 b.Hexahedron({Vec3(-2.6f, -0.06f, 0.2f), Vec3(2.6f, -0.06f, 0.2f),
                               Vec3(2.6f, -0.06f, 0.75f), Vec3(-2.6f, -0.06f, 0.75f)},
                              {Vec3(-2.6f, 0.0f, 0.2f), Vec3(2.6f, 0.0f, 0.2f),
                               Vec3(2.6f, 0.02f, 0.85f), Vec3(-2.6f, 0.02f, 0.85f)},
                              look.accent);
                 b.Box({0, 0.16f, -1.95f}, {1.6f, 0.05f, 0.4f}, look.accent);
                 b.Hexahedron({Vec3(-0.04f, 0.2f, -2.25f), Vec3(0.04f, 0.2f, -2.25f),
                               Vec3(0.04f, 0.2f, -1.6f), Vec3(-0.04f, 0.2f, -1.6f)},
                              {Vec3(-0.03f, 0.85f, -2.3f), Vec3(0.03f, 0.85f, -2.3f),
                               Vec3(0.03f, 0.85f, -2.05f), Vec3(-0.03f, 0.85f, -2.05f)},
                              look.accent);
                 // The canopy's base at y = 0.28 is sunk into the fuselage, whose top is at about
                 // 0.37 to 0.4 along this stretch, so no gap shows underneath.
                 b.Hexahedron({Vec3(-0.26f, 0.28f, 0.1f), Vec3(0.26f, 0.28f, 0.1f),
                               Vec3(0.26f, 0.28f, 0.8f), Vec3(-0.26f, 0.28f, 0.8f)},
                              {Vec3(-0.18f, 0.5f, 0.0f), Vec3(0.18f, 0.5f, 0.0f),
                               Vec3(0.18f, 0.46f, 0.45f), Vec3(-0.18f, 0.46f, 0.45f)},
                              Color{0.15f, 0.25f, 0.38f, 1});
                 b.Frustum({0, 0, 1.65f}, {0, 0, 2.0f}, 0.22f, 0.08f, 8, kDark);
                 return b.Build();
             }));
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject* lamp =
            Child(root, side < 0 ? "LightLeft" : "LightRight", Vec3(side * 2.6f, -0.02f, 0.5f));
        // Red on the left wing tip and green on the right, as on real aircraft. These colours are
        // fixed and ignore the look.
        AddGlow(lamp, Box({0.12f, 0.12f, 0.2f}, kWhite),
                side < 0 ? Color{1, 0.2f, 0.15f, 1} : Color{0.2f, 1, 0.35f, 1});
    }
    // The blade is 0.04 thick, so its back just touches the nose cone's tip at z = 2.0. It is
    // modelled around its own origin, which lets a turn about z spin it in place.
    engine::GameObject* propeller = Child(root, "Propeller", Vec3(0, 0, 2.02f));
    AddSolid(propeller, CachedMesh("plane-propeller", [] {
                 MeshBuilder b("plane-propeller");
                 b.Hexahedron({Vec3(-0.07f, -0.9f, -0.02f), Vec3(0.07f, -0.9f, -0.02f),
                               Vec3(0.07f, -0.9f, 0.02f), Vec3(-0.07f, -0.9f, 0.02f)},
                              {Vec3(-0.07f, 0.9f, -0.02f), Vec3(0.07f, 0.9f, -0.02f),
                               Vec3(0.07f, 0.9f, 0.02f), Vec3(-0.07f, 0.9f, 0.02f)},
                              kDark);
                 return b.Build();
             }));
}

// The face looks toward -z, and its layers are stacked that way to avoid coinciding surfaces: dial
// at -0.04, ticks centred on -0.045, light ring on -0.05 and needle on -0.07.
void Gauge(engine::GameObject* root, const SceneryLook& look) {
    constexpr float kDial = 0.6f;
    AddSolid(
        root, CachedMesh(MeshKey("gauge", {}, {look.main}), [&] {
            MeshBuilder b("gauge");
            b.Box({0, 0, 0.1f}, {1.7f, 1.7f, 0.2f}, look.main);
            b.Cylinder({0, 0, 0.02f}, {0, 0, -0.04f}, kDial, 16, Color{0.93f, 0.91f, 0.84f, 1});
            for (int i = 0; i <= 8; ++i) {
                // Nine ticks sweep 270 degrees in steps of 33.75, with the angle falling as `i`
                // rises: i = 0 is at 225 degrees, i = 4 straight up and i = 8 at -45. The last two
                // are red.
                const float t = kPi * (1.25f - 1.5f * static_cast<float>(i) / 8.0f);
                const Vec3 d(std::cos(t), std::sin(t), 0);
                b.Beam(d * (kDial - 0.16f) + Vec3(0, 0, -0.045f),
                       d * (kDial - 0.04f) + Vec3(0, 0, -0.045f), 0.04f,
                       i >= 7 ? Color{0.85f, 0.12f, 0.1f, 1} : kDark);
            }
            for (float x : {-0.7f, 0.7f}) {
                for (float y : {-0.7f, 0.7f})
                    b.Cylinder({x, y, 0.0f}, {x, y, -0.04f}, 0.06f, 6, kDark);
            }
            return b.Build();
        }));
    AddGlow(Child(root, "Light"),
            CachedMesh("gauge-light",
                       [] {
                           MeshBuilder b("gauge-light", false);
                           BeamRing(b, kDial + 0.04f, -0.05f, 16, 0.06f, kWhite);
                           return b.Build();
                       }),
            look.light);
    // The object's origin is the dial's centre, so turning it about z swings the needle. Unturned,
    // it points straight up at the middle tick.
    engine::GameObject* needle = Child(root, "Needle", Vec3(0, 0, -0.07f));
    AddSolid(needle, CachedMesh("gauge-needle", [] {
                 MeshBuilder b("gauge-needle");
                 // The tip reaches 0.5, halfway along the ticks, which run from 0.44 to 0.56; the
                 // short tail passes behind the pivot.
                 b.Beam({0, -0.08f, 0}, {0, kDial - 0.1f, 0}, 0.035f, Color{0.9f, 0.12f, 0.1f, 1});
                 b.Cylinder({0, 0, 0.02f}, {0, 0, -0.03f}, 0.06f, 8, kDark);
                 return b.Build();
             }));
}

}  // namespace

// `kind` is matched exactly, including case, and also names the root object.
engine::GameObject* BuildScenery(const std::string& kind, const nlohmann::json& lookJson,
                                 engine::GameObject* parent) {
    engine::GameObject* root = Child(parent, kind);
    const SceneryLook look = ReadLook(lookJson, kind);
    if (kind == "fan") {
        Fan(root, look);
    } else if (kind == "brazier") {
        Brazier(root, look);
    } else if (kind == "plane") {
        Plane(root, look);
    } else if (kind == "gauge") {
        Gauge(root, look);
    } else {
        // An unknown kind is reported but not fatal: the caller still gets the root, with no parts
        // on it.
        std::fprintf(stderr, "art: unknown scenery kind \"%s\"\n", kind.c_str());
    }
    return root;
}

}  // namespace art
