#include "levelplay/ResultPages.h"

#include "ads/AdScript.h"
#include "frontend/AudioClipManager.h"
#include "frontend/GameEnum.h"
#include "levelplay/GameController.h"
#include "levelplay/RunProgress.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/services/PlayerPrefs.h"

namespace game {

using services::PlayerPrefs;

namespace {
int CurrentLevel() {
    return GameController::_instance ? GameController::_instance->currentLevel : 1;
}
void ShowLoading() {
    if (GameController::_instance && GameController::_instance->loading) {
        GameController::_instance->loading->SetActive(true);
    }
}
}  // namespace

void LevelComplete::OnEnable() {
    _instance = this;
    GameController* gc = GameController::_instance.get();
    levelCoins = gc ? gc->coinsCollected : 0;
    if (levelRewardTxt) levelRewardTxt->text = std::to_string(levelCoins) + " ";
    // The coins were credited at the finish line already (so that leaving before this page
    // keeps them); only coins picked up since then are added here.
    if (gc) gc->SettleLevel();
    UpdateCoinText();
    const int balance = PlayerPrefs::GetInt(GameEnum::totalCoins);
    if (totalScoreTxt) totalScoreTxt->text = std::to_string(balance);
    AdScript::RunActions(AdScript::myPage::levelComplete, CurrentLevel());
}

void LevelComplete::Start() {
    if (levelNumbertext) levelNumbertext->text = "Level : " + std::to_string(CurrentLevel());
}

void LevelComplete::UpdateCoinText() {
    if (totalCoinsText)
        totalCoinsText->text = std::to_string(PlayerPrefs::GetInt(GameEnum::totalCoins));
}

void LevelComplete::NextBtnClick() {
    ShowLoading();
    AudioClipManager::Play(SoundSlot::kClick);
    const long long next = GameEnum::LevelNumber() + 1LL;  // the stored number may be INT_MAX
    if (next >= levelCount) {
        // Past the last level there is nothing to play: home, without a level number that
        // no level answers to.
        engine::World::Current().LoadScene("MainMenu");
        return;
    }
    GameEnum::SetLevelNumber(static_cast<int>(next));
    engine::World::Current().LoadScene("InGame");
}

void LevelFail::OnEnable() {
    if (levelNumbertext) levelNumbertext->text = "Level : " + std::to_string(CurrentLevel());
    if (runProgressTxt && RunProgress::_instance)
        runProgressTxt->text = RunProgress::Format(RunProgress::_instance->percent);
    AdScript::RunActions(AdScript::myPage::levelFail, CurrentLevel());
}

void LevelFail::Start() {
    _instance = this;
    UpdateCoinText();
}

void LevelFail::UpdateCoinText() {
    if (totalCoinsText)
        totalCoinsText->text = std::to_string(PlayerPrefs::GetInt(GameEnum::totalCoins));
}

void LevelFail::RetryClick() {
    ShowLoading();
    engine::World& world = engine::World::Current();
    world.LoadScene(world.activeScene()->buildIndex());
}

}  // namespace game
