/*
 * Checks that a Ref turns false, and its get() null, once its object has been destroyed, while the
 * arrow and last() still reach the final values. Destruction comes from Destroy, DestroyComponent
 * or a scene load and takes effect as a frame ends, so those tests run a frame before looking.
 */
#include <gtest/gtest.h>

#include "platform/engine/Ref.h"
#include "unit/engine/EngineFixture.h"

namespace engine {
namespace {

using fixtures::EngineTest;

// Stands for a component whose field the game reads after its scene has gone.
class Garage : public Component {
  public:
    int charIndex = 0;
};

using RefTest = EngineTest;

TEST_F(RefTest, IsFalseWhenEmpty) {
    EXPECT_FALSE(Ref<GameObject>());
    EXPECT_FALSE(Ref<GameObject>(nullptr));
    EXPECT_EQ(Ref<GameObject>().get(), nullptr);
}

TEST_F(RefTest, TurnsFalseOnceItsObjectIsDestroyedYetKeepsItsLastValues) {
    GameObject* g = GameObject::Create("garage");
    auto* garage = g->AddComponent<Garage>();
    garage->charIndex = 7;
    const Ref<GameObject> object(g);
    const Ref<Garage> component(garage);

    GameObject::Destroy(g);
    EXPECT_TRUE(object) << "destruction waits for the end of the frame";
    EXPECT_TRUE(component);
    Frames(1);

    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(component.get(), nullptr);
    // get() is null by now, yet the 7 written before the destroy can still be read.
    EXPECT_EQ(component->charIndex, 7);
    EXPECT_EQ(component.last()->charIndex, 7);
    EXPECT_EQ(object->name, "garage");
}

TEST_F(RefTest, AComponentRefDiesWithItsComponentAlone) {
    GameObject* g = GameObject::Create("garage");
    const Ref<Garage> component(g->AddComponent<Garage>());
    const Ref<GameObject> object(g);
    // Nothing asks for the object itself to go, so its own Ref stays true.
    GameObject::DestroyComponent(component.get());
    Frames(1);
    EXPECT_FALSE(component);
    EXPECT_TRUE(object);
}

TEST_F(RefTest, ASceneLoadKillsRefsToItsObjectsButNotToKeptOnes) {
    Ref<Garage> inScene;
    Ref<Garage> kept;
    world.RegisterScene("InGame", 2, [](Scene&) {});
    LoadNow("MainMenu", [&](Scene&) {
        inScene = GameObject::Create("menu")->AddComponent<Garage>();
        GameObject* keeper = GameObject::Create("keeper");
        kept = keeper->AddComponent<Garage>();
        // Keeping the object keeps its components too, so the Ref to its Garage lives through the
        // load.
        World::Current().DontDestroyOnLoad(keeper);
    });
    // Written while the menu scene still stands, to be read back after the load has destroyed its
    // owner.
    inScene->charIndex = 3;
    world.LoadScene("InGame");
    Frames(1);

    EXPECT_FALSE(inScene);
    EXPECT_EQ(inScene->charIndex, 3);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(kept->isActiveAndEnabled());
}

}  // namespace
}  // namespace engine
