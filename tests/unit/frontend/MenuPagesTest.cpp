/*
 * Drives the menu's level strip, settings and garage pages by button name and checks their state
 * once the animations have had time to run. Each test starts from a fresh launch and opens its
 * page first. Presses whose action is delayed go through `PressAndWait`; the rest wait for the
 * animation themselves.
 */
#include <algorithm>
#include <cmath>

#include "FrontendFixture.h"
#include "frontend/LevelSelection.h"
#include "frontend/SettingsPage.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/ui/Graphic.h"

namespace {

using game::LevelSelection;

class MenuPagesTest : public FrontendFixture {
  protected:
    // The list holds every play so far, so a test that counts its own clicks has to subtract the
    // number from before.
    int Plays(int slot) const {
        int n = 0;
        for (const auto& p : world->audio().plays()) n += p.slot == slot;
        return n;
    }
};

// Pages are 1500 apart. Going forward the target runs -1500, -3000, -4500, -6000 and stays there
// on the fifth press; going back it stops at 0 in the same way.
TEST_F(MenuPagesTest, StripPagesToTheLastPageInFourStepsAndBack) {
    OpenMenu();
    PressAndWait("Play");
    PressAndWait("CarSelect");
    LevelSelection& levels = *LevelSelection::_instance;
    const int clicks = Plays(1);
    for (int step = 1; step <= 5; ++step) {
        Press("NextPage");
        // Long enough for the slide to finish, so that the strip's position has caught up with
        // `moveValue`.
        Seconds(0.55);
        const int expected = -1500 * std::min(step, 4);
        EXPECT_EQ(levels.moveValue, expected) << step;
        EXPECT_FLOAT_EQ(levels.levelsParent->transform.localPosition.x,
                        static_cast<float>(expected))
            << step;
    }
    for (int step = 1; step <= 5; ++step) {
        Press("PreviousPage");
        Seconds(0.55);
        EXPECT_EQ(levels.moveValue, -6000 + 1500 * std::min(step, 4)) << step;
    }
    EXPECT_FLOAT_EQ(levels.levelsParent->transform.localPosition.x, 0);
    // Every arrow press clicks, also the ones that cannot move the strip.
    EXPECT_EQ(Plays(1) - clicks, 10);
}

// The knob rests at `onPos` when sound is on and at the mirrored position when off. Switching off
// must also silence the listener, not just redraw the switch.
TEST_F(MenuPagesTest, SoundSwitchSlidesItsKnobAndColoursItsTrack) {
    OpenMenu();
    PressAndWait("SettingsOpen");
    game::SettingsPage& settings = *game::SettingsPage::_instance;
    Seconds(0.25);
    EXPECT_FLOAT_EQ(settings.dot->transform.localPosition.x, settings.onPos);
    EXPECT_EQ(settings.patch->color.r, settings.onColor.r);
    PressAndWait("Sound");
    Seconds(0.2);
    EXPECT_FLOAT_EQ(settings.dot->transform.localPosition.x, -settings.onPos);
    EXPECT_EQ(settings.patch->color.g, settings.offColor.g);
    EXPECT_EQ(engine::AudioListener::volume(), 0);
}

TEST_F(MenuPagesTest, StepsPopTheVehicleInAndCycleTheDriverPoses) {
    OpenMenu();
    PressAndWait("Play");
    game::Upgrade& garage = *game::Upgrade::_instance;
    ASSERT_EQ(garage.animsStr.size(), 4u);
    std::vector<std::string> fired;
    // Five steps over four poses show the wrap: entries 1, 2 and 3, then nothing new on the fourth
    // step, then entry 1 again.
    for (int step = 0; step < 5; ++step) {
        Press("NextCar");
        Seconds(0.4);
        engine::GameObject* shown = garage.myChar[static_cast<std::size_t>(garage.charIndex)];
        if (step == 0) {
            // Mid-pop a moment after the step.
            Frames(3);
            EXPECT_LT(shown->transform.localScale.x, 1.0f);
        }
        // Read before the longer wait below, while the vehicle of this step is still the one
        // shown.
        const auto& history = shown->GetComponentInChildren<engine::Animator>()->history();
        fired.push_back(history.empty() ? "" : history.back());
        Seconds(1.1);
        EXPECT_FLOAT_EQ(shown->transform.localScale.x, 1.0f);
    }
    EXPECT_EQ(fired, (std::vector<std::string>{garage.animsStr[1], garage.animsStr[2],
                                               garage.animsStr[3], "", garage.animsStr[1]}));
}

TEST_F(MenuPagesTest, ABuyShortOfCoinsShakesThePricePillRedAndLetsItRest) {
    OpenMenu();
    PressAndWait("Play");
    PressAndWait("NextCar");
    game::Upgrade& garage = *game::Upgrade::_instance;
    Seconds(1);  // the page's slide and fade are over
    engine::GameObject* pill = garage.pricePanel->gameObject();
    // Position and colour are taken at rest, after the page's own intro, as the measure for both
    // shakes and for the end.
    const float homeX = pill->transform.localPosition.x;
    const engine::Color rest = garage.pricePanel->color;

    // Twice, the second press in the middle of the first shake.
    for (int press = 0; press < 2; ++press) {
        PressAndWait("CarBuy");
        float widest = 0, reddest = 0;
        // A shake swings through its home position, so a single frame could catch it with no
        // offset. The peaks over 12 frames are compared instead.
        for (int frame = 0; frame < 12; ++frame) {
            Frames(1);
            widest = std::max(widest, std::abs(pill->transform.localPosition.x - homeX));
            reddest = std::max(reddest, garage.pricePanel->color.r - rest.r);
        }
        EXPECT_GT(widest, 5) << press;
        EXPECT_GT(reddest, 0.3f) << press;
        EXPECT_EQ(garage.pricePanel->color.a, rest.a) << press;
    }
    // If the second press had taken the shaken position or the reddened colour as its resting
    // state, the pill would end up displaced or tinted here.
    Seconds(game::Upgrade::kShakeTime);
    EXPECT_FLOAT_EQ(pill->transform.localPosition.x, homeX);
    EXPECT_EQ(garage.pricePanel->color, rest);
    EXPECT_EQ(garage.charPurchasedString, "100000000000000");
}

}  // namespace
