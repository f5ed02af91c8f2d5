/*
 * Checks how a world changes scenes. A load asked for during a frame takes effect as that frame
 * ends: the old scene's objects are disabled and destroyed, then the new scene's are built and
 * woken, while objects given to DontDestroyOnLoad live on. Probe components write their callbacks
 * to the log as "name.Callback", and the tests read order and counts from it. Further tests create
 * or destroy objects while a scene or world is going, and ask for scenes that do not exist.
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

// Asks in its Awake to be kept across loads, as the game's managers do.
class KeepAcrossLoads : public Component {
  public:
    void Awake() override { World::Current().DontDestroyOnLoad(gameObject()); }
};

// Where the object that survives loads says so.
enum class KeptBy { ItsOwnAwake, TheSceneBuilder };

// Runs the same load once for each way of keeping an object. "Menu" holds old and keeper, and
// "Game" holds new.
class SceneLoadTest : public EngineTest, public ::testing::WithParamInterface<KeptBy> {
  protected:
    GameObject* old = nullptr;
    GameObject* keeper = nullptr;

    void SetUp() override {
        // The builder is stored here and runs later, when "Game" is loaded, so it captures the
        // fixture and no locals of SetUp.
        world.RegisterScene("Game", 2, [this](Scene&) {
            GameObject::Create("new")->AddComponent<Probe>("new", &log);
        });
        LoadNow("Menu", [this](Scene&) {
            old = GameObject::Create("old");
            old->AddComponent<Probe>("old", &log);
            keeper = GameObject::Create("keeper");
            keeper->AddComponent<Probe>("keeper", &log);
            if (GetParam() == KeptBy::ItsOwnAwake) {
                keeper->AddComponent<KeepAcrossLoads>();
            } else {
                World::Current().DontDestroyOnLoad(keeper);
            }
        });
    }
};

TEST_P(SceneLoadTest, AMidFrameLoadHappensAtTheEndOfThatFrame) {
    EXPECT_EQ(Count("keeper.Start"), 1) << "a kept object wakes with the scene that made it";
    std::string sceneInLateUpdate;
    // The script sits on old, so the load is asked for by an object that the load itself destroys.
    auto* loader = old->AddComponent<Script>();
    loader->onUpdate = [&] {
        // The frame check puts the request in the frame that follows log.clear(), so the log below
        // holds that one frame from start to end.
        if (Time::frameCount() == 2) World::Current().LoadScene("Game");
    };
    loader->onLateUpdate = [&] {
        if (Time::frameCount() == 2) sceneInLateUpdate = World::Current().activeScene()->name();
    };
    const Ref<GameObject> oldRef(old);
    const Ref<GameObject> keeperRef(keeper);
    Frames(1);
    log.clear();

    Frames(1);

    EXPECT_EQ(sceneInLateUpdate, "Menu");
    // The load was asked for in Update, yet the old scene still gets its LateUpdate for the frame.
    EXPECT_EQ(Count("old.LateUpdate"), 1);
    // Each step is compared with the next, which fixes the whole order: LateUpdate, OnDisable,
    // OnDestroy, then the new object's Awake and Start.
    EXPECT_LT(IndexOf("old.LateUpdate"), IndexOf("old.OnDisable"));
    EXPECT_LT(IndexOf("old.OnDisable"), IndexOf("old.OnDestroy"));
    EXPECT_LT(IndexOf("old.OnDestroy"), IndexOf("new.Awake"));
    EXPECT_LT(IndexOf("new.Awake"), IndexOf("new.Start"));
    // Counts cannot be negative, so a sum of 0 means that neither callback ran.
    EXPECT_EQ(Count("keeper.OnDisable") + Count("keeper.OnDestroy"), 0);
    EXPECT_EQ(Count("keeper.OnSceneLoaded"), 1);
    EXPECT_EQ(Count("new.OnSceneLoaded"), 1);

    EXPECT_EQ(world.activeScene()->name(), "Game");
    EXPECT_FALSE(oldRef);
    ASSERT_TRUE(keeperRef);
    // A kept object is listed under DontDestroyOnLoad, not under the scene that made it.
    EXPECT_EQ(keeperRef->Path(), "DontDestroyOnLoad/keeper");
    EXPECT_EQ(GameObject::Find("old"), nullptr);
    // Comparing pointers shows that the very same object lived on, not a copy of it.
    EXPECT_EQ(GameObject::Find("keeper"), keeper);

    log.clear();
    Frames(1);
    EXPECT_EQ(Count("keeper.Update"), 1);
    EXPECT_EQ(Count("new.Update"), 1);
    EXPECT_EQ(Count("old.Update"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engine, SceneLoadTest,
                         ::testing::Values(KeptBy::ItsOwnAwake, KeptBy::TheSceneBuilder),
                         [](const auto& p) {
                             // GoogleTest needs these names to be unique and made of letters and
                             // digits, as they become part of the test names.
                             return p.param == KeptBy::ItsOwnAwake ? "KeptByItsOwnAwake"
                                                                   : "KeptByTheSceneBuilder";
                         });

using SceneUnloadTest = EngineTest;

// The pool's onDestroy asks for an object that the same unload is destroying anyway. Whichever of
// the two goes first, spawned must hear OnDestroy exactly once.
TEST_F(SceneUnloadTest, DestroysRequestedWhileASceneGoesAreSafe) {
    world.RegisterScene("Next", 1, [](Scene&) {});
    LoadNow("First", [this](Scene&) {
        GameObject* spawned = GameObject::Create("spawned");
        spawned->AddComponent<Probe>("spawned", &log);
        GameObject* pool = GameObject::Create("pool");
        // A pool that cleans up after itself as it goes, as pools of effects do.
        pool->AddComponent<Script>()->onDestroy = [spawned] { GameObject::Destroy(spawned); };
    });
    world.LoadScene("Next");
    // The frames after the load give a second, late destroy time to show up in the count.
    Frames(3);
    EXPECT_EQ(Count("spawned.OnDestroy"), 1);
}

TEST_F(SceneUnloadTest, ObjectsMadeWhileASceneGoesGoWithIt) {
    world.RegisterScene("Next", 1, [](Scene&) {});
    LoadNow("First", [this](Scene&) {
        GameObject* crate = GameObject::Create("crate");
        // Leaves debris behind, as breakable props do, even when it goes with its scene.
        crate->AddComponent<Script>()->onDestroy = [this, crate] {
            // Three kinds of late arrival: a root object, a child of the crate that is going, and
            // a component on the crate itself.
            GameObject::Create("debris")->AddComponent<Probe>("debris", &log);
            GameObject::Create("splinter", crate)->AddComponent<Probe>("splinter", &log);
            crate->AddComponent<Probe>("label", &log);
        };
    });
    world.LoadScene("Next");
    Frames(3);
    EXPECT_EQ(Count("debris.OnDestroy"), 1);
    EXPECT_EQ(GameObject::Find("debris"), nullptr);
    // With no Update logged, the debris did not get a frame of its own in either scene.
    EXPECT_EQ(Count("debris.Update"), 0);
}

// A plain TEST with its own World, because the world has to end inside the test. The log is
// declared outside the block so that it outlives the probes, which still write to it during
// teardown.
TEST(WorldTeardown, ObjectsMadeWhileTheWorldGoesGoWithIt) {
    CallLog log;
    {
        World world;
        GameObject* crate = GameObject::Create("crate");
        crate->AddComponent<Script>()->onDestroy = [&log] {
            for (int i = 0; i < 40; ++i) {
                GameObject::Create("debris")->AddComponent<Probe>("debris", &log);
            }
        };
    }
    // Each of the 40 objects made during teardown must itself be destroyed before the world is
    // gone.
    EXPECT_EQ(std::count(log.begin(), log.end(), "debris.OnDestroy"), 40);
}

TEST_F(SceneUnloadTest, AnUnknownSceneIsReportedAndNothingIsLost) {
    LoadNow("Menu",
            [this](Scene&) { GameObject::Create("menu")->AddComponent<Probe>("menu", &log); });
    ::testing::internal::CaptureStderr();
    // Asks once by name and once by number. Stderr is captured through the next frame as well, so
    // a report counts whether it comes at the call or when the load would have happened.
    world.LoadScene("NoSuchScene");
    world.LoadScene(17);
    Frames(1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("NoSuchScene"), std::string::npos);
    EXPECT_NE(err.find("17"), std::string::npos);
    EXPECT_EQ(world.activeScene()->name(), "Menu");
    EXPECT_EQ(Count("menu.OnDestroy"), 0);
}

}  // namespace
}  // namespace engine
