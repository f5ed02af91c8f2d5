/*
 * Switches the menu scene between its pages by turning their objects on and off. Awake picks the
 * first page from isGameManager, and later calls come from the pages. Each Open method names just
 * the objects it changes, so what it leaves out keeps its present state. AddCoins stands apart: it
 * is static and needs no PageHandler in the scene.
 */
#include "frontend/PageHandler.h"

#include "ads/AdScript.h"
#include "frontend/AudioClipManager.h"
#include "frontend/GameEnum.h"
#include "frontend/LevelSelection.h"
#include "frontend/Menu.h"
#include "frontend/SettingsPage.h"
#include "frontend/Upgrade.h"
#include "levelplay/ResultPages.h"
#include "platform/engine/GameObject.h"

namespace game {

namespace {
void Show(engine::GameObject* g, bool shown) {
    // An object that is not assigned is skipped, so a scene may do without it.
    if (g) g->SetActive(shown);
}
}  // namespace

void PageHandler::Awake() {
    FirstRun::SetProgress();
    _instance = this;
    if (isGameManager) {
        Open_Upgrade();
    } else {
        Open_Menu();
    }
}

void PageHandler::Start() {
    AudioClipManager::Play(SoundSlot::kMusic);
}

void PageHandler::Open_Menu() {
    Show(menuPage, true);
    Show(upgradePage, false);
    Show(settingsPages, false);
    Show(menuEnvironment, true);
    Show(upgradeEnvironment, false);
}

void PageHandler::Open_Upgrade() {
    Show(menuPage, false);
    Show(upgradePage, true);
    Show(levelSelectionPage, false);
    Show(settingsPages, false);
    Show(upgradeEnvironment, true);
    Show(menuEnvironment, false);
    // Also runs when Awake opens the garage, not just on a press.
    AudioClipManager::Play(SoundSlot::kClick);
}

void PageHandler::Open_LevelSelection() {
    Show(upgradePage, false);
    Show(settingsPages, false);
    Show(menuPage, false);
}

// Touches neither backdrop, so the one already showing stays behind the settings.
void PageHandler::Open_Settings() {
    Show(settingsPages, true);
    Show(menuPage, false);
    Show(upgradePage, false);
}

void PageHandler::Close_Settings() {
    Show(menuPage, true);
    Show(settingsPages, false);
}

void PageHandler::AddCoins(int coins) {
    // Has to come before the refreshes, since the displays read the saved total and would
    // otherwise show the old one.
    GameEnum::CreditCoins(coins);
    if (Menu::_instance) Menu::_instance->UpdateCoinText();
    if (LevelSelection::_instance) LevelSelection::_instance->UpdateCoinText();
    if (SettingsPage::_instance) SettingsPage::_instance->UpdateCoinText();
    if (Upgrade::_instance) Upgrade::_instance->UpdateCoinText();
    if (LevelComplete::_instance) LevelComplete::_instance->UpdateCoinText();
    if (LevelFail::_instance) LevelFail::_instance->UpdateCoinText();
    AdScript::ShowToast(std::to_string(coins) + "Coins Added Successfully.");
}

}  // namespace game
