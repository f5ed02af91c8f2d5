#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/Renderers.h"

namespace art::testing {

// Sizes agree, indices are in range, normals are unit length and agree with the winding.
::testing::AssertionResult IsWellFormed(const engine::Mesh& mesh);

double SignedVolume(const engine::Mesh& mesh);

// Every face has solid behind it and open space in front: the mesh's winding number is a whole,
// non-negative count of pieces everywhere, one more just behind a face than just in front. This
// holds for any union of closed pieces wound outward, convex or not, and fails for a flipped,
// missing or stray face and for two faces lying on each other.
::testing::AssertionResult IsClosedOutward(const engine::Mesh& mesh);

// Every face looks toward the z axis of the mesh (x = 0, y = 0), as from inside a tube.
::testing::AssertionResult FacesTheAxis(const engine::Mesh& mesh);

std::vector<const engine::MeshRenderer*> RenderersIn(const engine::GameObject& root);
std::size_t TriangleCount(const engine::GameObject& root);

// The world-space bounds of every mesh under `root`.
struct Bounds {
    engine::Vec3 lo{1e30f}, hi{-1e30f};
};
Bounds BoundsOf(const engine::GameObject& root);
Bounds BoundsOf(const engine::Mesh& mesh);

}  // namespace art::testing
