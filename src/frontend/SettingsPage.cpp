/*
 * Shows and flips the two switches of the settings page. The sound switch keeps its state in
 * soundValue, the motion switch in the engine-wide reducedMotion flag, and both draw themselves as
 * a sliding dot, a caption and a coloured patch.
 */
#include "frontend/SettingsPage.h"

#include "frontend/AudioClipManager.h"
#include "frontend/GameEnum.h"
#include "platform/engine/Accessibility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/services/PlayerPrefs.h"

namespace game {

void SettingsPage::Start() {
    _instance = this;
    // With soundValue at its default of 1, this turns the sound on and leaves 0 behind, so the
    // first press turns it off.
    CheckSound();
    // Places the dot with no slide, as nothing has been toggled yet.
    ShowReducedMotion(0);
}

void SettingsPage::CheckSound() {
    const bool turnOn = soundValue == 1;
    // A soundValue other than 0 or 1 changes nothing and still gives the click.
    if (turnOn || soundValue == 0) {
        if (dot) engine::Tweens::MoveLocalX(dot, turnOn ? onPos : -onPos, 0.2f);
        if (soundText) soundText->text = turnOn ? "Sound on" : "Sound off";
        if (patch) patch->color = turnOn ? onColor : offColor;
        engine::AudioListener::SetVolume(turnOn ? 1 : 0);
        soundValue = turnOn ? 0 : 1;
    }
    AudioClipManager::Play(SoundSlot::kClick);
}

void SettingsPage::ToggleReducedMotion() {
    engine::Accessibility::reducedMotion = !engine::Accessibility::reducedMotion;
    ShowReducedMotion(0.2f);
    AudioClipManager::Play(SoundSlot::kClick);
}

// Draws the flag without changing it, so Start can use it too; with onPos at 30 the dot goes to 30
// for on and -30 for off.
void SettingsPage::ShowReducedMotion(float slide) {
    const bool on = engine::Accessibility::reducedMotion;
    if (motionDot) engine::Tweens::MoveLocalX(motionDot, on ? onPos : -onPos, slide);
    if (motionText) motionText->text = on ? "Reduced motion on" : "Reduced motion off";
    if (motionPatch) motionPatch->color = on ? onColor : offColor;
}

void SettingsPage::UpdateCoinText() {
    if (coinsText)
        coinsText->text = std::to_string(services::PlayerPrefs::GetInt(GameEnum::totalCoins));
}

}  // namespace game
