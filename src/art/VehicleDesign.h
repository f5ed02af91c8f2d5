#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace art {

enum class VehicleShape { Hatch, Sports, Buggy, Muscle, Truck, Formula };
enum class RoofKind { Closed, Open, Cage };
// Racing stripes: none, two down the middle, one wide one, or one along each flank.
enum class StripeKind { None, Twin, Center, Side };

// A vehicle's "look" from content, read with defaults for whatever is missing or wrong. Besides
// the fields every vehicle has, "stripes" (none|twin|center|side) is optional.
struct VehicleLook {
    VehicleShape shape = VehicleShape::Hatch;
    engine::Color body, accent, driver;
    int wheels = 4;
    bool spoiler = false;
    RoofKind roof = RoofKind::Closed;
    StripeKind stripes = StripeKind::None;
};

VehicleLook ReadVehicleLook(const nlohmann::json& look);
// Tells looks apart for the mesh cache.
std::string VehicleKey(const VehicleLook& look);

// A cross-section of the lower body at `z`: bottom, shoulder (widest) and top heights with their
// half widths.
struct HullStation {
    float z, yBottom, yShoulder, yTop, halfBottom, halfShoulder, halfTop;
};
// A cross-section of the cabin (glasshouse) at `z`.
struct CabinStation {
    float z, yBottom, yTop, halfBottom, halfTop;
};

enum class TailLights { Pair, Bar, Quad, Centre };

// Where everything of one body shape goes. The body is lofted through the stations, nose last.
struct VehicleDesign {
    std::vector<HullStation> hull;    // from the tail (-z) to the nose (+z)
    std::vector<CabinStation> cabin;  // the same way; empty for an open-wheel racer
    int roofFrom = 0, roofTo = 0;     // cabin stations that carry the roof panel
    float wheelRadius = 0.36f, wheelWidth = 0.32f, trackHalf = 0.8f;
    std::vector<float> axles;  // z of each axle, front first
    engine::Vec3 seat{0.0f};   // the driver's hips
    float driverScale = 1;
    TailLights tail = TailLights::Pair;
    bool accentRoof = false;  // a two-tone roof
};

VehicleDesign DesignFor(const VehicleLook& look);

// The hull's top height at `z`, between its stations.
float HullTopAt(const VehicleDesign& design, float z);

}  // namespace art
