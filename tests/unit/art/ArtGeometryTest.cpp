/*
 * Measures the built art: which way surfaces face, how large objects are, where they stand and how
 * many triangles they use. The tests build objects under the fixture's root and hand them to the
 * helpers in MeshChecks, which work on one mesh or on all renderers below an object. IsWellFormed
 * usually comes first, because the other checks index the mesh freely and rely on triangles with a
 * real area. Size limits carry small tolerances for rounding and for details that stand out a
 * little.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "art/Art.h"
#include "unit/art/ArtFixture.h"
#include "unit/art/MeshChecks.h"

namespace art::testing {
namespace {

using engine::Vec3;

TEST(ArtBox, Encloses_its_size_with_every_face_looking_away_from_the_centre) {
    const engine::MeshRef box = Box({2, 1, 3}, {1, 0, 0, 1});
    ASSERT_TRUE(IsWellFormed(*box));
    // The volume is 2 * 1 * 3 = 6. An inside-out box would give -6, so the sign checks the winding
    // as well as the size.
    EXPECT_NEAR(SignedVolume(*box), 6.0, 1e-4);
    for (std::size_t i = 0; i < box->positions.size(); ++i) {
        // The box is centred on the origin, so a vertex position also points away from the centre.
        // On the face at x = 1 with normal (1, 0, 0) the product is 1.
        EXPECT_GT(glm::dot(box->normals[i], box->positions[i]), 0) << "vertex " << i;
    }
}

// Every renderer under these objects draws a closed solid, so each must pass the winding check.
TEST_F(ArtTest, Vehicles_obstacles_and_coins_are_closed_solids_wound_outward) {
    std::vector<engine::GameObject*> built;
    for (const nlohmann::json& look : kVehicleLooks) built.push_back(BuildVehicle(look, root));
    for (const char* kind : {"barrier", "block", "pillar", "gate", "train", "stopper"}) {
        // The null look leaves the choice of colours to the defaults, since only the shape matters
        // here.
        built.push_back(BuildObstacle(kind, {3, 2, 2}, nullptr, root));
    }
    for (std::size_t i = 0; i < built.size(); ++i) {
        for (const engine::MeshRenderer* r : RenderersIn(*built[i])) {
            SCOPED_TRACE(r->gameObject()->Path() + " of #" + std::to_string(i));
            ASSERT_TRUE(IsWellFormed(*r->mesh));
            // The sign catches a mesh that is inside out as a whole. IsClosedOutward then looks at
            // each face, where a single flipped triangle or a hole could hide in a positive total.
            EXPECT_GT(SignedVolume(*r->mesh), 0);
            EXPECT_TRUE(IsClosedOutward(*r->mesh));
        }
    }
    // The coin's mesh is taken from its own renderer and not through RenderersIn, so the Rim child
    // stays outside this check.
    const engine::MeshRef coin = BuildCoin(root)->GetComponent<engine::MeshRenderer>()->mesh;
    EXPECT_TRUE(IsClosedOutward(*coin));
    EXPECT_GT(SignedVolume(*coin), 0);
}

TEST_F(ArtTest, Vehicles_fit_their_box_stand_on_their_wheels_and_stay_in_budget) {
    for (const nlohmann::json& look : kVehicleLooks) {
        SCOPED_TRACE(look.dump());
        engine::GameObject* vehicle = BuildVehicle(look, root);
        const Bounds b = BoundsOf(*vehicle);
        EXPECT_NEAR(b.lo.y, 0.0f, 1e-3f);
        EXPECT_LE(b.hi.y, 1.45f);
        // Taking the larger of -lo and hi measures the farthest reach from the centre line, so a
        // car shifted to one side fails even if its total width would fit.
        EXPECT_LE(std::max(-b.lo.x, b.hi.x), 1.05f);
        EXPECT_LE(std::max(-b.lo.z, b.hi.z), 2.1f);
        EXPECT_GE(b.hi.z - b.lo.z, 3.6f);
        // The loop ends at the first wheel number that is not found, which lets it serve
        // four-wheeled and six-wheeled looks alike. Wheel numbers must therefore run from 0
        // without gaps.
        for (std::size_t i = 0;
             engine::GameObject* wheel = vehicle->FindChild("Wheel" + std::to_string(i)); ++i) {
            EXPECT_NEAR(BoundsOf(*wheel).lo.y, 0.0f, 1e-3f) << "Wheel" << i;
        }
        EXPECT_LT(TriangleCount(*vehicle), 2000u);
    }
}

TEST_F(ArtTest, Tunnel_is_seen_from_inside_around_its_axis_in_light_chunks) {
    for (int sides : {10, 16}) {
        SCOPED_TRACE(sides);
        const float radius = 7;
        engine::GameObject* tunnel = BuildTunnel({{"sides", sides}}, 130, radius, 2.5f, root);
        EXPECT_EQ(tunnel->transform.localPosition, Vec3(0, 2.5f, 0));
        EXPECT_EQ(tunnel->childCount(), 4u);
        for (std::size_t i = 0; i < tunnel->childCount(); ++i) {
            EXPECT_EQ(tunnel->GetChild(i)->name, "Chunk" + std::to_string(i));
            EXPECT_LT(TriangleCount(*tunnel->GetChild(i)), 1000u);
        }
        // A length of 130 splits into 4 chunks of 32.5, so the last one starts at 3 * 32.5 = 97.5.
        EXPECT_NEAR(tunnel->GetChild(3)->transform.localPosition.z, 97.5f, 1e-3f);
        // The radius is measured to the middle of a flat side, so corners lie farther out, at
        // radius / cos(pi / sides). For radius 7 that is about 7.36 with 10 sides and 7.14 with
        // 16.
        const float corner =
            radius / std::cos(std::numbers::pi_v<float> / static_cast<float>(sides));
        for (const engine::MeshRenderer* r : RenderersIn(*tunnel->GetChild(0))) {
            ASSERT_TRUE(IsWellFormed(*r->mesh));
            EXPECT_TRUE(FacesTheAxis(*r->mesh));
            // Positions are relative to the chunk, whose origin lies on the tunnel axis, so the
            // distance needs only x and y. Parts may reach up to 0.4 inward from the wall.
            for (const Vec3& p : r->mesh->positions) {
                const float distance = std::hypot(p.x, p.y);
                ASSERT_GE(distance, radius - 0.4f);
                ASSERT_LE(distance, corner + 1e-3f);
            }
        }
    }
}

TEST_F(ArtTest, Speed_streaks_face_the_view_axis) {
    const engine::MeshRef streaks =
        BuildSpeedEffect(root)->GetComponent<engine::MeshRenderer>()->mesh;
    ASSERT_TRUE(IsWellFormed(*streaks));
    // The streaks surround the viewer, so a triangle turned outward would be seen from behind.
    EXPECT_TRUE(FacesTheAxis(*streaks));
}

TEST_F(ArtTest, Track_top_is_at_zero_with_walls_outside_its_edges) {
    const float width = 9;
    engine::GameObject* track = BuildTrack(nullptr, width, 100, root);
    const Bounds road = BoundsOf(*track->FindChild("Chunk0"));
    // The lowest point of the road is at zero, and raised details stay below 0.1.
    EXPECT_NEAR(road.lo.y, 0.0f, 1e-4f);
    EXPECT_LT(road.hi.y, 0.1f);
    EXPECT_NEAR(road.lo.x, -0.5f * width, 1e-3f);
    EXPECT_NEAR(road.hi.x, 0.5f * width, 1e-3f);
    const Bounds left = BoundsOf(*track->FindChild("WallLeft"));
    const Bounds right = BoundsOf(*track->FindChild("WallRight"));
    // The inner face of each wall meets the road edge, at -4.5 and 4.5 for a width of 9, so the
    // walls take nothing from the drivable width.
    EXPECT_NEAR(left.hi.x, -0.5f * width, 0.02f);
    EXPECT_NEAR(right.lo.x, 0.5f * width, 0.02f);
    for (const Bounds& wall : {left, right}) {
        EXPECT_NEAR(wall.hi.y - wall.lo.y, 0.8f, 0.05f);
        EXPECT_NEAR(wall.hi.z - wall.lo.z, 100.0f, 1e-3f);
    }
}

TEST_F(ArtTest, Obstacles_fill_the_box_their_collider_gets) {
    const Vec3 size(4, 2.5f, 3);
    for (const char* kind : {"barrier", "block", "pillar", "gate", "train", "stopper"}) {
        SCOPED_TRACE(kind);
        const Bounds b = BoundsOf(*BuildObstacle(kind, size, nullptr, root));
        EXPECT_NEAR(b.lo.y, 0.0f, 0.02f);
        EXPECT_NEAR(b.hi.y, size.y, 0.05f);
        // Axes 0 and 2 are x and z. For this size the reach from the centre may be at most 2.05
        // and 1.55.
        for (int axis : {0, 2}) {
            EXPECT_LE(std::max(-b.lo[axis], b.hi[axis]), 0.5f * size[axis] + 0.05f);
        }
        // The upper limits alone would let a thin shape pass. It must also span at least 3.6 of
        // the 4 units, or players would hit a collider wider than what they see.
        EXPECT_GE(b.hi.x - b.lo.x, 0.9f * size.x);
    }
}

}  // namespace
}  // namespace art::testing
