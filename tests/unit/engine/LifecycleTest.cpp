/*
 * Checks when objects and components wake, start, switch on and off, and die. Probes write their
 * callbacks to the fixture's log, while Scripts run a lambda inside a frame to create or destroy
 * something at a chosen moment. Tests clear the log after the set-up they don't care about, so
 * that later comparisons see only the step under test. Frame numbers count from 1, which is what
 * the frameCount() conditions rely on.
 */
#include <gtest/gtest.h>

#include "platform/engine/Ref.h"
#include "unit/engine/EngineFixture.h"

namespace engine {
namespace {

using fixtures::CallLog;
using fixtures::EngineTest;
using fixtures::Probe;
using fixtures::Script;

using LifecycleTest = EngineTest;

TEST_F(LifecycleTest, AwakeAndOnEnableOfTheWholeSceneComeBeforeAnyStart) {
    LoadNow("Level", [this](Scene&) {
        GameObject* a = GameObject::Create("a");
        a->AddComponent<Probe>("a1", &log);
        a->AddComponent<Probe>("a2", &log);
        GameObject::Create("b", a)->AddComponent<Probe>("b", &log);
        GameObject::Create("c")->AddComponent<Probe>("c", &log);
        // Nothing wakes while the builder runs, so Awake can find every object of the scene.
        EXPECT_TRUE(log.empty());
    });

    ASSERT_EQ(Calls("Awake").size(), 4u);
    ASSERT_EQ(Calls("OnEnable").size(), 4u);
    // Besides the count, this keeps front() below from being called on an empty list.
    ASSERT_EQ(Calls("Start").size(), 4u);
    const int firstStart = IndexOf(Calls("Start").front());
    for (const std::string& e : Calls("Awake")) EXPECT_LT(IndexOf(e), firstStart) << e;
    for (const std::string& e : Calls("OnEnable")) EXPECT_LT(IndexOf(e), firstStart) << e;
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdateOfAComponentAddedMidFrame) {
    Probe* late = nullptr;
    auto* host = GameObject::Create("host")->AddComponent<Script>();
    host->onUpdate = [&] {
        // The check on late makes only the first Update create the object, though the lambda runs
        // every frame.
        if (!late) late = GameObject::Create("late")->AddComponent<Probe>("late", &log);
    };
    Frames(1);
    // Awake and OnEnable come at once, inside AddComponent's frame, but Start and even this
    // frame's LateUpdate wait.
    EXPECT_EQ(log, (CallLog{"late.Awake", "late.OnEnable"}));

    Frames(3);
    // Switching off and on again adds a second OnEnable but must not bring a second Start.
    late->SetEnabled(false);
    late->SetEnabled(true);
    Frames(3);

    EXPECT_EQ(Count("late.Start"), 1);
    // IndexOf gives -1 for a missing entry, so this also fails if FixedUpdate never ran.
    EXPECT_LT(IndexOf("late.Start"), IndexOf("late.FixedUpdate"));
    EXPECT_LT(IndexOf("late.Start"), IndexOf("late.Update"));
    EXPECT_EQ(Count("late.OnEnable"), 2);
}

TEST_F(LifecycleTest, SetActiveReachesOnlyObjectsWhoseActiveInHierarchyChanges) {
    GameObject* parent = nullptr;
    GameObject* grandchild = nullptr;
    LoadNow("Level", [&](Scene&) {
        parent = GameObject::Create("parent");
        parent->AddComponent<Probe>("parent", &log);
        GameObject* child = GameObject::Create("child", parent);
        child->AddComponent<Probe>("child", &log);
        grandchild = GameObject::Create("grandchild", child);
        grandchild->AddComponent<Probe>("grandchild", &log);
        // Switched off while the scene is still being built, before anything wakes, so its Awake
        // is put off until the first activation.
        grandchild->SetActive(false);
    });
    EXPECT_EQ(Count("grandchild.Awake"), 0);
    Frames(1);
    log.clear();

    parent->SetActive(false);
    // The grandchild was inactive already, so nothing changes for it and it hears nothing, here or
    // when the parent comes back.
    EXPECT_EQ(log, (CallLog{"parent.OnDisable", "child.OnDisable"}));
    log.clear();
    Frames(2);
    EXPECT_TRUE(log.empty()) << "an inactive object gets no frame callbacks";

    parent->SetActive(true);
    EXPECT_EQ(log, (CallLog{"parent.OnEnable", "child.OnEnable"}));
    log.clear();

    // Its ancestors are active again by now, so this makes it active in the hierarchy and wakes it
    // for the first time.
    grandchild->SetActive(true);
    EXPECT_EQ(log, (CallLog{"grandchild.Awake", "grandchild.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Count("grandchild.Start"), 1);
}

TEST_F(LifecycleTest, AnObjectCreatedInactiveWakesOnlyWhenActivated) {
    GameObject* g = GameObject::Create("sleeper");
    g->SetActive(false);
    // Added to an object that is already inactive, so adding the component does not wake it.
    g->AddComponent<Probe>("sleeper", &log);
    Frames(3);
    EXPECT_TRUE(log.empty());

    g->SetActive(true);
    EXPECT_EQ(log, (CallLog{"sleeper.Awake", "sleeper.OnEnable"}));
    g->SetActive(false);
    g->SetActive(true);
    // The second activation enables it again without repeating Awake.
    EXPECT_EQ(Count("sleeper.Awake"), 1);
}

TEST_F(LifecycleTest, DestroyDuringUpdateTakesEffectAtTheEndOfTheFrame) {
    GameObject* victim = GameObject::Create("victim");
    auto* killer = GameObject::Create("killer")->AddComponent<Script>();
    victim->AddComponent<Probe>("victim", &log);
    // A Ref turns false once its object is gone, so it can be tested after the destroy, when the
    // plain pointer may no longer be used.
    const Ref<GameObject> ref(victim);
    bool aliveInLateUpdate = false;
    killer->onUpdate = [&] {
        // The frame check limits this to a single call; in later frames victim points to an object
        // that is gone.
        if (Time::frameCount() == 2) GameObject::Destroy(victim);
    };
    killer->onLateUpdate = [&] {
        if (Time::frameCount() == 2) aliveInLateUpdate = static_cast<bool>(ref);
    };
    Frames(1);
    log.clear();

    Frames(1);
    EXPECT_TRUE(aliveInLateUpdate);
    // Guards the index log.size() - 2 below. LateUpdate, OnDisable and OnDestroy alone make three
    // entries.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(Count("victim.LateUpdate"), 1) << "the rest of the frame still sees the object";
    EXPECT_EQ(log[log.size() - 2], "victim.OnDisable");
    EXPECT_EQ(log.back(), "victim.OnDestroy");
    EXPECT_FALSE(ref);

    log.clear();
    Frames(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(LifecycleTest, DestroyingAParentAndThenItsChildInOneFrameDestroysEachOnce) {
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Probe>("parent", &log);
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Probe>("child", &log);

    GameObject::Destroy(parent);
    // The child is already doomed through its parent, so this second request must not lead to a
    // second OnDestroy.
    GameObject::Destroy(child);
    Frames(2);

    EXPECT_EQ(Count("parent.OnDestroy"), 1);
    EXPECT_EQ(Count("child.OnDestroy"), 1);
    EXPECT_EQ(world.activeScene()->roots().size(), 0u);
}

TEST_F(LifecycleTest, AnObjectDestroyedBeforeItsFirstFrameNeverStarts) {
    auto* spawner = GameObject::Create("spawner")->AddComponent<Script>();
    spawner->onUpdate = [&] {
        // Only the first frame spawns; the two after it show that nothing of the object runs
        // later.
        if (Time::frameCount() != 1) return;
        GameObject* shortLived = GameObject::Create("shortLived");
        shortLived->AddComponent<Probe>("shortLived", &log);
        GameObject::Destroy(shortLived);
    };
    Frames(3);
    // OnDisable and OnDestroy still pair with the Awake and OnEnable that came before, though
    // Start never ran.
    EXPECT_EQ(log, (CallLog{"shortLived.Awake", "shortLived.OnEnable", "shortLived.OnDisable",
                            "shortLived.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyComponentRemovesOnlyThatComponentAtTheEndOfTheFrame) {
    GameObject* g = GameObject::Create("g");
    auto* gone = g->AddComponent<Probe>("gone", &log);
    g->AddComponent<Probe>("kept", &log);
    Frames(1);
    log.clear();

    GameObject::DestroyComponent(gone);
    // GetComponent returns the first Probe added, which is gone for as long as it stays attached.
    EXPECT_EQ(g->GetComponent<Probe>(), gone) << "still there until the frame ends";
    Frames(1);
    EXPECT_EQ(log.back(), "gone.OnDestroy");
    // Only the address is compared; gone must not be dereferenced from here on.
    EXPECT_NE(g->GetComponent<Probe>(), gone);

    log.clear();
    Frames(1);
    EXPECT_EQ(Count("gone.Update"), 0);
    EXPECT_EQ(Count("kept.Update"), 1);
}

}  // namespace
}  // namespace engine
