/*
 * Checks which contacts between colliders are reported, to whom and how often, including for
 * bodies that move fast, jump or leave play. Contacts components write each event to the log as
 * seen from their own object, so one contact between two boxes gives two entries. Drivers move
 * objects in Update, after the frame's physics, so a move is noticed by a step in a later frame;
 * that is why tests run a few frames after each change. Three frames make 0.05 s, enough for at
 * least one 0.02 s step.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/physics/Collider.h"
#include "unit/engine/EngineFixture.h"

namespace engine {
namespace {

using fixtures::CallLog;
using fixtures::EngineTest;
using fixtures::Script;

// Logs "self.enter:other", "self.exit:other" and "self.collide:other".
class Contacts : public Component {
  public:
    explicit Contacts(CallLog* log) : log_(log) {}
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    // A collision arrives wrapped in a Collision, which points to the other collider; triggers
    // pass the collider itself.
    void OnCollisionEnter(Collision& c) override { Note("collide", *c.collider); }

  private:
    void Note(const char* what, const Collider& other) {
        log_->push_back(gameObject()->name + "." + what + ":" + other.gameObject()->name);
    }
    CallLog* log_;
};

class PhysicsTest : public EngineTest {
  protected:
    // A still box, as walls, coins and triggers are.
    BoxCollider* Box(const std::string& name, Vec3 at, Vec3 size, bool trigger) {
        GameObject* g = GameObject::Create(name);
        g->transform.localPosition = at;
        auto* box = g->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        g->AddComponent<Contacts>(&log);
        return box;
    }

    // A moving box: a body with a solid collider.
    BoxCollider* Body(const std::string& name, Vec3 at, Vec3 size, bool kinematic = true) {
        // Not a trigger itself, so what a contact becomes depends on the other side: a trigger
        // gives enter and exit, a solid box a collision.
        BoxCollider* box = Box(name, at, size, false);
        box->gameObject()->AddComponent<Rigidbody>()->isKinematic = kinematic;
        return box;
    }

    // Moves the object by `velocity` units per second of game time, every frame.
    static Script* Drive(GameObject* g, Vec3 velocity) {
        auto* driver = g->AddComponent<Script>();
        // Captures the object by pointer and the velocity by value. The script sits on that same
        // object, so the pointer stays good while the script runs. A test changes or stops the
        // movement by replacing onUpdate.
        driver->onUpdate = [g, velocity] {
            g->transform.Translate(velocity * Time::deltaTime(), Space::World);
        };
        return driver;
    }

    SphereCollider* Ball(const std::string& name, Vec3 at, float radius, bool trigger) {
        GameObject* g = GameObject::Create(name);
        g->transform.localPosition = at;
        auto* ball = g->AddComponent<SphereCollider>();
        ball->radius = radius;
        ball->isTrigger = trigger;
        g->AddComponent<Contacts>(&log);
        return ball;
    }

    // The log entries of one object.
    CallLog Of(const std::string& name) const {
        CallLog out;
        for (const std::string& e : log) {
            // The dot keeps apart objects whose names start alike: "coin." does not match
            // "coin2.enter:x".
            if (e.starts_with(name + ".")) out.push_back(e);
        }
        return out;
    }
};

TEST_F(PhysicsTest, AnOverlapIsReportedOnceUntilItEndsAndStartsAgain) {
    Box("coin", {0, 0, 0}, Vec3(2), true);
    BoxCollider* player = Body("player", {0, 0, 0}, Vec3(1));
    Frames(100);
    // 100 frames hold more than 80 physics steps in which the two overlap, yet only the first
    // reports it.
    EXPECT_EQ(Count("coin.enter:player"), 1);
    EXPECT_EQ(Count("coin.exit:player"), 0);

    player->transform().localPosition = {0, 0, 10};
    Frames(5);
    EXPECT_EQ(Count("coin.exit:player"), 1);
    player->transform().localPosition = {0, 0, 0};
    Frames(5);
    EXPECT_EQ(Count("coin.enter:player"), 2);
}

TEST_F(PhysicsTest, BothSidesHearOfAContactAndTheBodyHearsOfItsChildColliders) {
    Box("coin", {0, 0, 0}, {1, 1, 0.1f}, true);
    GameObject* player = GameObject::Create("player");
    player->AddComponent<Rigidbody>();
    player->AddComponent<Contacts>(&log);
    GameObject* hull = GameObject::Create("hull", player);
    hull->AddComponent<BoxCollider>();
    hull->AddComponent<Contacts>(&log);
    Frames(3);
    // The coin is told of the collider it touched, the hull, not of the player that carries the
    // body. The body's object hears of the same contact through its child.
    EXPECT_EQ(Count("coin.enter:hull"), 1);
    EXPECT_EQ(Count("hull.enter:coin"), 1);
    EXPECT_EQ(Count("player.enter:coin"), 1);
}

TEST_F(PhysicsTest, TwoSolidCollidersCollideRatherThanTrigger) {
    Box("obstacle", {0, 0, 0}, Vec3(1), false);
    // The boxes overlap by 0.5 along z. The body is not kinematic, so a push would show in its
    // position.
    BoxCollider* player = Body("player", {0, 0, 0.5f}, Vec3(1), /*kinematic=*/false);
    Frames(10);
    EXPECT_EQ(player->transform().position(), Vec3(0, 0, 0.5f)) << "only walls push bodies out";
    EXPECT_EQ(Count("obstacle.collide:player"), 1);
    EXPECT_EQ(Count("player.collide:obstacle"), 1);
    // Exactly the two collisions, so no trigger event came along with them.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(PhysicsTest, ASolidBodyIsPushedSidewaysOutOfAWallAndCollidesOnce) {
    BoxCollider* wall = Box("wall", {2, 0, 0}, {1, 2, 40}, false);
    wall->holdsBodies = true;
    // The wall's near face is at x = 1.5 and the body's side starts at 1.3. Unhindered, one second
    // of driving would take the body 3 units sideways, right through the wall, and from z = -10 to
    // 0 along it.
    BoxCollider* player = Body("player", {0.8f, 0, -10}, Vec3(1), /*kinematic=*/false);
    Script* driver = Drive(player->gameObject(), {3, 0, 10});
    Frames(60);
    driver->onUpdate = nullptr;
    // The last Update moved the body after that frame's physics, so further steps are needed to
    // push it out before it is measured.
    Frames(2);

    const Bounds b = player->WorldBounds();
    EXPECT_LE(b.max.x, wall->WorldBounds().min.x + 1e-4f) << "still inside the wall";
    // With the check above, this leaves the body's side between x = 1.4 and 1.5: out of the wall,
    // but still next to it.
    EXPECT_GT(b.max.x, wall->WorldBounds().min.x - 0.1f) << "pushed further than needed";
    EXPECT_NEAR(player->transform().position().z, 0, 0.01f) << "a wall must not hold a body back";
    // The driver presses the body into the wall again every frame, and this must still count as
    // one collision.
    EXPECT_EQ(Count("player.collide:wall"), 1);
    EXPECT_EQ(Count("wall.collide:player"), 1);
}

TEST_F(PhysicsTest, ATeleportIsNotSweptWhileAMoveIs) {
    Box("coin", {0, 0, 0}, {1, 1, 0.1f}, true);
    BoxCollider* player = Body("player", {0, 0, -5}, Vec3(1));
    Frames(3);
    // From z = -5 to 5, straight across the coin at 0. Neither end touches it, so only a sweep of
    // the path could report a contact.
    player->GetComponent<Rigidbody>()->Teleport({0, 0, 5});
    Frames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(player->transform().position().z, 5);

    // The same jump backwards, but as an ordinary move, whose path is swept.
    player->transform().SetPosition({0, 0, -5});
    Frames(3);
    EXPECT_EQ(Count("coin.enter:player"), 1) << "a plain move is swept";
}

TEST_F(PhysicsTest, AColliderThatDriftedForLongWhileFarIsFoundWhereItIsNow) {
    // Colliders far from every body are filed again only now and then: one that has drifted
    // hundreds of units since must still be met where it is, and one drifting away never.
    BoxCollider* coin = Box("coin", {0, 0, 600}, {1, 1, 0.1f}, true);
    Drive(coin->gameObject(), {0, 0, -6});
    Drive(Box("other", {0, 0, 900}, {1, 1, 0.1f}, true)->gameObject(), {0, 0, 6});
    BoxCollider* player = Body("player", {0, 0, 0}, Vec3(1));
    Drive(player->gameObject(), {0, 0, 20});
    // Coin and player close at 26 units per second over 600 units, so they meet after about 23 s,
    // near z = 460. The 30 s also leave time for the exit. The other box is at 900 or beyond
    // throughout, while the player gets no further than 600.
    Frames(60 * 30);
    EXPECT_EQ(Count("coin.enter:player"), 1);
    EXPECT_EQ(Count("coin.exit:player"), 1);
    EXPECT_EQ(Count("other.enter:player"), 0);
}

TEST_F(PhysicsTest, ABodyThatSetsOffAfterStandingStillMeetsWhatDriftedMeanwhile) {
    // A body that has stood still is taken to stay slow, and far colliders are filed again
    // more rarely for it: setting off fast has to bring them up to date.
    BoxCollider* coin = Box("coin", {0, 0, 250}, {1, 1, 0.1f}, true);
    Drive(coin->gameObject(), {0, 0, -5});
    BoxCollider* player = Body("player", {0, 0, 0}, Vec3(1));
    // A zero velocity keeps the driver in place without moving the body, ready to be given a new
    // onUpdate.
    Script* driver = Drive(player->gameObject(), {0, 0, 0});
    Frames(60 * 10);
    GameObject* g = player->gameObject();
    // The coin has drifted from 250 to 200 by now. Closing at 50 units per second, the two meet
    // about 4 s into the 10 s that follow.
    driver->onUpdate = [g] { g->transform.Translate({0, 0, 45 * Time::deltaTime()}); };
    Frames(60 * 10);
    EXPECT_EQ(Count("coin.enter:player"), 1);
}

// How a body gets far along the track at once.
enum class Jump { Teleport, PlainMove, BackInPlay };

class PhysicsJumpTest : public PhysicsTest, public ::testing::WithParamInterface<Jump> {};

TEST_P(PhysicsJumpTest, ABodyThatJumpsMeetsWhatHasDriftedWhereItLands) {
    BoxCollider* coin = Box("coin", {0, 0, 4000}, {1, 1, 0.1f}, true);
    Drive(coin->gameObject(), {0, 0, -5});
    BoxCollider* player = Body("player", {0, 0, 0}, Vec3(1));
    Frames(60 * 10);
    // Aims at where the coin will be three frames from now, 0.25 further on. The two touch while
    // their centres are within 0.05 + 0.5 = 0.55 along z, so the extra three frames of BackInPlay,
    // another 0.25, still fit.
    const Vec3 there = coin->transform().position() + Vec3(0, 0, -5 * 3 / 60.0f);
    // Ten seconds at 5 units per second bring the coin to about 3950. Without such a drift the
    // test would prove nothing about stale positions.
    ASSERT_LT(there.z, 3960) << "the coin should have drifted well away from where it began";
    switch (GetParam()) {
        case Jump::Teleport:
            player->GetComponent<Rigidbody>()->Teleport(there);
            break;
        case Jump::PlainMove:
            player->transform().SetPosition(there);
            break;
        case Jump::BackInPlay:
            player->gameObject()->SetActive(false);
            // Steps must run while the body is out of play, so that the engine sees it leave
            // before it returns elsewhere.
            Frames(3);
            player->transform().SetPosition(there);
            player->gameObject()->SetActive(true);
            break;
    }
    Frames(3);
    EXPECT_EQ(Count("coin.enter:player"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engine, PhysicsJumpTest,
                         ::testing::Values(Jump::Teleport, Jump::PlainMove, Jump::BackInPlay));

// What takes a side of the pair out of play.
enum class OutOfPlay { TriggerDisabled, TriggerInactive, BodyColliderDisabled, BodyInactive };

class PhysicsOutOfPlayTest : public PhysicsTest, public ::testing::WithParamInterface<OutOfPlay> {
  protected:
    // Takes the side chosen by the parameter out of play, or puts it back. Disabling a collider
    // leaves its object active, while deactivating the object takes all its components out, the
    // Rigidbody included.
    void Set(BoxCollider* trigger, BoxCollider* body, bool inPlay) {
        switch (GetParam()) {
            case OutOfPlay::TriggerDisabled:
                trigger->SetEnabled(inPlay);
                break;
            case OutOfPlay::TriggerInactive:
                trigger->gameObject()->SetActive(inPlay);
                break;
            case OutOfPlay::BodyColliderDisabled:
                body->SetEnabled(inPlay);
                break;
            case OutOfPlay::BodyInactive:
                body->gameObject()->SetActive(inPlay);
                break;
        }
    }
};

TEST_P(PhysicsOutOfPlayTest, TakesNoPartUntilBackInPlay) {
    BoxCollider* coin = Box("coin", {0, 0, 0}, Vec3(1), true);
    BoxCollider* player = Body("player", {0, 0, 0}, Vec3(1));
    // Done before any frame has run, so no contact has been reported when the pair goes out of
    // play.
    Set(coin, player, false);
    Frames(30);
    EXPECT_TRUE(log.empty());
    Set(coin, player, true);
    Frames(3);
    EXPECT_EQ(Count("coin.enter:player"), 1);
    EXPECT_EQ(Count("player.enter:coin"), 1);
    // One entry for each side and nothing else, so coming back into play reports the overlap just
    // once.
    EXPECT_EQ(log.size(), 2u);
}

TEST_P(PhysicsOutOfPlayTest, AMoveMadeWhileOutOfPlayIsNotSweptLater) {
    BoxCollider* coin = Box("coin", {0, 0, 0}, {1, 1, 0.1f}, true);
    BoxCollider* player = Body("player", {0, 0, -5}, Vec3(1));
    Frames(3);
    Set(coin, player, false);
    // Jumps over the coin from one side to the other while one of the pair is out of play. Coming
    // back must start from the new place, not sweep from the old one.
    player->transform().localPosition = {0, 0, 5};
    Frames(3);
    Set(coin, player, true);
    Frames(3);
    EXPECT_TRUE(log.empty()) << "a respawned body swept through what it jumped over";
}

INSTANTIATE_TEST_SUITE_P(Engine, PhysicsOutOfPlayTest,
                         ::testing::Values(OutOfPlay::TriggerDisabled, OutOfPlay::TriggerInactive,
                                           OutOfPlay::BodyColliderDisabled,
                                           OutOfPlay::BodyInactive));

// Which kind of collider is made first. The two kinds are allocated apart, so in one of the
// orders the later one sits at the lower address.
class ContactOrderTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ContactOrderTest, ContactsOfOneStepArriveInTheOrderTheCollidersWereMade) {
    if (GetParam()) {
        Box("first", {0, 0, 0}, Vec3(1), true);
        Ball("second", {0, 0, 0}, 0.5f, true);
    } else {
        Ball("first", {0, 0, 0}, 0.5f, true);
        Box("second", {0, 0, 0}, Vec3(1), true);
    }
    Body("player", {0, 0, 0}, Vec3(1));
    Frames(3);
    // Only the player's entries matter, since the two triggers log the contact as well. The order
    // has to come from creation, not from the addresses of the colliders or their kind.
    EXPECT_EQ(Of("player"), (CallLog{"player.enter:first", "player.enter:second"}));
}

// Runs both orders: true makes the box first, false the ball.
INSTANTIATE_TEST_SUITE_P(Engine, ContactOrderTest, ::testing::Bool());

// Start offsets along the track: every phase of the 0.9-unit step against the trigger.
class FastBodyTest : public PhysicsTest, public ::testing::WithParamInterface<int> {};

TEST_P(FastBodyTest, ABodyAt45UnitsPerSecondNeverMissesAThinTrigger) {
    // The 18 offsets of 0.05 cover 0.9 units, which is one physics step at 45 units per second: 45
    // * 0.02.
    const float start = -3.0f - 0.05f * static_cast<float>(GetParam());
    Box("coin", {0, 0, 0}, {1, 1, 0.1f}, true);
    // Body and coin are each 0.1 deep, so they overlap only while their centres are within 0.1. A
    // step of 0.9 can jump that whole stretch, and looking at end positions alone would miss the
    // coin.
    BoxCollider* player = Body("player", {0, 0, start}, {0.5f, 0.5f, 0.1f});
    Drive(player->gameObject(), {0, 0, 45});
    // Half a second covers 22.5 units, so even the furthest start at -3.85 ends well past the
    // coin.
    Frames(30);
    EXPECT_EQ(Count("coin.enter:player"), 1);
    EXPECT_EQ(Count("player.enter:coin"), 1);
}

// The upper end is not included: the parameter runs from 0 to 17.
INSTANTIATE_TEST_SUITE_P(Engine, FastBodyTest, ::testing::Range(0, 18));

}  // namespace
}  // namespace engine
