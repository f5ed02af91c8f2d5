/*
 * Turns the JSON description of a vehicle into measurements that a body can be built from.
 * ReadVehicleLook comes first and settles each choice, with some defaults depending on the shape
 * already read. DesignFor then picks that shape's fixed table of hull and cabin stations and
 * adjusts it for six wheels and for a driver under a closed roof. VehicleKey condenses the same
 * look into a cache key, and HullTopAt reads heights back out of a finished design. Nothing here
 * keeps state between calls.
 */
#include "art/VehicleDesign.h"

#include <algorithm>

#include "art/Look.h"
#include "art/SharedMeshes.h"

namespace art {

namespace {

// The driver meshes stack to 0.72, a neck joint at 0.36 plus a helmet reaching 0.36 above it, so
// this figure leaves 0.02 over. Change it together with those meshes, or the fit under a roof goes
// wrong.
constexpr float kDriverHeight = 0.74f;  // hips to helmet top at full size

// Any name not tested here, "hatch" included, ends as Hatch. A new shape needs a line here, an
// entry in the choice list of ReadVehicleLook and a case in DesignFor.
VehicleShape ShapeNamed(const std::string& name) {
    if (name == "sports") return VehicleShape::Sports;
    if (name == "buggy") return VehicleShape::Buggy;
    if (name == "muscle") return VehicleShape::Muscle;
    if (name == "truck") return VehicleShape::Truck;
    if (name == "formula") return VehicleShape::Formula;
    return VehicleShape::Hatch;
}

// Wheel sizes and tail lights are not set here, so the hatch takes the defaults of VehicleDesign.
VehicleDesign Hatch() {
    VehicleDesign d;
    d.hull = {{-1.85f, 0.22f, 0.5f, 0.68f, 0.78f, 0.86f, 0.72f},
              {-1.3f, 0.18f, 0.52f, 0.7f, 0.84f, 0.92f, 0.76f},
              {1.2f, 0.18f, 0.5f, 0.68f, 0.82f, 0.9f, 0.74f},
              {1.85f, 0.22f, 0.4f, 0.55f, 0.72f, 0.8f, 0.66f}};
    d.cabin = {{-1.78f, 0.62f, 1.05f, 0.74f, 0.6f},
               {-1.45f, 0.62f, 1.3f, 0.76f, 0.62f},
               {0.2f, 0.62f, 1.3f, 0.76f, 0.62f},
               {0.8f, 0.6f, 0.72f, 0.74f, 0.68f}};
    // Stations 1 and 2 are both 1.3 high, so the roof panel between them is level, while stations
    // 0 and 3 are lower and give the slopes behind and ahead of it. These are indices into cabin
    // and must move if a station is inserted.
    d.roofFrom = 1;
    d.roofTo = 2;
    d.axles = {1.2f, -1.25f};
    d.seat = {-0.3f, 0.4f, -0.35f};
    d.accentRoof = true;
    return d;
}

VehicleDesign Sports() {
    VehicleDesign d;
    d.hull = {{-2.0f, 0.22f, 0.5f, 0.7f, 0.76f, 0.88f, 0.7f},
              {-1.2f, 0.18f, 0.52f, 0.72f, 0.84f, 0.96f, 0.76f},
              {0.4f, 0.18f, 0.48f, 0.64f, 0.84f, 0.94f, 0.74f},
              {1.3f, 0.18f, 0.46f, 0.58f, 0.82f, 0.92f, 0.72f},
              {2.0f, 0.2f, 0.32f, 0.4f, 0.7f, 0.78f, 0.6f}};
    d.cabin = {{-1.65f, 0.6f, 0.74f, 0.74f, 0.64f},
               {-0.85f, 0.58f, 1.05f, 0.76f, 0.52f},
               {-0.25f, 0.58f, 1.05f, 0.76f, 0.52f},
               {0.5f, 0.56f, 0.64f, 0.74f, 0.7f}};
    // The roof is level at 1.05 here, which leaves (1.05 - 0.07 - 0.32) / 0.74, about 0.89, as the
    // driver's scale when it is closed.
    d.roofFrom = 1;
    d.roofTo = 2;
    d.axles = {1.25f, -1.25f};
    d.seat = {-0.3f, 0.32f, -0.45f};
    d.tail = TailLights::Bar;
    return d;
}

VehicleDesign Buggy() {
    VehicleDesign d;
    d.hull = {{-1.7f, 0.38f, 0.62f, 0.72f, 0.5f, 0.58f, 0.48f},
              {-0.8f, 0.35f, 0.62f, 0.75f, 0.6f, 0.66f, 0.55f},
              {1.2f, 0.35f, 0.6f, 0.72f, 0.55f, 0.62f, 0.5f},
              {1.9f, 0.42f, 0.55f, 0.62f, 0.35f, 0.42f, 0.3f}};
    d.cabin = {{-0.9f, 0.7f, 1.36f, 0.56f, 0.46f},
               {0.1f, 0.7f, 1.36f, 0.56f, 0.46f},
               {0.65f, 0.68f, 0.98f, 0.54f, 0.44f}};
    // The cabin has only three stations and its roof begins at the first, so the rear stays at
    // full height instead of sloping down.
    d.roofFrom = 0;
    d.roofTo = 1;
    d.wheelRadius = 0.5f;
    d.wheelWidth = 0.4f;
    d.trackHalf = 0.78f;
    d.axles = {1.3f, -1.25f};
    d.seat = {0.0f, 0.55f, -0.4f};
    return d;
}

VehicleDesign Muscle() {
    VehicleDesign d;
    d.hull = {{-2.0f, 0.25f, 0.58f, 0.76f, 0.82f, 0.92f, 0.78f},
              {-1.25f, 0.2f, 0.6f, 0.78f, 0.88f, 0.98f, 0.82f},
              {-0.1f, 0.2f, 0.56f, 0.74f, 0.86f, 0.95f, 0.8f},
              {1.3f, 0.2f, 0.55f, 0.72f, 0.86f, 0.95f, 0.8f},
              {2.0f, 0.25f, 0.5f, 0.64f, 0.78f, 0.86f, 0.74f}};
    d.cabin = {{-1.55f, 0.7f, 0.84f, 0.76f, 0.68f},
               {-0.95f, 0.7f, 1.2f, 0.78f, 0.58f},
               {-0.4f, 0.7f, 1.2f, 0.78f, 0.58f},
               {0.2f, 0.68f, 0.76f, 0.76f, 0.7f}};
    d.roofFrom = 1;
    d.roofTo = 2;
    d.wheelRadius = 0.4f;
    d.wheelWidth = 0.36f;
    d.trackHalf = 0.82f;
    d.axles = {1.3f, -1.25f};
    // The seat's z of -0.7 lies between the roof stations at -0.95 and -0.4, which keeps the
    // driver beneath the panel.
    d.seat = {-0.3f, 0.38f, -0.7f};
    d.tail = TailLights::Quad;
    return d;
}

VehicleDesign Truck() {
    VehicleDesign d;
    d.hull = {{-2.0f, 0.3f, 0.68f, 0.88f, 0.86f, 0.95f, 0.84f},
              {0.0f, 0.28f, 0.68f, 0.88f, 0.86f, 0.95f, 0.84f},
              {1.3f, 0.28f, 0.66f, 0.86f, 0.86f, 0.95f, 0.84f},
              {2.0f, 0.3f, 0.6f, 0.8f, 0.8f, 0.88f, 0.78f}};
    // The cabin starts at z = -0.5 while the hull runs back to -2.0, leaving a level deck 1.5 long
    // at height 0.88 behind it.
    d.cabin = {{-0.5f, 0.82f, 1.26f, 0.8f, 0.72f},
               {-0.4f, 0.82f, 1.32f, 0.8f, 0.7f},
               {0.55f, 0.82f, 1.32f, 0.8f, 0.7f},
               {0.95f, 0.8f, 0.9f, 0.8f, 0.76f}};
    d.roofFrom = 1;
    d.roofTo = 2;
    d.wheelRadius = 0.42f;
    d.wheelWidth = 0.34f;
    d.trackHalf = 0.82f;
    d.axles = {1.3f, -1.2f};
    d.seat = {-0.3f, 0.55f, 0.0f};
    return d;
}

VehicleDesign Formula() {
    VehicleDesign d;
    d.hull = {{-1.7f, 0.18f, 0.36f, 0.44f, 0.22f, 0.26f, 0.18f},
              {-0.9f, 0.16f, 0.42f, 0.62f, 0.34f, 0.4f, 0.26f},
              {0.2f, 0.16f, 0.4f, 0.5f, 0.32f, 0.36f, 0.28f},
              {1.0f, 0.2f, 0.33f, 0.42f, 0.2f, 0.24f, 0.18f},
              {2.0f, 0.22f, 0.26f, 0.3f, 0.08f, 0.1f, 0.07f}};
    // No cabin stations are given, so DesignFor leaves the driver at full size even when the look
    // asks for a closed roof. The hull is at most 0.4 in half width against a trackHalf of 0.76,
    // which puts the wheels outside the body.
    d.wheelRadius = 0.38f;
    d.wheelWidth = 0.42f;
    d.trackHalf = 0.76f;
    d.axles = {1.3f, -1.25f};
    d.seat = {0.0f, 0.24f, -0.3f};
    d.tail = TailLights::Centre;
    return d;
}

}  // namespace

VehicleLook ReadVehicleLook(const nlohmann::json& given) {
    const Look look(given, "vehicle");
    VehicleLook v;
    // The shape has to be read first, because the usual wheel count, roof and stripes below all
    // depend on it.
    v.shape = ShapeNamed(look.Choice("shape", "hatch|sports|buggy|muscle|truck|formula", "hatch"));
    v.body = look.Color("body", {0.89f, 0.23f, 0.18f, 1});
    v.accent = look.Color("accent", {0.96f, 0.96f, 0.96f, 1});
    v.driver = look.Color("driver", {0.16f, 0.36f, 0.84f, 1});
    const int usual = v.shape == VehicleShape::Truck ? 6 : 4;
    v.wheels = look.Int("wheels", usual, 4, 6);
    // A count of 5 lies inside the range 4 to 6 but has no axle layout, so it falls back to the
    // shape's usual number: 6 for a truck, 4 for the rest.
    if (v.wheels != 4 && v.wheels != 6) v.wheels = usual;
    v.spoiler = look.Bool("spoiler", false);
    const std::string usualRoof = v.shape == VehicleShape::Buggy     ? "cage"
                                  : v.shape == VehicleShape::Formula ? "open"
                                                                     : "closed";
    const std::string roof = look.Choice("roof", "closed|open|cage", usualRoof);
    v.roof = roof == "open" ? RoofKind::Open : roof == "cage" ? RoofKind::Cage : RoofKind::Closed;
    const std::string usualStripes =
        v.shape == VehicleShape::Sports || v.shape == VehicleShape::Muscle ? "twin"
        : v.shape == VehicleShape::Formula                                 ? "center"
                                                                           : "none";
    const std::string stripes = look.Choice("stripes", "none|twin|center|side", usualStripes);
    v.stripes = stripes == "twin"     ? StripeKind::Twin
                : stripes == "center" ? StripeKind::Center
                : stripes == "side"   ? StripeKind::Side
                                      : StripeKind::None;
    return v;
}

// Every field of VehicleLook goes into the key. A field added there must be added here too, or two
// different looks would share one cached mesh.
std::string VehicleKey(const VehicleLook& v) {
    return MeshKey(
        "vehicle",
        {static_cast<float>(v.shape), static_cast<float>(v.wheels), v.spoiler ? 1.0f : 0.0f,
         static_cast<float>(v.roof), static_cast<float>(v.stripes)},
        {v.body, v.accent, v.driver});
}

VehicleDesign DesignFor(const VehicleLook& look) {
    VehicleDesign d;
    // Each case fills hull and axles, which the six-wheel step below reads with front() and
    // back(); those calls need non-empty vectors.
    switch (look.shape) {
        case VehicleShape::Hatch:
            d = Hatch();
            break;
        case VehicleShape::Sports:
            d = Sports();
            break;
        case VehicleShape::Buggy:
            d = Buggy();
            break;
        case VehicleShape::Muscle:
            d = Muscle();
            break;
        case VehicleShape::Truck:
            d = Truck();
            break;
        case VehicleShape::Formula:
            d = Formula();
            break;
    }
    if (look.wheels == 6) {
        // A second rear axle behind the first, both clear of the tail and of each other.
        const float gap = 2.0f * d.wheelRadius + 0.08f;
        // The new pair is centred on the old rear axle unless that would push the last wheel past
        // the tail. For the truck, gap is 0.92 and centring gives -1.66, but the tail limit is
        // -2.0 + 0.42 = -1.58, so the axles become 1.3, -0.66 and -1.58.
        const float last = std::max(d.axles.back() - 0.5f * gap, d.hull.front().z + d.wheelRadius);
        d.axles = {d.axles.front(), last + gap, last};
    }
    // Only a closed roof limits the driver; under an open or cage roof the scale stays 1.
    if (!d.cabin.empty() && look.roof == RoofKind::Closed) {
        // Shrink the driver to sit under the roof.
        float roof = d.cabin[d.roofFrom].yTop;
        // The lowest roof station decides, so the helmet also fits where a roof slopes. Both ends
        // of the range count.
        for (int i = d.roofFrom; i <= d.roofTo; ++i) roof = std::min(roof, d.cabin[i].yTop);
        // The 0.07 is headroom below the roof. The truck gives (1.32 - 0.07 - 0.55) / 0.74, about
        // 0.95, while the hatch gives 1.12 and is held at 1, so a tall cabin never enlarges the
        // driver.
        d.driverScale = std::clamp((roof - 0.07f - d.seat.y) / kDriverHeight, 0.5f, 1.0f);
    }
    return d;
}

// Heights beyond either end are held at the end station's value. The hull must not be empty, and
// its stations must run from tail to nose, since the first one at or ahead of z closes the
// interval.
float HullTopAt(const VehicleDesign& d, float z) {
    if (z <= d.hull.front().z) return d.hull.front().yTop;
    for (std::size_t i = 0; i + 1 < d.hull.size(); ++i) {
        const HullStation& a = d.hull[i];
        const HullStation& b = d.hull[i + 1];
        // Linear blend between the two stations. On the hatch, z = 1.525 is halfway from 1.2 to
        // 1.85, so the tops 0.68 and 0.55 give 0.615.
        if (z <= b.z) return a.yTop + (b.yTop - a.yTop) * (z - a.z) / (b.z - a.z);
    }
    return d.hull.back().yTop;
}

}  // namespace art
