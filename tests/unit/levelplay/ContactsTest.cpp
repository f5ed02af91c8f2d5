/*
 * Drives the vehicle through a small made-up level and checks what each contact sets off: coins,
 * slow motion, the gate and the finish line, and also the camera button. Positions along z decide
 * the order of events, so each test drives to a chosen z and then reads the controller, the scene
 * and the list of sounds played.
 */
#include "GameFixture.h"

#include "frontend/GameEnum.h"
#include "levelplay/Cameras.h"
#include "levelplay/LevelData.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/tween/Tweens.h"

namespace {

using engine::GameObject;

// Two coins lie side by side at 40. The row of twelve starts at 80 and with 0.8 between coins ends
// at 88.8, so driving to 92 passes them all.
constexpr const char* kContactsLevel = R"({
  "length": 400, "fog": {"color": "#223344"},
  "coins": [{"x": -0.5, "z": 40, "count": 1}, {"x": 0.5, "z": 40, "count": 1},
            {"x": 0, "z": 80, "count": 12, "spacing": 0.8}],
  "slowMotion": [{"z": 150}],
  "finishGate": 300, "finishLine": 330
})";

class ContactsTest : public GameFixture {
  protected:
    void SetUp() override {
        // The base has to make the world first, and the level must be replaced before Play loads
        // it.
        GameFixture::SetUp();
        UseLevel(2, kContactsLevel);
        Play(2);
    }
    int SoundsInSlot(int slot) const {
        int n = 0;
        // The comparison adds 1 for each play in that slot, over the sounds this world has
        // recorded so far.
        for (const auto& p : world->audio().plays()) n += p.slot == slot;
        return n;
    }
    float CarZ() const { return game::CharacterController::_instance->transform().position().z; }
    void DriveTo(float z) {
        // The guard of 3600 frames ends the loop if the vehicle stops short; the checks that
        // follow then fail instead of the test hanging.
        for (int guard = 0; CarZ() < z && guard < 60 * 60; ++guard) Frames(1);
    }
};

TEST_F(ContactsTest, EveryCoinTouchedCountsOnceEvenSideBySideAndInAQuickRow) {
    DriveTo(42);
    EXPECT_EQ(controller().coinsCollected, 2);  // both coins of one physics step
    EXPECT_EQ(SoundsInSlot(4), 2);
    DriveTo(92);
    EXPECT_EQ(controller().coinsCollected, 14);  // twelve within half a second
    EXPECT_EQ(controller().coinCollectText->text, " 14");
    for (GameObject* coin : GameObject::FindGameObjectsWithTag("Coin"))
        ADD_FAILURE() << "still shown: " << coin->Path();
}

TEST_F(ContactsTest, SlowMotionZoneHoldsTheClockAtAThirdForOneSecondOfGameTime) {
    DriveTo(140);
    while (engine::Time::timeScale() == 1 && CarZ() < 160) Frames(1);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
    GameObject* effect = GameObject::Find("EffectCamera");
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(controller().mainCamera->activeSelf());
    // Read once the slowdown has begun, so the second is measured on the game's clock from entry
    // and not in frames.
    const double entered = world->time().gameTime;
    while (engine::Time::timeScale() < 1 && world->time().gameTime - entered < 2) Frames(1);
    EXPECT_NEAR(world->time().gameTime - entered, 1.0, 0.02);
    EXPECT_TRUE(controller().mainCamera->activeSelf());
    EXPECT_EQ(GameObject::Find("EffectCamera"), nullptr);
}

TEST_F(ContactsTest, TwoGateTriggersWithinASecondOpenTheGateOnce) {
    // A second gate trigger 10 units past the first.
    GameObject* extra = GameObject::Create("GateTrigger2", controller().myLevel);
    // With this tag the added box counts as a gate trigger. It stands at 285 and the first at 275,
    // so driving to 290 crosses both.
    extra->tag = "LcDoorOpen";
    extra->transform.localPosition = engine::Vec3(0, 0, 285);
    auto* box = extra->AddComponent<engine::BoxCollider>();
    box->size = engine::Vec3(16, 6, 1);
    box->isTrigger = true;
    DriveTo(290);
    Frames(2);
    EXPECT_EQ(SoundsInSlot(8), 1);
    EXPECT_NE(GameObject::Find("winEmojiPopup"), nullptr);
}

TEST_F(ContactsTest, FinishLineSwitchesCamerasAndCompletesTwoSecondsLater) {
    DriveTo(330);
    Frames(2);
    ASSERT_TRUE(controller().isLevelComplete);
    EXPECT_TRUE(game::LevelData::_instance->finishCam->GetComponent<engine::Camera>()->enabled());
    // Here only the camera component is switched off, whereas slow motion deactivates the whole
    // camera object.
    EXPECT_FALSE(controller().mainCamera->GetComponent<engine::Camera>()->enabled());
    // Completion is already flagged, but the page must wait for the delay.
    EXPECT_EQ(GameObject::Find("levelCompletePage"), nullptr);
    Seconds(2);
    ASSERT_NE(GameObject::Find("levelCompletePage"), nullptr);
    const int coins = controller().coinsCollected;
    EXPECT_EQ(GameObject::Find("levelRewardTxt")->GetComponent<engine::Text>()->text,
              std::to_string(coins) + " ");
    // The store began empty, so the balance equals the coins of this run.
    EXPECT_EQ(store.GetInt(game::GameEnum::totalCoins), coins);
    EXPECT_EQ(SoundsInSlot(6), 1);
}

TEST_F(ContactsTest, CameraButtonGivesLongDefaultLong) {
    // One frame lets the view start before its resting position is read as home.
    Frames(1);
    auto* view = game::HCTCameraView::_instance.get();
    engine::Button* button = ButtonNamed("CameraButton");
    const engine::Vec3 home = view->transform().localPosition;
    const engine::Vec3 longView = view->longViewPos->transform.localPosition;
    // The third click must lead back to index 1, which shows that the button alternates between
    // two views.
    for (const auto& [index, target] :
         {std::pair{1, longView}, std::pair{2, home}, std::pair{1, longView}}) {
        button->Click();
        // Leaves the camera time to finish its move before its position is compared.
        Seconds(1.1);
        EXPECT_EQ(view->camIndex, index);
        EXPECT_NEAR(glm::distance(view->transform().localPosition, target), 0, 0.05f);
    }
}

}  // namespace
