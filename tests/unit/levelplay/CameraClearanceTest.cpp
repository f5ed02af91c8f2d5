#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "platform/engine/render/Renderers.h"

namespace {

class CameraClearanceTest : public GameFixture {};

// A piece ahead that something sets moving toward the vehicle, at the pace of the fastest
// things in a level, fades out as soon as it stands between the camera and the vehicle: far
// pieces are looked at only now and then, so one that moves must be found before it is near.
TEST_F(CameraClearanceTest, PieceMovedIntoTheWayFadesOutOnArrival) {
    std::ifstream in(std::string(TEST_CONTENT_DIR) + "/levels/level03.json");
    nlohmann::json level = nlohmann::json::parse(in);
    level["obstacles"] = nlohmann::json::array();
    level["coins"] = nlohmann::json::array();
    level["scenery"] = nlohmann::json::parse(R"([{"kind": "brazier", "pos": [6, 0, 300]}])");
    UseLevel(3, level.dump());
    struct Case {
        float pace;   // units a frame toward the vehicle
        float start;  // how far ahead of the vehicle it sets off
    };
    // From 200 or 250 ahead it sets off from where a look sees it only now and then.
    for (const Case c : {Case{1.9f, 40}, Case{1.9f, 70}, Case{1.9f, 100}, Case{1.0f, 40},
                         Case{1.0f, 70}, Case{1.0f, 100}, Case{1.9f, 200}, Case{1.9f, 250}}) {
        SCOPED_TRACE(testing::Message() << "pace " << c.pace << " from " << c.start);
        Play(3);
        engine::GameObject* piece = controller().myLevel->FindChild("brazier");
        ASSERT_NE(piece, nullptr);
        auto renderers = piece->GetComponentsInChildren<engine::MeshRenderer>(true);
        std::erase_if(renderers, [](const engine::MeshRenderer* r) { return !r->mesh; });
        ASSERT_FALSE(renderers.empty());
        bool moving = false;
        int inTheWay = 0;  // frames it has stood just behind the vehicle, on its line
        for (int frame = 0; frame < 60 * 60 && inTheWay < 9; ++frame) {
            const engine::Vec3 car = controller().myPlayer->transform.position();
            engine::Vec3& at = piece->transform.localPosition;
            moving = moving || at.z - car.z <= c.start;
            if (moving) {
                at.x = car.x;
                at.z = std::max(car.z - 4, at.z - c.pace);
            }
            if (at.z < car.z - 1) ++inTheWay;
            Frames(1);
        }
        ASSERT_EQ(inTheWay, 9) << "the piece never reached the vehicle";
        // Fading takes 0.12 s of real time: 8 frames.
        EXPECT_TRUE(std::none_of(renderers.begin(), renderers.end(),
                                 [](const engine::MeshRenderer* r) { return r->enabled(); }));
    }
}

}  // namespace
