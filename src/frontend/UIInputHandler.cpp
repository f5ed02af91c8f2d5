/*
 * Turns a button's name into an action through one table. StringName stores the name and the
 * pressed object, schedules ButtonClick and starts the shrink and the sound; when the delay ends,
 * ButtonClick looks the stored name up and runs its entry. The entries reach the pages, the
 * garage, the settings and the ads through static instance references, and skip the call when the
 * instance is missing.
 */
#include "frontend/UIInputHandler.h"

#include <string_view>

#include "ads/AdScript.h"
#include "frontend/AudioClipManager.h"
#include "frontend/PageHandler.h"
#include "frontend/SettingsPage.h"
#include "frontend/Upgrade.h"
#include "levelplay/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/EventSystem.h"

namespace game {

using engine::Tweens;

namespace {

// Takes the page method as a member pointer, so that the page entries share one null check.
void OnPages(void (PageHandler::*open)()) {
    if (PageHandler* pages = PageHandler::_instance.get()) (pages->*open)();
}

void GoHome() {
    GameController* gc = GameController::_instance.get();
    // Without a controller the scene change is skipped too, not just the loading object.
    if (!gc) return;
    if (gc->loading) gc->loading->SetActive(true);
    engine::World::Current().LoadScene("MainMenu");
}

struct Action {
    std::string_view name;
    void (*run)(UIInputHandler&);
};

// The whole vocabulary; names are compared exactly, letter case included. Other names get
// the press effect and the click only.
const Action kActions[] = {
    {"Play", [](UIInputHandler&) { OnPages(&PageHandler::Open_Upgrade); }},
    {"Back", [](UIInputHandler&) { OnPages(&PageHandler::Open_Menu); }},
    {"BackBtn", [](UIInputHandler&) { OnPages(&PageHandler::Open_Upgrade); }},
    {"CarSelect", [](UIInputHandler&) { OnPages(&PageHandler::Open_LevelSelection); }},
    {"NextCar",
     [](UIInputHandler&) {
         if (Upgrade::_instance) Upgrade::_instance->NextClick();
     }},
    {"PreviousCar",
     [](UIInputHandler&) {
         if (Upgrade::_instance) Upgrade::_instance->PreviousClick();
     }},
    {"CarBuy",
     [](UIInputHandler&) {
         // charIndex is read when the delayed action runs, so the vehicle shown at that moment is
         // the one asked for.
         if (Upgrade* garage = Upgrade::_instance.get()) garage->BuyClick(garage->charIndex);
     }},
    {"SettingsOpen", [](UIInputHandler&) { OnPages(&PageHandler::Open_Settings); }},
    {"SettingsClose", [](UIInputHandler&) { OnPages(&PageHandler::Close_Settings); }},
    {"Sound",
     [](UIInputHandler&) {
         if (SettingsPage::_instance) SettingsPage::_instance->CheckSound();
     }},
    {"Home", [](UIInputHandler&) { GoHome(); }},
    {"MoreGames",
     [](UIInputHandler&) {
         if (AdScript::_instance) AdScript::_instance->ShowMoreGames();
     }},
    {"WatchVideo50",
     [](UIInputHandler& self) {
         // Set before the request, so that code run by the request already sees it; the delayed
         // call below clears it 2 s later.
         UIInputHandler::freeCoins = true;
         if (AdScript::_instance) AdScript::_instance->ShowRewardedVideo();
         self.Invoke(&UIInputHandler::FreeCoinsFalse, UIInputHandler::kFreeCoinsWindow);
     }},
};

}  // namespace

void UIInputHandler::StringName(const std::string& name) {
    buttonName = name;
    // Only the call is queued, not the name: ButtonClick reads buttonName when it runs, so the
    // latest press decides the action.
    Invoke(&UIInputHandler::ButtonClick, kActionDelay);
    // Must be stored before ButtonDownAnim, which reads it.
    pressedButton = engine::World::Current().events().currentSelectedGameObject();
    ButtonDownAnim();
    AudioClipManager::Play(SoundSlot::kClick);
}

void UIInputHandler::ButtonClick() {
    for (const Action& a : kActions) {
        if (a.name == buttonName) {
            a.run(*this);
            return;
        }
    }
}

void UIInputHandler::ButtonDownAnim() {
    engine::GameObject* g = pressedButton.get();
    if (!g) return;
    const float z = g->transform.localScale.z;
    Tweens::Scale(g, engine::Vec3(0.8f, 0.8f, z), 0.05f).setEase(effectType).setIgnoreTimeScale();
    // The shrink takes 0.05 s, so at normal game speed the button stays small for about another
    // 0.05 s.
    Invoke(&UIInputHandler::ButtonUpAnim, 0.1f);
}

void UIInputHandler::ButtonUpAnim() {
    engine::GameObject* g = pressedButton.get();
    if (!g) return;
    const float z = g->transform.localScale.z;
    // A zero duration snaps x and y to 1, whatever they were before the press, so buttons handled
    // here should be laid out at scale 1.
    Tweens::Scale(g, engine::Vec3(1, 1, z), 0).setEase(effectType).setIgnoreTimeScale();
}

void UIInputHandler::FreeCoinsFalse() {
    freeCoins = false;
}

}  // namespace game
