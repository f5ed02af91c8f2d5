/*
 * Turns a look and its design into up to four meshes: body, glass, headlights and tail lights.
 * BuildVehicleBody lofts the hull through the design's stations, then passes the same builders to
 * helpers that add bumpers, stripes, roof and shape-specific parts. Here x runs across the
 * vehicle, y up and z forward; both station lists run from back to front, so front() is the tail
 * end and back() the nose end. Helpers keep no state of their own and only add geometry, often
 * sunk a little into the hull so that no gap shows at the joint.
 */
#include "art/VehicleBody.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "art/Colors.h"
#include "art/MeshBuilder.h"

namespace art {

namespace {

using engine::Color;
using engine::Vec3;

const Color kTrim{0.1f, 0.1f, 0.12f, 1};
const Color kMetal{0.62f, 0.64f, 0.68f, 1};
const Color kGlass{0.35f, 0.55f, 0.75f, 1};
// The light meshes are plain white because BuildVehicle gives AddGlow their colour.
const Color kWhite{1, 1, 1, 1};

// Six corners, starting bottom left and going round by the right side. Each station lists them in
// the same order, so a corner keeps its index along the whole hull. The edge between the two
// halfTop corners is the flat top that Stripe lies on.
std::vector<Vec3> HullRing(const HullStation& s) {
    return {{-s.halfBottom, s.yBottom, s.z},    {s.halfBottom, s.yBottom, s.z},
            {s.halfShoulder, s.yShoulder, s.z}, {s.halfTop, s.yTop, s.z},
            {-s.halfTop, s.yTop, s.z},          {-s.halfShoulder, s.yShoulder, s.z}};
}

// Same starting corner and direction as HullRing, but with four corners, as the cabin has no
// shoulder.
std::vector<Vec3> CabinRing(const CabinStation& s) {
    return {{-s.halfBottom, s.yBottom, s.z},
            {s.halfBottom, s.yBottom, s.z},
            {s.halfTop, s.yTop, s.z},
            {-s.halfTop, s.yTop, s.z}};
}

// A thin band lying on the hull's flat top, following it from station to station.
void Stripe(MeshBuilder& b, const VehicleDesign& d, float x, float halfWidth, const Color& color) {
    std::vector<std::vector<Vec3>> rings;
    for (const HullStation& s : d.hull) {
        // A station whose flat top is too narrow for the stripe's outer edge is left out, or the
        // band would hang in the air beside it. A twin stripe at x = 0.16 with half width 0.07
        // needs a halfTop of at least 0.23.
        if (s.halfTop < std::abs(x) + halfWidth) continue;
        // Stop just short of the nose and tail faces rather than lie in them.
        const float z = std::clamp(s.z, d.hull.front().z + 0.01f, d.hull.back().z - 0.01f);
        // The underside is sunk 0.02 into the hull and the upper face stands 0.012 above it, so
        // the two surfaces never share a plane.
        rings.push_back({{x - halfWidth, s.yTop - 0.02f, z},
                         {x + halfWidth, s.yTop - 0.02f, z},
                         {x + halfWidth, s.yTop + 0.012f, z},
                         {x - halfWidth, s.yTop + 0.012f, z}});
    }
    b.Loft(rings, color);
}

struct StripeLine {
    float x, halfWidth;
};

// The stripes that run down the top of the body, over hood, roof and deck.
std::vector<StripeLine> StripeLines(const VehicleLook& look) {
    // Side gives no lines here because FlankStripes draws it. The narrower Formula stripe also
    // passes Stripe's width test at stations with a halfTop down to 0.05, where the usual one
    // needs 0.13.
    switch (look.stripes) {
        case StripeKind::Twin:
            return {{-0.16f, 0.07f}, {0.16f, 0.07f}};
        case StripeKind::Center:
            return {{0, look.shape == VehicleShape::Formula ? 0.05f : 0.13f}};
        case StripeKind::None:
        case StripeKind::Side:
            break;
    }
    return {};
}

// A band along each flank, on the shoulder line.
void FlankStripes(MeshBuilder& b, const VehicleDesign& d, const Color& color) {
    for (float side : {-1.0f, 1.0f}) {
        std::vector<std::vector<Vec3>> rings;
        for (const HullStation& s : d.hull) {
            // The band stands 0.015 out from the shoulder and reaches 0.05 inside it, which buries
            // its inner edge. With a halfShoulder of 0.9 it spans 0.85 to 0.915, mirrored on the
            // other flank.
            const float out = side * (s.halfShoulder + 0.015f);
            const float in = side * (s.halfShoulder - 0.05f);
            const float z = std::clamp(s.z, d.hull.front().z + 0.01f, d.hull.back().z - 0.01f);
            rings.push_back({{in, s.yShoulder - 0.055f, z},
                             {out, s.yShoulder - 0.055f, z},
                             {out, s.yShoulder + 0.055f, z},
                             {in, s.yShoulder + 0.055f, z}});
        }
        b.Loft(rings, color);
    }
}

void Bumpers(MeshBuilder& b, const VehicleDesign& d, const Color& color) {
    for (const HullStation* s : {&d.hull.front(), &d.hull.back()}) {
        // Points away from the vehicle: -1 at the tail, 1 at the nose. The box centre is moved
        // 0.03 inwards against it, so of the 0.16 depth 0.05 shows beyond the end face. A nose at
        // z = 2 gets a bumper from 1.89 to 2.05.
        const float out = s == &d.hull.front() ? -1.0f : 1.0f;
        b.Box({0, s->yBottom + 0.07f, s->z - out * 0.03f},
              {2.0f * s->halfBottom + 0.08f, 0.16f, 0.16f}, color);
    }
}

// The window frame: posts at each cabin station and rails along the top edges.
void CabinFrame(MeshBuilder& b, const VehicleDesign& d, float thickness, const Color& color) {
    // Each station gets two posts and a cross beam, and each pair of neighbours two rails. Four
    // stations thus make eight posts, four cross beams and six rails. Both the Closed and the Cage
    // roof use this, with different thickness and colour.
    for (std::size_t i = 0; i < d.cabin.size(); ++i) {
        const CabinStation& s = d.cabin[i];
        for (float side : {-1.0f, 1.0f}) {
            b.Beam({side * s.halfBottom, s.yBottom, s.z}, {side * s.halfTop, s.yTop, s.z},
                   thickness, color);
            // The last station has no neighbour ahead, so it starts no rail.
            if (i + 1 < d.cabin.size()) {
                const CabinStation& n = d.cabin[i + 1];
                b.Beam({side * s.halfTop, s.yTop, s.z}, {side * n.halfTop, n.yTop, n.z}, thickness,
                       color);
            }
        }
        b.Beam({-s.halfTop, s.yTop, s.z}, {s.halfTop, s.yTop, s.z}, thickness, color);
    }
}

void Roof(MeshBuilder& b, const VehicleDesign& d, const Color& color) {
    std::vector<std::vector<Vec3>> rings;
    // Both ends are included and index d.cabin directly, so roofFrom and roofTo must be valid
    // stations.
    for (int i = d.roofFrom; i <= d.roofTo; ++i) {
        const CabinStation& s = d.cabin[i];
        const float w = s.halfTop + 0.04f;
        // The panel overhangs its end stations, past the frame beams that meet there.
        const float z = s.z + (i == d.roofFrom ? -0.05f : i == d.roofTo ? 0.05f : 0.0f);
        // The upper edge is 0.03 narrower on each side than the lower one, which bevels the panel.
        // Its upper face lies 0.035 above yTop; the stripes and the truck's roof light are placed
        // to clear that height.
        rings.push_back({{-w, s.yTop - 0.04f, z},
                         {w, s.yTop - 0.04f, z},
                         {w - 0.03f, s.yTop + 0.035f, z},
                         {-w + 0.03f, s.yTop + 0.035f, z}});
    }
    b.Loft(rings, color);
}

// A hoop behind the seat for open cars.
void RollHoop(MeshBuilder& b, const VehicleDesign& d, const Color& color) {
    const float z = d.seat.z - 0.32f;
    // The feet start 0.05 below the hull's top at this z, so they stay planted where the deck
    // slopes.
    const float base = HullTopAt(d, z) - 0.05f;
    const float top = base + 0.5f;
    b.Beam({-0.42f, base, z}, {-0.36f, top, z}, 0.08f, color);
    b.Beam({0.42f, base, z}, {0.36f, top, z}, 0.08f, color);
    // The bar is 0.04 longer on each side than the distance between the leaning legs' tops, which
    // closes the corners.
    b.Beam({-0.4f, top, z}, {0.4f, top, z}, 0.08f, color);
}

// A low screen for open cars, cut from the cabin's front slope. It needs at least two cabin
// stations, as the slope is taken between the last one and the one behind it.
void Windshield(MeshBuilder& glass, MeshBuilder& body, const VehicleDesign& d, const Color& frame) {
    const CabinStation& base = d.cabin.back();
    const CabinStation& next = d.cabin[d.cabin.size() - 2];
    // The share of the slope covered by a screen 0.38 high. If the next station's top is 0.76
    // above the base, lean is 0.5, and the upper edge lies halfway between the two stations in z.
    // The floor of 0.2 keeps a very flat cabin from dividing by almost nothing, and caps lean at
    // 1.9.
    const float lean = 0.38f / std::max(0.2f, next.yTop - base.yBottom);
    const float z = base.z + (next.z - base.z) * lean;
    const float y = base.yBottom + 0.38f;
    const std::array<Vec3, 4> bottom{Vec3(-base.halfBottom, base.yBottom, base.z),
                                     Vec3(base.halfBottom, base.yBottom, base.z),
                                     Vec3(base.halfBottom, base.yBottom, base.z - 0.04f),
                                     Vec3(-base.halfBottom, base.yBottom, base.z - 0.04f)};
    const std::array<Vec3, 4> top{Vec3(-base.halfTop, y, z), Vec3(base.halfTop, y, z),
                                  Vec3(base.halfTop, y, z - 0.04f),
                                  Vec3(-base.halfTop, y, z - 0.04f)};
    glass.Hexahedron(bottom, top, kGlass);
    // The frame beam runs along the middle of the 0.04 thick glass and 0.03 past each end, so it
    // covers the whole upper edge.
    body.Beam({-base.halfTop - 0.03f, y, z - 0.02f}, {base.halfTop + 0.03f, y, z - 0.02f}, 0.06f,
              frame);
}

void Spoiler(MeshBuilder& b, const VehicleDesign& d, const Color& color) {
    const float tail = d.hull.front().z;
    // The deck height is sampled a little ahead of the tail, close to where the posts stand.
    const float deck = HullTopAt(d, tail + 0.25f);
    // The wing sits 0.28 above the deck but never above 1.34: a deck at 1.0 gives 1.28, while one
    // at 1.1 would give 1.38 and is held at 1.34.
    const float y = std::min(deck + 0.28f, 1.34f);
    for (float side : {-1.0f, 1.0f}) {
        b.Beam({side * 0.5f, deck - 0.05f, tail + 0.28f}, {side * 0.5f, y, tail + 0.2f}, 0.07f,
               color);
        b.Box({side * 0.86f, y - 0.04f, tail + 0.2f}, {0.04f, 0.2f, 0.42f}, Shade(color, 0.8f));
    }
    const std::array<Vec3, 4> bottom{
        Vec3(-0.86f, y - 0.02f, tail + 0.38f), Vec3(0.86f, y - 0.02f, tail + 0.38f),
        Vec3(0.86f, y - 0.02f, tail + 0.02f), Vec3(-0.86f, y - 0.02f, tail + 0.02f)};
    // The upper face rises from 0.02 above y at the leading edge to 0.07 at the trailing edge,
    // while the underside stays flat, making a wedge.
    const std::array<Vec3, 4> top{
        Vec3(-0.86f, y + 0.02f, tail + 0.38f), Vec3(0.86f, y + 0.02f, tail + 0.38f),
        Vec3(0.86f, y + 0.07f, tail + 0.02f), Vec3(-0.86f, y + 0.07f, tail + 0.02f)};
    b.Hexahedron(bottom, top, color);
}

void HoodScoop(MeshBuilder& b, const VehicleDesign& d, const Color& color) {
    const float front = 1.2f;
    const float back = 0.45f;
    // The length is fixed but the heights follow the hull at each end. The underside is sunk 0.04,
    // and the upper face climbs from 0.03 above the hood in front to 0.14 at the back.
    const float yf = HullTopAt(d, front);
    const float yb = HullTopAt(d, back);
    const std::array<Vec3, 4> bottom{Vec3(-0.3f, yb - 0.04f, back), Vec3(0.3f, yb - 0.04f, back),
                                     Vec3(0.3f, yf - 0.04f, front), Vec3(-0.3f, yf - 0.04f, front)};
    const std::array<Vec3, 4> top{Vec3(-0.24f, yb + 0.14f, back), Vec3(0.24f, yb + 0.14f, back),
                                  Vec3(0.26f, yf + 0.03f, front), Vec3(-0.26f, yf + 0.03f, front)};
    b.Hexahedron(bottom, top, color);
}

void TruckBed(MeshBuilder& b, const VehicleDesign& d, const Color& body, const Color& accent) {
    // A single sample at z = -1.2 stands for the whole bed floor, and walls, rails and slats are
    // all measured from it.
    const float floor = HullTopAt(d, -1.2f);
    const float back = d.hull.front().z;
    const float front = d.cabin.front().z - 0.02f;
    const float rail = floor + 0.26f;
    for (float side : {-1.0f, 1.0f}) {
        // The wall runs from 0.04 under the floor up to the rail, so its centre is the mean of the
        // two and its height 0.3.
        b.Box({side * 0.83f, 0.5f * (floor - 0.04f + rail), 0.5f * (back + front)},
              {0.12f, rail - floor + 0.04f, front - back}, body);
        b.Box({side * 0.83f, rail + 0.02f, 0.5f * (back + front)},
              {0.15f, 0.05f, front - back + 0.02f}, accent);
    }
    // The tailgate reaches x = 0.81 on each side, which ends inside the side walls at 0.77 to 0.89
    // and leaves the corners closed.
    b.Box({0, 0.5f * (floor - 0.04f + rail), back + 0.03f}, {1.62f, rail - floor + 0.04f, 0.1f},
          body);
    // The spacing is fixed, not fitted to the bed. The last slat is centred 1.26 ahead of the
    // tail, so a shorter bed would push it into the cabin.
    for (int i = 0; i < 4; ++i) {
        const float z = back + 0.3f + 0.32f * static_cast<float>(i);
        b.Box({0, floor + 0.01f, z}, {1.5f, 0.04f, 0.1f}, kTrim);
    }
    // A bull bar across the nose.
    const HullStation& nose = d.hull.back();
    for (float side : {-1.0f, 1.0f}) {
        b.Beam({side * 0.5f, nose.yBottom, nose.z - 0.05f},
               {side * 0.5f, nose.yTop + 0.05f, nose.z + 0.04f}, 0.07f, accent);
    }
    b.Beam({-0.62f, nose.yShoulder, nose.z + 0.02f}, {0.62f, nose.yShoulder, nose.z + 0.02f}, 0.07f,
           accent);
}

// Most positions here are constants that fit one hull shape; just the axles, wheel radius and nose
// come from the design. Changing the buggy's hull stations means checking these numbers too.
void BuggyParts(MeshBuilder& b, const VehicleDesign& d, const Color& accent) {
    b.Box({0, 0.8f, -1.42f}, {0.64f, 0.4f, 0.6f}, Color{0.22f, 0.22f, 0.25f, 1});
    for (float side : {-1.0f, 1.0f}) {
        // The pipes begin inside the box above, which spans z = -1.72 to -1.12, and come out
        // through its back.
        b.Cylinder({side * 0.18f, 0.82f, -1.6f}, {side * 0.22f, 0.98f, -1.97f}, 0.06f, 6, kMetal);
        b.Beam({side * 0.74f, 0.46f, 0.72f}, {side * 0.74f, 0.46f, -0.7f}, 0.08f, accent);
        for (float axle : d.axles) {
            b.Beam({side * 0.45f, 0.45f, axle}, {side * 0.62f, d.wheelRadius, axle}, 0.07f, kTrim);
        }
    }
    const HullStation& nose = d.hull.back();
    b.Box({0, nose.yBottom, nose.z - 0.12f}, {0.8f, 0.08f, 0.3f}, kTrim);
}

// Apart from axles and wheel radius everything is placed by constants, so these parts must be
// moved by hand if the formula hull changes. Multiplying x by side mirrors each part.
void FormulaParts(MeshBuilder& b, const VehicleDesign& d, const Color& body, const Color& accent) {
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side * 0.26f;
        const float x1 = side * 0.64f;
        const std::array<Vec3, 4> bottom{Vec3(x0, 0.16f, -1.0f), Vec3(x1, 0.16f, -1.0f),
                                         Vec3(x1, 0.16f, 0.15f), Vec3(x0, 0.16f, 0.15f)};
        // The outer upper edge is drawn in by 0.1 at the back and 0.06 in front, so the pod's
        // flank leans inwards. Subtracting side times the amount moves it towards the centre on
        // both sides.
        const std::array<Vec3, 4> top{Vec3(x0, 0.46f, -1.0f), Vec3(x1 - side * 0.1f, 0.38f, -1.0f),
                                      Vec3(x1 - side * 0.06f, 0.34f, 0.15f),
                                      Vec3(x0, 0.42f, 0.15f)};
        b.Hexahedron(bottom, top, body);
        // Front wing end plates, rear wing end plates.
        b.Box({side * 0.97f, 0.19f, 1.84f}, {0.04f, 0.22f, 0.32f}, accent);
        // The rear wing below is 1.52 wide and ends at x = 0.76, the middle of these plates, so
        // the parts overlap. The front wing likewise ends at 0.96, inside plates that span 0.95 to
        // 0.99.
        b.Box({side * 0.76f, 0.78f, -1.78f}, {0.04f, 0.48f, 0.44f}, Shade(accent, 0.8f));
        b.Beam({side * 0.12f, 0.14f, 1.86f}, {side * 0.06f, 0.27f, 1.8f}, 0.04f, kTrim);
        for (float axle : d.axles) {
            // Two arms for each wheel start 0.06 ahead of and behind the axle and meet near the
            // hub, forming a V from above.
            b.Beam({side * 0.2f, 0.3f, axle + 0.06f}, {side * 0.6f, d.wheelRadius, axle}, 0.05f,
                   kTrim);
            b.Beam({side * 0.2f, 0.22f, axle - 0.06f}, {side * 0.6f, d.wheelRadius - 0.08f, axle},
                   0.05f, kTrim);
        }
    }
    b.Box({0, 0.11f, 1.86f}, {1.92f, 0.05f, 0.3f}, accent);
    b.Box({0, 0.92f, -1.78f}, {1.52f, 0.07f, 0.38f}, accent);
    b.Beam({0, 0.4f, -1.6f}, {0, 0.9f, -1.72f}, 0.06f, kTrim);
    // The airbox over the engine, behind the driver's head.
    const std::array<Vec3, 4> bottom{Vec3(-0.2f, 0.5f, -0.95f), Vec3(0.2f, 0.5f, -0.95f),
                                     Vec3(0.2f, 0.5f, -0.4f), Vec3(-0.2f, 0.5f, -0.4f)};
    const std::array<Vec3, 4> top{Vec3(-0.12f, 0.84f, -0.85f), Vec3(0.12f, 0.84f, -0.85f),
                                  Vec3(0.12f, 0.86f, -0.58f), Vec3(-0.12f, 0.86f, -0.58f)};
    b.Hexahedron(bottom, top, body);
    // The halo over the cockpit.
    b.Beam({-0.26f, 0.5f, -0.62f}, {-0.2f, 0.8f, -0.36f}, 0.05f, kTrim);
    b.Beam({0.26f, 0.5f, -0.62f}, {0.2f, 0.8f, -0.36f}, 0.05f, kTrim);
    // Both tubes run 0.02 past the centre line, so they cross at the front and the strut below
    // starts within the joint.
    b.Beam({-0.2f, 0.8f, -0.36f}, {0.02f, 0.82f, 0.06f}, 0.05f, kTrim);
    b.Beam({0.2f, 0.8f, -0.36f}, {-0.02f, 0.82f, 0.06f}, 0.05f, kTrim);
    b.Beam({0, 0.82f, 0.04f}, {0, 0.45f, 0.32f}, 0.05f, kTrim);
}

void SteeringWheel(MeshBuilder& b, const VehicleDesign& d) {
    const float s = d.driverScale;
    // The offset is scaled like the driver in BuildDriver, which keeps the wheel at the same place
    // relative to the hands. A scale of 0.9 puts it 0.27 above and 0.378 ahead of the seat.
    const Vec3 center = d.seat + s * Vec3(0, 0.3f, 0.42f);
    // Tilted up and back towards the driver. It is normalised so that the 0.04 below is the true
    // thickness.
    const Vec3 facing = glm::normalize(Vec3(0, 0.45f, -1.0f));
    b.Cylinder(center, center + 0.04f * facing, 0.14f * s, 8, kTrim);
}

void AddHeadLights(MeshBuilder& b, const VehicleLook& look, const VehicleDesign& d) {
    const HullStation& nose = d.hull.back();
    const float y = 0.5f * (nose.yShoulder + nose.yTop);
    // A Formula look gets no boxes at all, which leaves the builder empty and the headlight mesh
    // null.
    if (look.shape != VehicleShape::Formula) {
        for (float side : {-1.0f, 1.0f}) {
            b.Box({side * (nose.halfShoulder - 0.2f), y, nose.z}, {0.26f, 0.09f, 0.06f}, kWhite);
        }
    }
    if (look.shape == VehicleShape::Truck || look.shape == VehicleShape::Buggy) {
        // Trucks and buggies carry a light bar on the roof's front station, so their designs must
        // have a cabin with a valid roofTo.
        const CabinStation& front = d.cabin[d.roofTo];
        // The bar is 0.06 high, so on a truck it starts 0.04 above yTop, just over a closed roof's
        // panel at 0.035.
        const float top = front.yTop + (look.shape == VehicleShape::Truck ? 0.07f : 0.05f);
        b.Box({0, top, front.z - 0.08f}, {0.8f, 0.06f, 0.08f}, kWhite);
    }
}

void AddTailLights(MeshBuilder& b, const VehicleDesign& d) {
    const HullStation& tail = d.hull.front();
    const float y = 0.5f * (tail.yShoulder + tail.yTop);
    const float edge = tail.halfShoulder;
    // Each case adds at least one box, so the tail light mesh is never empty and is built without
    // a check.
    switch (d.tail) {
        case TailLights::Pair:
            for (float side : {-1.0f, 1.0f})
                b.Box({side * (edge - 0.2f), y, tail.z}, {0.28f, 0.12f, 0.06f}, kWhite);
            break;
        case TailLights::Bar:
            // The bar stops 0.15 short of the shoulder on each side: an edge of 0.9 gives a width
            // of 1.5.
            b.Box({0, y, tail.z}, {2.0f * edge - 0.3f, 0.07f, 0.06f}, kWhite);
            break;
        case TailLights::Quad:
            for (float side : {-1.0f, 1.0f}) {
                b.Box({side * (edge - 0.17f), y, tail.z}, {0.22f, 0.1f, 0.06f}, kWhite);
                // Centred 0.27 further in than its neighbour and 0.22 wide, which leaves a gap of
                // 0.05 between the two lamps.
                b.Box({side * (edge - 0.44f), y, tail.z}, {0.22f, 0.1f, 0.06f}, kWhite);
            }
            break;
        case TailLights::Centre:
            // A fixed place that ignores the tail station, unlike the other cases.
            b.Box({0, 0.36f, -1.72f}, {0.14f, 0.1f, 0.06f}, kWhite);
            break;
    }
}

}  // namespace

// Body and glass are filled side by side, since an open car's windshield adds to both. Build is
// called only after every helper has run.
VehicleBodyMeshes BuildVehicleBody(const VehicleLook& look, const VehicleDesign& d) {
    MeshBuilder body("vehicle-body");
    std::vector<std::vector<Vec3>> hull;
    for (const HullStation& s : d.hull) hull.push_back(HullRing(s));
    body.Loft(hull, look.body);

    const bool formula = look.shape == VehicleShape::Formula;
    if (formula) {
        FormulaParts(body, d, look.body, look.accent);
    } else {
        Bumpers(body, d, Shade(look.accent, 0.9f));
    }
    const std::vector<StripeLine> lines = StripeLines(look);
    for (const StripeLine& line : lines) Stripe(body, d, line.x, line.halfWidth, look.accent);
    if (look.stripes == StripeKind::Side) FlankStripes(body, d, look.accent);
    if (look.shape == VehicleShape::Muscle) HoodScoop(body, d, Shade(look.accent, 0.85f));
    if (look.shape == VehicleShape::Truck) TruckBed(body, d, look.body, look.accent);
    if (look.shape == VehicleShape::Buggy) BuggyParts(body, d, look.accent);
    // FormulaParts already brings its own rear wing, so the spoiler setting has no effect on that
    // shape.
    if (look.spoiler && !formula) Spoiler(body, d, look.accent);
    SteeringWheel(body, d);

    MeshBuilder glass("vehicle-glass");
    // The roof helpers read d.cabin without checking it, so a design with no cabin skips them
    // whatever its roof kind.
    if (!d.cabin.empty()) {
        switch (look.roof) {
            case RoofKind::Closed: {
                std::vector<std::vector<Vec3>> rings;
                for (const CabinStation& s : d.cabin) rings.push_back(CabinRing(s));
                glass.Loft(rings, kGlass);
                CabinFrame(body, d, 0.06f, look.body);
                Roof(body, d, d.accentRoof ? look.accent : look.body);
                // The stripes carry on over the roof.
                for (const StripeLine& line : lines) {
                    std::vector<std::vector<Vec3>> stripe;
                    for (int i = d.roofFrom; i <= d.roofTo; ++i) {
                        const CabinStation& s = d.cabin[i];
                        // The band spans 0.01 to 0.042 above yTop. As the roof panel's upper face
                        // is at 0.035, 0.007 of it shows and the rest is buried.
                        const float y = s.yTop + 0.03f;
                        const float x0 = line.x - line.halfWidth;
                        const float x1 = line.x + line.halfWidth;
                        stripe.push_back({{x0, y - 0.02f, s.z},
                                          {x1, y - 0.02f, s.z},
                                          {x1, y + 0.012f, s.z},
                                          {x0, y + 0.012f, s.z}});
                    }
                    body.Loft(stripe, look.accent);
                }
                break;
            }
            case RoofKind::Open:
                Windshield(glass, body, d, look.body);
                RollHoop(body, d, look.accent);
                break;
            case RoofKind::Cage: {
                CabinFrame(body, d, 0.08f, look.accent);
                const CabinStation& a = d.cabin[d.roofFrom];
                const CabinStation& c = d.cabin[d.roofTo];
                // Two diagonals cross between the opposite corners of the roof. A cage adds
                // nothing to glass, so that mesh stays null.
                body.Beam({-a.halfTop, a.yTop, a.z}, {c.halfTop, c.yTop, c.z}, 0.07f, look.accent);
                body.Beam({a.halfTop, a.yTop, a.z}, {-c.halfTop, c.yTop, c.z}, 0.07f, look.accent);
                break;
            }
        }
    }

    MeshBuilder head("vehicle-headlights", false);
    AddHeadLights(head, look, d);
    MeshBuilder tail("vehicle-taillights", false);
    AddTailLights(tail, d);

    VehicleBodyMeshes meshes;
    meshes.body = body.Build();
    // A builder without triangles leaves its mesh null, which BuildVehicle tests before adding the
    // object.
    if (glass.triangleCount() > 0) meshes.glass = glass.Build();
    if (head.triangleCount() > 0) meshes.headLights = head.Build();
    meshes.tailLights = tail.Build();
    return meshes;
}

}  // namespace art
