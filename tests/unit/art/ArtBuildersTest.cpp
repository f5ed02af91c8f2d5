/*
 * Checks what the art builders promise to the code that calls them: named children, hinge
 * positions, fallbacks for bad input, and meshes shared between equal objects. Objects are built
 * under the fixture's root and then inspected through FindChild and their MeshRenderer. Many tests
 * compare mesh references instead of vertices, so two builds pass as equal when they hand out the
 * same mesh. That makes the sharing of meshes something the fallback tests depend on too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "art/Art.h"
#include "art/VehicleDesign.h"
#include "platform/engine/render/Renderers.h"
#include "unit/art/ArtFixture.h"
#include "unit/art/MeshChecks.h"

namespace art::testing {
namespace {

using engine::GameObject;

// The object itself must carry a MeshRenderer, as the result of GetComponent is used unchecked.
// For a vehicle or a tunnel, pass a child such as Body or Chunk0.
engine::MeshRef MeshOf(const GameObject* object) {
    return object->GetComponent<engine::MeshRenderer>()->mesh;
}

TEST_F(ArtTest, Builders_give_the_children_that_scenes_and_poses_reach_for) {
    struct Case {
        std::function<GameObject*()> build;
        std::vector<std::string> paths;
    };
    // Each build is wrapped in a function so that it runs inside the loop, in list order. The
    // paths are the names that other code looks up, so renaming a part in a builder has to show up
    // here.
    const std::vector<Case> cases = {
        {[&] {
             return BuildVehicle({{"shape", "sports"}}, root);
         },
         {"Body", "Wheel0", "Wheel1", "Wheel2", "Wheel3", "Driver/Head", "Driver/Torso",
          "Driver/ArmL", "Driver/ArmR"}},
        {[&] {
             return BuildVehicle({{"shape", "truck"}}, root);
         },
         {"Wheel4", "Wheel5"}},
        {[&] { return BuildTunnel({}, 50, 7, 2, root); }, {"Chunk0", "Chunk1"}},
        {[&] { return BuildTrack({}, 8, 50, root); },
         {"Chunk0", "Chunk1", "WallLeft", "WallRight"}},
        {[&] { return BuildCoin(root); }, {"Rim"}},
        {[&] { return BuildFinishGate(8, root); }, {"DoorLeft", "DoorRight"}},
        {[&] { return BuildScenery("fan", {}, root); }, {"Blades"}},
        {[&] { return BuildScenery("brazier", {}, root); }, {"Fire", "Light"}},
        {[&] { return BuildScenery("plane", {}, root); }, {"Propeller"}},
        {[&] { return BuildScenery("gauge", {}, root); }, {"Needle"}},
        {[&] { return BuildGarage(root); }, {"Turntable"}},
    };
    for (const Case& c : cases) {
        GameObject* built = c.build();
        for (const std::string& path : c.paths) {
            EXPECT_NE(built->FindChild(path), nullptr) << built->name << "/" << path;
        }
    }
    // Two vehicles now stand under root. The truck has a Wheel4, so this passes because the lookup
    // reaches the sports car, which was built first and has four wheels.
    EXPECT_EQ(root->FindChild("Vehicle")->FindChild("Wheel4"), nullptr);
    EXPECT_NE(root->FindChild("brazier/Fire")->GetComponent<engine::ParticleSystem>(), nullptr);
    EXPECT_NE(root->FindChild("brazier/Light")->GetComponent<engine::Light>(), nullptr);
}

TEST_F(ArtTest, Finish_doors_hang_on_hinges_at_the_track_edges_and_meet_in_the_middle) {
    // With a width of 10 the hinges sit at x = -5 and x = 5. Each door mesh starts at its own
    // origin and reaches 5 inward, so turning the object swings the door about its hinge, and both
    // free edges meet at -5 + 5 = 0 and 5 - 5 = 0.
    GameObject* gate = BuildFinishGate(10, root);
    GameObject* left = gate->FindChild("DoorLeft");
    GameObject* right = gate->FindChild("DoorRight");
    EXPECT_EQ(left->transform.localPosition.x, -5.0f);
    EXPECT_EQ(right->transform.localPosition.x, 5.0f);
    EXPECT_NEAR(BoundsOf(*MeshOf(left)).lo.x, 0.0f, 1e-3f);
    EXPECT_NEAR(BoundsOf(*MeshOf(left)).hi.x, 5.0f, 0.05f);
    EXPECT_NEAR(BoundsOf(*MeshOf(right)).lo.x, -5.0f, 0.05f);
}

TEST(ArtLook, Bad_vehicle_looks_fall_back_field_by_field_to_the_defaults) {
    // An empty object has no fields to read, so its key stands for the full set of defaults.
    const std::string usual = VehicleKey(ReadVehicleLook(nlohmann::json::object()));
    // The first four texts are valid JSON but not objects. The other two are objects whose fields
    // have a wrong type, an unknown name or a number out of range, such as 1e300 wheels.
    for (const char* bad : {"null", "42", "\"red\"", "[1, 2]",
                            R"({"shape": "tank", "body": "#12345", "accent": 7, "driver": null,
                                "wheels": 5, "spoiler": "yes", "roof": "sunroof", "stripes": 3})",
                            R"({"body": "#gg0000", "wheels": 1e300, "shape": ["hatch"]})"}) {
        EXPECT_EQ(VehicleKey(ReadVehicleLook(nlohmann::json::parse(bad))), usual) << bad;
    }
    // One bad field must not discard the good ones: the green body and the buggy shape are kept
    // although roof is a number.
    const VehicleLook partial =
        ReadVehicleLook({{"body", "#00ff00"}, {"roof", 3}, {"shape", "buggy"}});
    EXPECT_EQ(partial.body, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(partial.roof, RoofKind::Cage);  // a buggy's own roof, not the hatch's
}

TEST_F(ArtTest, Bad_looks_and_sizes_build_the_default_meshes_without_throwing) {
    const nlohmann::json bad = nlohmann::json::parse(
        R"({"wall": "#xyz", "rib": 1, "light": [], "sides": 99, "surface": false, "main": "#12", "accent": {}})");
    const auto chunk = [](GameObject* tunnelOrTrack) {
        return MeshOf(tunnelOrTrack->FindChild("Chunk0"));
    };
    // Equal references mean that the bad look was reduced to the defaults before the mesh was
    // chosen, not merely that the two results look alike.
    EXPECT_EQ(chunk(BuildTunnel(bad, 80, 7, 2, root)), chunk(BuildTunnel({}, 80, 7, 2, root)));
    EXPECT_EQ(chunk(BuildTrack(bad, 8, 80, root)), chunk(BuildTrack("junk", 8, 80, root)));
    EXPECT_EQ(MeshOf(BuildObstacle("gate", {6, 3, 0.6f}, bad, root)),
              MeshOf(BuildObstacle("gate", {6, 3, 0.6f}, {}, root)));
    // Unknown kinds are treated differently: an obstacle becomes a block, while scenery becomes an
    // object with no children. Neither returns null.
    EXPECT_EQ(MeshOf(BuildObstacle("spaceship", {2, 2, 2}, {}, root)),
              MeshOf(BuildObstacle("block", {2, 2, 2}, {}, root)));
    EXPECT_EQ(BuildScenery("volcano", {}, root)->childCount(), 0u);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN, infinite, negative and zero sizes still have to give usable meshes. IsWellFormed also
    // refuses a mesh without triangles, so a renderer with nothing to draw would fail here.
    for (GameObject* built :
         {BuildTunnel({}, nan, -3, inf, root), BuildTrack({}, -1, 0, root),
          BuildObstacle("train", {nan, -2, inf}, {}, root), BuildFinishGate(nan, root),
          BuildSavePoint(-inf, root), BuildSlowMotionZone(0, root)}) {
        for (const engine::MeshRenderer* r : RenderersIn(*built)) {
            EXPECT_TRUE(IsWellFormed(*r->mesh)) << r->gameObject()->Path();
            for (const engine::Vec3& p : r->mesh->positions)
                ASSERT_TRUE(std::isfinite(p.x + p.y + p.z));
        }
    }
}

TEST_F(ArtTest, Objects_of_the_same_parameters_share_their_meshes) {
    EXPECT_EQ(MeshOf(BuildCoin(root)), MeshOf(BuildCoin(root)));
    const nlohmann::json look = {{"shape", "muscle"}, {"body", "#101010"}};
    EXPECT_EQ(MeshOf(BuildVehicle(look, root)->FindChild("Body")),
              MeshOf(BuildVehicle(look, root)->FindChild("Body")));
    // A parameter that changes the mesh must also separate the shared copies, or one car would
    // take on the colour of another.
    EXPECT_NE(MeshOf(BuildVehicle(look, root)->FindChild("Body")),
              MeshOf(BuildVehicle({{"shape", "muscle"}}, root)->FindChild("Body")));
    EXPECT_EQ(MeshOf(BuildObstacle("pillar", {1, 5, 1}, {}, root)),
              MeshOf(BuildObstacle("pillar", {1, 5, 1}, {}, root)));
    EXPECT_NE(MeshOf(BuildObstacle("pillar", {1, 5, 1}, {}, root)),
              MeshOf(BuildObstacle("pillar", {1, 6, 1}, {}, root)));
    GameObject* tunnel = BuildTunnel({}, 400, 7, 2, root);
    // Chunks within one tunnel share as well: the first and the tenth differ in position but draw
    // the same mesh.
    EXPECT_EQ(MeshOf(tunnel->GetChild(0)), MeshOf(tunnel->GetChild(9)));
}

}  // namespace
}  // namespace art::testing
