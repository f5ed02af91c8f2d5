#pragma once

#include "art/VehicleDesign.h"
#include "platform/engine/render/Mesh.h"

namespace art {

// The meshes of a vehicle's body; any of them may be null when the look has none.
struct VehicleBodyMeshes {
    engine::MeshRef body;        // lit, vertex-coloured, closed
    engine::MeshRef glass;       // see-through windows
    engine::MeshRef headLights;  // glow
    engine::MeshRef tailLights;  // glow
};

VehicleBodyMeshes BuildVehicleBody(const VehicleLook& look, const VehicleDesign& design);

}  // namespace art
