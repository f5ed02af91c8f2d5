/*
 * Refreshes the main menu each time it is enabled: the balance is rewritten from the saved coins,
 * a half-transparent fade runs in and out, and the menu's ad actions are run. A press on play
 * sounds a click and hands over to PageHandler 0.2 s later, if there is one.
 */
#include "frontend/Menu.h"

#include "ads/AdScript.h"
#include "frontend/AudioClipManager.h"
#include "frontend/GameEnum.h"
#include "frontend/PageHandler.h"
#include "levelplay/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/services/PlayerPrefs.h"

namespace game {

using engine::Tweens;

void Menu::OnEnable() {
    UpdateCoinText();
    FadeScreenIn();
    AdScript::RunActions(AdScript::myPage::menu, 1);
}

void Menu::Start() {
    GameController::cameFromMenu = true;
}

void Menu::UpdateCoinText() {
    if (totalCoinsText)
        totalCoinsText->text = std::to_string(services::PlayerPrefs::GetInt(GameEnum::totalCoins));
}

void Menu::PlayClick() {
    AudioClipManager::Play(SoundSlot::kClick);
    Invoke(&Menu::OpenLevelSelection, 0.2f);
}

void Menu::OpenLevelSelection() {
    if (PageHandler::_instance) PageHandler::_instance->Open_LevelSelection();
}

void Menu::FadeScreenIn() {
    if (!screenFader) return;
    screenFader->gameObject()->SetActive(true);
    Tweens::Alpha(screenFader->gameObject(), 0.5f, 0.2f).setIgnoreTimeScale();
    // The fade in takes 0.2 s, so the screen stays at half opacity for about 0.3 s before this
    // call starts to clear it.
    Invoke(&Menu::FadeScreenOut, 0.5f);
}

void Menu::FadeScreenOut() {
    if (screenFader) Tweens::Alpha(screenFader->gameObject(), 0, 0.5f).setIgnoreTimeScale();
}

}  // namespace game
