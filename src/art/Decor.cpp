/*
 * Adds repeated markings to a mesh that the caller is building: leaning hazard stripes on a bar
 * and checkerboards on a flat area.
 */
#include "art/Decor.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace art {

using engine::Vec3;

void HazardStripes(MeshBuilder& b, float x0, float x1, float y0, float y1, float z0, float z1,
                   const engine::Color& color) {
    // Stripe spacing follows the bar's height. A bar 0.8 high and 3.61 long has a pitch of 0.88,
    // so 4 stripes, centred along it. A bar shorter than one pitch still gets one stripe.
    const float pitch = std::max(0.35f, 1.1f * (y1 - y0));
    const int count = std::max(1, static_cast<int>(std::floor((x1 - x0) / pitch)));
    const float start = 0.5f * (x0 + x1) - 0.5f * pitch * static_cast<float>(count - 1);
    const float w = 0.22f * pitch;
    // Half width and lean add up to 0.4 of the pitch, so a stripe covers 0.8 of it and neighbours
    // stay apart.
    const float lean = 0.18f * pitch;
    for (int i = 0; i < count; ++i) {
        const float x = start + pitch * static_cast<float>(i);
        for (float z : {z0, z1}) {
            auto ring = [&](float y, float shift) {
                return std::array<Vec3, 4>{
                    Vec3(x - w + shift, y, z - 0.02f), Vec3(x + w + shift, y, z - 0.02f),
                    Vec3(x + w + shift, y, z + 0.02f), Vec3(x - w + shift, y, z + 0.02f)};
            };
            // Bottom and top shift opposite ways, which slants the plate while its middle stays at
            // x.
            b.Hexahedron(ring(y0 + 0.01f, -lean), ring(y1 - 0.01f, lean), color);
        }
    }
}

void Checker(MeshBuilder& b, const Vec3& corner, const Vec3& across, const Vec3& up, int columns,
             int rows, const engine::Color& a, const engine::Color& c, const Vec3& facing) {
    const Vec3 du = across / static_cast<float>(columns);
    const Vec3 dv = up / static_cast<float>(rows);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const Vec3 p = corner + static_cast<float>(i) * du + static_cast<float>(j) * dv;
            const Vec3 square[4] = {p, p + du, p + du + dv, p + dv};
            // The square at `corner` gets `a`, and colours alternate from there.
            b.Face(square, (i + j) % 2 == 0 ? a : c, facing);
        }
    }
}

}  // namespace art
