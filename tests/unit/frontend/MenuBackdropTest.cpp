/*
 * Checks the endless menu backdrop, where pairs of tunnel and scenery pieces are moved ahead as
 * the car drives. One test watches a minute of driving, the other calls the trigger handler
 * directly.
 */
#include "FrontendFixture.h"
#include "frontend/MenuCarAnimation.h"
#include "platform/engine/physics/Collider.h"

namespace {

using engine::GameObject;

class MenuBackdropTest : public FrontendFixture {
  protected:
    // A missing object is reported by name. ASSERT_NE cannot be used here, since it needs a
    // function returning void.
    GameObject* Named(const char* name) {
        GameObject* g = GameObject::Find(name);
        EXPECT_NE(g, nullptr) << name;
        return g;
    }
    float Z(const char* name) { return Named(name)->transform.position().z; }
};

TEST_F(MenuBackdropTest, TunnelAndSceneryKeepLeapfroggingAheadOfTheDrivingVehicle) {
    OpenMenu();
    const float length = Z("spawner_1") - Z("tunnel_1");
    float last = Z("menuCar");
    for (int second = 0; second < 60; ++second) {
        Seconds(1);
        const float car = Z("menuCar");
        ASSERT_GT(car, last);
        last = car;
        // The two pieces lie end to end, the camera's stretch behind the car inside them and
        // a whole piece of tunnel ahead of it.
        for (const auto& [one, two] : {std::pair{"tunnel_1", "tunnel_2"},
                                       std::pair{"environmentSet_1", "environmentSet_2"}}) {
            const float a = std::min(Z(one), Z(two));
            const float b = std::max(Z(one), Z(two));
            ASSERT_FLOAT_EQ(b - a, length) << one << " at " << second;
            EXPECT_LE(a, car - 10) << one << " at " << second;
            EXPECT_GE(b + length, car + length * 0.75f) << one << " at " << second;
        }
    }
    // Shows that the car got far enough for the loop to mean something: past four lengths, the
    // checks above put even the rear piece beyond 2.75 lengths.
    EXPECT_GT(last, 4 * length);
}

TEST_F(MenuBackdropTest, OnlyTheTunnelTagsMoveAPiece) {
    OpenMenu();
    auto* drive = Named("menuCar")->GetComponent<game::MenuCarAnimation>();
    GameObject* other = GameObject::Create("TunnelTrigger_1");
    auto* box = other->AddComponent<engine::BoxCollider>();
    const float z1 = Z("tunnel_1"), z2 = Z("tunnel_2"), car = Z("menuCar");
    drive->OnTriggerEnter(*box);  // the right name, but not the tag
    EXPECT_EQ(Z("tunnel_1"), z1);
    EXPECT_EQ(Z("tunnel_2"), z2);
    // With the pieces end to end, `tunnel_2` may already stand at the spawner, so it is sent far
    // away first to make the jump visible. No frame runs in between, so the car must not move at
    // all.
    drive->tunnel_2->transform.SetPosition(engine::Vec3(0, 0, -999));
    other->tag = "TunnelTrigger_1";
    drive->OnTriggerEnter(*box);
    EXPECT_EQ(Z("tunnel_2"), Z("spawner_1"));
    EXPECT_EQ(Z("tunnel_1"), z1);
    EXPECT_EQ(Z("menuCar"), car);
}

}  // namespace
