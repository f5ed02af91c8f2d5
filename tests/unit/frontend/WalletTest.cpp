/*
 * Checks what happens when coins are added from the frontend and how click sounds share voices.
 * One AddCoins call has to reach the stored balance, the labels of the pages already started and
 * the toast, and must not run past the largest int. The sound test watches the SoundManager's list
 * of voices grow while clips overlap and stay the same size once they have ended.
 */
#include <climits>

#include "FrontendFixture.h"
#include "frontend/GameEnum.h"
#include "frontend/LevelSelection.h"
#include "frontend/Menu.h"
#include "frontend/SettingsPage.h"
#include "frontend/SoundManager.h"
#include "platform/engine/ui/Graphic.h"
#include "scenes/content/Clips.h"

namespace {

using game::GameEnum;
using game::PageHandler;

class WalletTest : public FrontendFixture {
  protected:
    // A missing label gives a text that matches no balance, so the comparison fails instead of
    // reading through null.
    std::string TextOf(engine::Text* t) const { return t ? t->text : "<none>"; }
};

TEST_F(WalletTest, AddCoinsRefreshesEveryLiveDisplayAndToastsOverEverything) {
    store.SetInt(GameEnum::totalCoins, 40);
    OpenMenu();
    // Visit each page once, so that each has started, then come back to the menu.
    PressAndWait("SettingsOpen");
    PressAndWait("SettingsClose");
    PressAndWait("Play");
    PressAndWait("CarSelect");
    PressAndWait("BackBtn");
    PressAndWait("Back");

    PageHandler::AddCoins(200);
    EXPECT_EQ(store.GetInt(GameEnum::totalCoins), 240);
    EXPECT_EQ(TextOf(game::Menu::_instance->totalCoinsText), "240");
    EXPECT_EQ(TextOf(game::LevelSelection::_instance->totalCoinText), "240");
    EXPECT_EQ(TextOf(game::SettingsPage::_instance->coinsText), "240");
    EXPECT_EQ(TextOf(game::Upgrade::_instance->totalCoinsText), "240");
    // Upgrade also keeps the balance as a number, which has to follow along with its label.
    EXPECT_EQ(game::Upgrade::_instance->totalCoins, 240);

    ASSERT_EQ(services::Toasts::posted().size(), 1u);
    EXPECT_EQ(services::Toasts::posted()[0].text, "200Coins Added Successfully.");
    ASSERT_TRUE(Shown("toast"));
    EXPECT_EQ(engine::GameObject::Find("toastText")->GetComponent<engine::Text>()->text,
              "200Coins Added Successfully.");
    // The start-up canvas draws above the menu's.
    EXPECT_GT(engine::GameObject::Find("AdCanvas")->GetComponent<engine::Canvas>()->sortingOrder,
              engine::GameObject::Find("MenuCanvas")->GetComponent<engine::Canvas>()->sortingOrder);
    // The toast must still show after 1.9 seconds and be gone after 2.1.
    Seconds(1.9);
    EXPECT_TRUE(Shown("toast"));
    Seconds(0.2);
    EXPECT_FALSE(Shown("toast"));
}

TEST_F(WalletTest, BalanceNearTheLimitStopsThere) {
    // Adding 200 here would pass the limit by 150, so the sum has to be capped and not wrap to a
    // negative balance.
    store.SetInt(GameEnum::totalCoins, INT_MAX - 50);
    PageHandler::AddCoins(200);
    EXPECT_EQ(store.GetInt(GameEnum::totalCoins), INT_MAX);
    // Adding nothing at the limit leaves the balance alone but still posts a toast.
    PageHandler::AddCoins(0);
    EXPECT_EQ(store.GetInt(GameEnum::totalCoins), INT_MAX);
    EXPECT_EQ(services::Toasts::posted().back().text, "0Coins Added Successfully.");
}

TEST_F(WalletTest, OverlappingClicksTakeNewVoicesAndFreedOnesAreReused) {
    world->LoadSceneNow("Startup");
    game::SoundManager* sounds = game::SoundManager::Instance();
    const std::size_t before = sounds->voices.size();
    ASSERT_EQ(before, 0u);
    const engine::ClipRef click = scenes::Clips::Get("click");
    ASSERT_GT(click->length, 0.0f);
    sounds->PlayAudioClip(click, 1);
    // The second click starts one frame later, while the first is still sounding, so it cannot
    // take over that voice.
    Frames(1);
    sounds->PlayAudioClip(click, 1);
    ASSERT_EQ(sounds->voices.size(), before + 2);
    game::PlaySound* first = sounds->voices[before];
    game::PlaySound* second = sounds->voices[before + 1];
    // Counted from the second click, so both clips have ended by now. The third click then takes
    // the first free voice in the list and leaves the second idle.
    Seconds(click->length + 0.05);
    sounds->PlayAudioClip(click, 1);
    EXPECT_EQ(sounds->voices.size(), before + 2);
    EXPECT_TRUE(first->isPlayingClip);
    EXPECT_FALSE(second->isPlayingClip);
}

}  // namespace
