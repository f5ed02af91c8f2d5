/*
 * Checks that a RotateObject, which leaves its turn undone until something reads it, ends up bit
 * for bit where turning in every frame would have put it. Two equal fans are built, one turned by
 * the component and the other by a script in each Update. Both go through the same slowdowns,
 * pauses and switch-offs and are compared only at a few points, so that a long backlog builds up
 * in between.
 */
#include <gtest/gtest.h>

#include "levelplay/Scenery.h"
#include "platform/engine/Time.h"
#include "unit/engine/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using engine::fixtures::EngineTest;
using engine::fixtures::Script;

// A spinning part beside a twin turned in every Update it gets, the turn worked out from that
// frame's length: whenever the part is read, it stands exactly as the twin does.
class RotateObjectTest : public EngineTest {
  protected:
    struct Fan {
        GameObject* root;
        GameObject* blades;
        GameObject* tip;
    };
    Fan Make(const char* name) {
        GameObject* root = GameObject::Create(name);
        // The offset and the turned root make the comparison cover the parent's transform and not
        // just the blades' own rotation.
        root->transform.localPosition = Vec3(-3.8f, 10.2f, 700);
        root->transform.SetLocalEulerAngles(Vec3(0, 30, 0));
        GameObject* blades = GameObject::Create("Blades", root);
        GameObject* tip = GameObject::Create("tip", blades);
        // Set off from the axis, so that turning the blades moves it.
        tip->transform.localPosition = Vec3(1.5f, 0, 0);
        return {root, blades, tip};
    }

    // These initialisers run while the fixture is constructed, before SetUp, and in this order:
    // the fans must exist before components are added to their blades.
    Fan lazy = Make("lazy");
    Fan twin = Make("twin");
    game::RotateObject* spin = lazy.blades->AddComponent<game::RotateObject>();
    Script* twinSpin = twin.blades->AddComponent<Script>();

    void SetUp() override {
        spin->rotateaxis = game::RotateObject::Axis::Z;
        spin->rotateSpeed = -240;
        twinSpin->onUpdate = [this] {
            Vec3 axis(0.0f);
            axis.z = -240 * engine::Time::deltaTime();
            Quat& q = twin.blades->transform.localRotation;
            // Multiplying on the right turns the blades about their own axis. Results are compared
            // bit by bit, so even the order of the float operations matters here.
            q = q * engine::EulerDegrees(axis);
        };
    }
    // Reading the transforms is what brings the lazy fan up to date, so each call also clears its
    // backlog.
    void ExpectSame(const char* when) const {
        EXPECT_TRUE(
            engine::SameBits(lazy.tip->transform.position(), twin.tip->transform.position()))
            << when;
        EXPECT_TRUE(
            engine::SameBits(lazy.blades->transform.rotation(), twin.blades->transform.rotation()))
            << when;
        EXPECT_TRUE(engine::SameBits(lazy.blades->transform.localEulerAngles(),
                                     twin.blades->transform.localEulerAngles()))
            << when;
    }
};

TEST_F(RotateObjectTest, APartReadAfterALongWhileStandsAsIfTurnedEveryFrame) {
    Frames(2);
    ExpectSame("at once");
    // A plain read of the field, which does not trigger the catching up, so it can show that
    // nothing was turned meanwhile.
    const Quat left = lazy.blades->transform.localRotation;
    Frames(300);
    EXPECT_TRUE(engine::SameBits(lazy.blades->transform.localRotation, left))
        << "not turned while nothing read it";
    ExpectSame("after 302 frames");
    // A slowed clock, a pause, and a while switched off, with no read in between.
    engine::Time::SetTimeScale(0.3f);
    Frames(41);
    engine::Time::SetTimeScale(0);
    // At a time scale of zero the frames have no length, so they must add no turn.
    Frames(9);
    engine::Time::SetTimeScale(1);
    Frames(20);
    // Inactive objects get no Update, so the twin stands still for these 30 frames and the lazy
    // fan must leave them out as well.
    lazy.root->SetActive(false);
    twin.root->SetActive(false);
    Frames(30);
    lazy.root->SetActive(true);
    twin.root->SetActive(true);
    Frames(17);
    // The same again, but with only the component switched off and its object still active.
    spin->SetEnabled(false);
    twinSpin->SetEnabled(false);
    Frames(5);
    spin->SetEnabled(true);
    twinSpin->SetEnabled(true);
    // The backlog now spans each of the changes above: 302 + 41 + 9 + 20 + 30 + 17 + 5 + 2000
    // makes 2424 frames.
    Frames(2000);
    ExpectSame("after 2424 frames");
}

}  // namespace
