/*
 * Builds the game object tree of a vehicle from its look JSON. BuildVehicle reads the look,
 * derives a design from it, fetches the body meshes shared under the look's key, then hangs body,
 * wheels and driver under one "Vehicle" object. The design supplies the positions, so every part
 * agrees on the same axles, seat and scale.
 */
#include <string>

#include "art/Art.h"
#include "art/Colors.h"
#include "art/Parts.h"
#include "art/SharedMeshes.h"
#include "art/VehicleBody.h"
#include "art/VehicleDesign.h"
#include "art/VehicleParts.h"

namespace art {

namespace {

using engine::Vec3;

const engine::Color kHeadLight{1.0f, 0.96f, 0.8f, 1};
const engine::Color kTailLight{1.0f, 0.12f, 0.1f, 1};
const engine::Color kGlassTint{1, 1, 1, 0.5f};

// Body meshes are shared by every vehicle of the same look.
const VehicleBodyMeshes& BodyMeshes(const VehicleLook& look, const VehicleDesign& design) {
    // The key covers the look alone, which suffices while the design is derived purely from that
    // look.
    return Shared<VehicleBodyMeshes>(VehicleKey(look),
                                     [&] { return BuildVehicleBody(look, design); });
}

void BuildDriver(engine::GameObject* vehicle, const VehicleLook& look, const VehicleDesign& d) {
    engine::GameObject* driver = Child(vehicle, "Driver", d.seat);
    // Neck and shoulder offsets below are in the driver's own space, so they shrink with this
    // scale.
    driver->transform.localScale = Vec3(d.driverScale);
    const engine::Color suit = Shade(look.driver, 0.8f);
    AddSolid(Child(driver, "Torso"), DriverTorsoMesh(suit));
    AddSolid(Child(driver, "Head", Vec3(0, kNeckHeight, 0)), DriverHeadMesh(look.driver));
    AddSolid(Child(driver, "ArmL", Vec3(-kShoulderHalf, kShoulderHeight, 0)), DriverArmMesh(suit));
    AddSolid(Child(driver, "ArmR", Vec3(kShoulderHalf, kShoulderHeight, 0)), DriverArmMesh(suit));
}

}  // namespace

engine::GameObject* BuildVehicle(const nlohmann::json& lookJson, engine::GameObject* parent) {
    const VehicleLook look = ReadVehicleLook(lookJson);
    const VehicleDesign design = DesignFor(look);
    const VehicleBodyMeshes& meshes = BodyMeshes(look, design);

    engine::GameObject* vehicle = Child(parent, "Vehicle");
    engine::GameObject* body = Child(vehicle, "Body");
    AddSolid(body, meshes.body);
    // Glass and headlights can be null, while body and tail lights are built for every look.
    if (meshes.glass) AddTranslucent(Child(body, "Glass"), meshes.glass, kGlassTint, false);
    if (meshes.headLights) AddGlow(Child(body, "HeadLights"), meshes.headLights, kHeadLight);
    AddGlow(Child(body, "TailLights"), meshes.tailLights, kTailLight);

    int index = 0;
    for (float axle : design.axles) {
        for (float side : {-1.0f, 1.0f}) {
            // Raising the centre by the radius rests the wheel on y = 0.
            engine::GameObject* wheel =
                Child(vehicle, "Wheel" + std::to_string(index++),
                      Vec3(side * design.trackHalf, design.wheelRadius, axle));
            AddSolid(wheel, WheelMesh(design.wheelRadius, design.wheelWidth, side, look.accent));
        }
    }
    BuildDriver(vehicle, look, design);
    return vehicle;
}

}  // namespace art
