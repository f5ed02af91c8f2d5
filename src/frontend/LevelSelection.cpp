#include "frontend/LevelSelection.h"

#include <algorithm>

#include "frontend/AudioClipManager.h"
#include "frontend/GameEnum.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/services/PlayerPrefs.h"

namespace game {

using services::PlayerPrefs;

void LevelSelection::OnEnable() {
    CheckLevelImages();
    UpdateCoinText();
}

void LevelSelection::SelectLevel(int currentLevel) {
    AudioClipManager::Play(SoundSlot::kClick);
    if (currentLevel < 1 || OpenLevels() < currentLevel) return;
    GameEnum::SetLevelNumber(currentLevel - 1);
    if (loading) loading->SetActive(true);
    engine::World::Current().LoadScene("InGame");
}

void LevelSelection::NextClick() {
    AudioClipManager::Play(SoundSlot::kArrowClick);
    if (moveValue <= kLastPageOffset) return;
    moveValue -= kPageWidth;
    MoveStrip();
}

void LevelSelection::PreviousClick() {
    AudioClipManager::Play(SoundSlot::kArrowClick);
    if (moveValue >= 0) return;
    moveValue += kPageWidth;
    MoveStrip();
}

void LevelSelection::MoveStrip() {
    if (!levelsParent) return;
    engine::Tweens::MoveLocalX(levelsParent, static_cast<float>(moveValue), 0.5f)
        .setEase(engine::Ease::InBack);
}

void LevelSelection::CheckLevelImages() {
    const int open = OpenLevels();
    for (int i = 0; i < open; ++i) {
        engine::GameObject* button = levels[static_cast<std::size_t>(i)]->gameObject();
        if (auto* b = button->GetComponent<engine::Button>()) b->interactable = true;
        if (button->childCount() > 1) button->GetChild(1)->SetActive(false);
    }
    const int done = CompletedLevels();
    for (std::size_t i = 0; i < doneMarks.size(); ++i) {
        if (doneMarks[i]) doneMarks[i]->SetActive(static_cast<int>(i) < done);
    }
}

void LevelSelection::UpdateCoinText() {
    if (totalCoinText)
        totalCoinText->text = std::to_string(PlayerPrefs::GetInt(GameEnum::totalCoins));
}

int LevelSelection::OpenLevels() const {
    // The count only grows from 1 in play; a stored value outside that range (edited outside
    // the game) still opens level 1 and never more levels than the strip holds.
    if (levels.empty()) return 0;
    return std::clamp(PlayerPrefs::GetInt(GameEnum::levelUnlocked), 1,
                      static_cast<int>(levels.size()));
}

int LevelSelection::CompletedLevels() const {
    // The count grows past 1 only when the level it then names is completed, and each level
    // below it was completed to get there; at 1 it cannot tell whether level 1 was.
    const int open = OpenLevels();
    return open >= 2 ? open : 0;
}

}  // namespace game
