#pragma once

#include "platform/engine/render/Mesh.h"

namespace art {

// A wheel on its axle along x, centred on the origin; the hub faces -x when `side` is -1 (a left
// wheel) and +x when it is +1.
engine::MeshRef WheelMesh(float radius, float width, float side, const engine::Color& rim);

// The driver's pieces, each around its joint: the torso stands on the hips, the head on the neck
// and an arm reaches forward (+z) from its shoulder.
engine::MeshRef DriverTorsoMesh(const engine::Color& suit);
engine::MeshRef DriverHeadMesh(const engine::Color& helmet);
engine::MeshRef DriverArmMesh(const engine::Color& suit);

// Where the joints sit, from the hips.
inline constexpr float kNeckHeight = 0.36f;
inline constexpr float kShoulderHeight = 0.32f;
inline constexpr float kShoulderHalf = 0.19f;

}  // namespace art
