#pragma once

#include "art/MeshBuilder.h"
#include "platform/engine/Math.h"

namespace art {

// Slanted hazard stripes as thin plates sunk into the -z and +z faces (at z0 and z1) of a bar
// spanning x0..x1 and y0..y1.
void HazardStripes(MeshBuilder& b, float x0, float x1, float y0, float y1, float z0, float z1,
                   const engine::Color& color);

// A checkerboard of flat squares on the parallelogram from `corner` along `across` and `up`,
// seen from the side `facing` points to.
void Checker(MeshBuilder& b, const engine::Vec3& corner, const engine::Vec3& across,
             const engine::Vec3& up, int columns, int rows, const engine::Color& a,
             const engine::Color& c, const engine::Vec3& facing);

}  // namespace art
