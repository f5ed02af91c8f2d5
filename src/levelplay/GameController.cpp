/*
 * Drives one run of a level from scene start to result page. Awake settles which level and vehicle
 * are active, Start prepares sounds, texts and coin effects, and a coroutine counts down before it
 * lets the run begin. From then on other components report coins, crashes and the finish, while
 * buttons pause, continue or leave. The complete, fail and pre-fail flags are shared state: the
 * pause button, the chat bubble and the level timer read them to know whether the run is still on.
 */
#include "levelplay/GameController.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "ads/AdScript.h"
#include "frontend/AudioClipManager.h"
#include "frontend/CoinCollectingUIEffect.h"
#include "frontend/GameEnum.h"
#include "frontend/PageHandler.h"
#include "frontend/Upgrade.h"
#include "levelplay/CharacterController.h"
#include "levelplay/Help.h"
#include "levelplay/LevelData.h"
#include "levelplay/PlayerManager.h"
#include "platform/engine/Accessibility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/services/PlayerPrefs.h"

namespace game {

using engine::GameObject;
using engine::Time;
using engine::Tweens;
using services::PlayerPrefs;

namespace {
// The list must hold at least one entry, or clamp would get an upper bound of -1, below its lower
// bound; Awake checks this before calling. With three entries, index 7 gives entry 2 and index -1
// gives entry 0.
template <class T>
T& At(std::vector<T>& list, int index) {
    // A stored number past either end plays the nearest entry rather than crashing.
    return list.at(
        static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1)));
}
}  // namespace

void GameController::Awake() {
    _instance = this;
    // Static, so a value left by an earlier level scene is still there until cleared.
    isResume = false;
    // A level left during a hint must not hold the next level's vehicle or hide its buttons.
    Help::ResetFlags();
    // A scene not entered from the menu is a test run: level and vehicle come from this
    // component's own fields, and SettleLevel opens no further level.
    isTesting = !cameFromMenu;
    // Widened: a stored level number edited to the largest int still opens the last level.
    if (cameFromMenu)
        currentLevel =
            static_cast<int>(std::min<long long>(GameEnum::LevelNumber() + 1LL, INT_MAX));
    for (GameObject* level : levels) level->SetActive(false);
    // testingPlayer counts from 1 while the list counts from 0, hence the subtraction; charIndex
    // is used as it stands.
    const int vehicle = isTesting ? testingPlayer - 1
                                  : (Upgrade::_instance.last() ? Upgrade::_instance->charIndex : 0);
    if (!levels.empty() && !player.empty()) {
        // currentLevel counts from 1 and is corrected in place, so the label and the level 1 hints
        // agree with the level really opened. With 12 levels, a value of 15 becomes 12 and picks
        // index 11.
        currentLevel = std::clamp(currentLevel, 1, static_cast<int>(levels.size()));
        myPlayer = At(player, vehicle);
        myLevel = At(levels, currentLevel - 1);
        myLevel->SetActive(true);
        myPlayer->SetActive(true);
    }
    if (loading) loading->SetActive(false);
}

void GameController::Start() {
    if (help) help->SetActive(false);
    if (PageHandler::_instance) PageHandler::_instance->currentPage = PageHandler::PageKind::ingame;
    isPreLevelFail = isLevelComplete = isLevelFail = false;
    if (AudioClipManager* sounds = AudioClipManager::Instance()) {
        if (sounds->Sounds.empty()) sounds->Sounds.resize(1);
        sounds->Sounds[SoundSlot::kMusic] = playBgSound;
    }
    AudioClipManager::Play(SoundSlot::kMusic);
    if (PlayerManager::_instance) {
        PlayerManager::_instance->myanim = PlayerManager::myAnimEnum::idle;
        PlayerManager::_instance->ChangeCharAnim();
    }
    StartCoroutine(CountDown(1));
    if (coinEffect && coinEffectHolder) {
        // A pool of ten made once; ShowCoinEffect reuses whichever of them is inactive.
        for (int i = 0; i < 10; ++i) {
            GameObject* fx = coinEffect(coinEffectHolder);
            fx->transform.SetPosition(transform().position());
            fx->transform.SetRotation(engine::Quat(1, 0, 0, 0));
            coinEffectList.push_back(fx);
        }
    }
    if (levelNumberText) levelNumberText->text = "Level : " + std::to_string(currentLevel);
    AudioClipManager::Play(SoundSlot::kLevelStart);
    PageHandler::isGameManager = true;
    AdScript::RunActions(AdScript::myPage::inGame, currentLevel);
}

// Each run waits, lowers count by one and, while it is above zero, starts another run. From 4 the
// label shows 3, 2 and 1; the fourth run reaches 0, replaces it at once with the start text and
// releases the vehicle.
engine::Routine GameController::CountDown(float wait) {
    co_await engine::WaitForSeconds{wait};
    if (countDownParent) countDownParent->SetActive(true);
    count -= 1;
    if (countDownTxt) countDownTxt->text = std::to_string(count);
    if (count > 0) {
        StartCoroutine(CountDown(1));
        AudioClipManager::Play(SoundSlot::kTick);
        co_return;
    }
    if (countDownTxt) {
        countDownTxt->text = "Start.!";
        Tweens::Alpha(countDownTxt->gameObject(), 0, 1).setIgnoreTimeScale();
    }
    CharacterController::startRunnning = true;
    Invoke(&GameController::CountDownClose, 1);
    PlayBgSound();
    if (PlayerManager::_instance) {
        PlayerManager::_instance->myanim = PlayerManager::myAnimEnum::run;
        PlayerManager::_instance->ChangeCharAnim();
    }
}

void GameController::CountDownClose() {
    if (countDownParent) countDownParent->SetActive(false);
    // The hints wait until the countdown is hidden, and only level 1 has them.
    if (currentLevel == 1) Invoke(&GameController::StartHelp, 0.5f);
}

void GameController::StartHelp() {
    Help::isRightHelp = false;
    Help::isLeftHelp = false;
    Help::isShowingHelp = true;
    Help::isFirstHelp = true;
    if (help) help->SetActive(true);
    // Freezes the driver's animation while the hint waits. Help sets the speed back to 1 when it
    // accepts a steering press.
    if (PlayerManager::_instance && PlayerManager::_instance->charAnim) {
        PlayerManager::_instance->charAnim->speed = 0;
    }
}

void GameController::PlayBgSound() {
    if (!bgSound || bgClips.empty()) return;
    // The index is static and outlives this controller, while the clip list does not, so it is
    // brought into range before use. With 3 clips, a leftover index of 4 plays clip 1, and the
    // next call gets clip 2.
    bgSoundIndex %= static_cast<int>(bgClips.size());
    bgSound->clip = bgClips[bgSoundIndex];
    bgSound->loop = true;
    bgSound->Play();
    bgSoundIndex += 1;
    if (bgSoundIndex >= static_cast<int>(bgClips.size())) bgSoundIndex = 0;
}

void GameController::StopBgSound() {
    if (bgSound) bgSound->Stop();
}

void GameController::PauseClick() {
    // After the line or a crash the result page is on its way: no pause page under it.
    if (isLevelComplete || isLevelFail || isPreLevelFail) return;
    AudioClipManager::Play(SoundSlot::kClick);
    if (pausePage) pausePage->SetActive(true);
    // Every button that leaves the pause has to set this back to 1, as resume, home and retry do.
    Time::SetTimeScale(0);
}

void GameController::ResumeClick() {
    Time::SetTimeScale(1);
    AudioClipManager::Play(SoundSlot::kClick);
    if (pausePage) pausePage->SetActive(false);
}

void GameController::HomeClick() {
    Time::SetTimeScale(1);
    if (loading) loading->SetActive(true);
    AudioClipManager::Play(SoundSlot::kClick);
    engine::World::Current().LoadScene("MainMenu");
}

void GameController::PauseRetryClick() {
    Time::SetTimeScale(1);
    if (loading) loading->SetActive(true);
    AudioClipManager::Play(SoundSlot::kClick);
    engine::World::Current().LoadScene("InGame");
}

void GameController::FadeScreenIn() {
    if (!screenFader) return;
    screenFader->gameObject()->SetActive(true);
    // Takes half a second, and the fade out is due after one, so at normal time scale the screen
    // stays covered for about half a second.
    Tweens::Alpha(screenFader->gameObject(), 1, 0.5f).setIgnoreTimeScale();
    Invoke(&GameController::FadeScreenOut, 1);
}

void GameController::FadeScreenOut() {
    if (screenFader) Tweens::Alpha(screenFader->gameObject(), 0, 0.5f).setIgnoreTimeScale();
}

void GameController::IncreaseCoinCount() {
    coinsCollected += 1;
    if (coinCollectText) coinCollectText->text = " " + std::to_string(coinsCollected);
    if (PlayerManager::_instance) PlayerManager::_instance->coinCollected = false;
}

void GameController::ShowCoinEffect(const engine::Vec3& position) {
    if (CoinCollectingUIEffect::instance) CoinCollectingUIEffect::instance->EnableCoin();
    for (GameObject* fx : coinEffectList) {
        // If all ten are active, this coin simply gets no effect at its place.
        if (!fx->activeSelf()) {
            fx->SetActive(true);
            fx->transform.SetPosition(position);
            return;
        }
    }
}

void GameController::ShowCrashEffect(const engine::Vec3& position) {
    if (crashEffect) {
        // Switching off first makes the next line but one a fresh activation, even when the effect
        // is still active from before.
        crashEffect->SetActive(false);
        crashEffect->transform.SetPosition(position);
        crashEffect->SetActive(true);
    }
    // The red flash is one of the things a player who asked for reduced motion does not see.
    if (crashFlash && !engine::Accessibility::reducedMotion) {
        GameObject* flash = crashFlash->gameObject();
        flash->SetActive(true);
        // The fade below ends at alpha 0, so the starting strength must be set again each time.
        crashFlash->color.a = 0.55f;
        Tweens::Alpha(flash, 0, 0.4f).setIgnoreTimeScale();
    }
}

void GameController::ShowWinEmojiPopup() {
    if (winEmojiPopup) winEmojiPopup->SetActive(true);
}

void GameController::LevelComplete() {
    StopBgSound();
    AudioClipManager::Play(SoundSlot::kLevelComplete);
    if (levelCompletePage) levelCompletePage->SetActive(true);
    // PlayerManager already settled at the line. This second call pays only for coins picked up
    // since then, and the latch stops a second unlock.
    SettleLevel();
}

void GameController::SettleLevel() {
    // Pays only the difference: 12 collected with 10 credited adds 2 and makes both 12, so a
    // repeated call adds nothing. Test runs are paid too, as this comes before the isTesting
    // check.
    if (coinsCollected > coinsCredited) {
        GameEnum::CreditCoins(coinsCollected - coinsCredited);
        coinsCredited = coinsCollected;
    }
    if (isTesting || levelUnlockRaised) return;
    levelUnlockRaised = true;
    const int unlocked = PlayerPrefs::GetInt(GameEnum::levelUnlocked);
    // Only the newest open level opens another. With 3 stored, finishing level number 3 stores 4,
    // while replaying number 1 changes nothing. The INT_MAX check keeps the addition from
    // overflowing.
    if (unlocked > GameEnum::LevelNumber() || unlocked == INT_MAX) return;
    PlayerPrefs::SetInt(GameEnum::levelUnlocked, unlocked + 1);
}

void GameController::ShowLevelFailPopUp() {
    StopBgSound();
    AudioClipManager::Play(SoundSlot::kFail);
    isLevelFail = true;
    if (levelFailPage) levelFailPage->SetActive(true);
}

void GameController::ShowPrefailPopUp() {
    AudioClipManager::Play(SoundSlot::kFail);
    if (preLevelFailPage) preLevelFailPage->SetActive(true);
    isPreLevelFail = true;
}

void GameController::WatchVideo() {
    AudioClipManager::Play(SoundSlot::kClick);
    // A test run gets its continue at once, without a video. Otherwise isResume stays set until
    // WatchVideoAndContinue clears it.
    if (isTesting) {
        WatchVideoAndContinue();
        return;
    }
    isResume = true;
    if (AdScript::_instance) AdScript::_instance->ShowRewardedVideo();
}

void GameController::WatchVideoAndContinue() {
    // Both flags must drop, because the level timer stops counting and PauseClick refuses while
    // either is set.
    isLevelFail = false;
    isPreLevelFail = false;
    if (preLevelFailPage) preLevelFailPage->SetActive(false);
    isResume = false;
    if (LevelData::_instance) LevelData::_instance->RestoreTime();
}

// Turning down the continue leaves isPreLevelFail set, so the pause button stays without effect
// under the fail page.
void GameController::ClosePreLevelPopUp() {
    AudioClipManager::Play(SoundSlot::kClick);
    if (preLevelFailPage) preLevelFailPage->SetActive(false);
    if (levelFailPage) levelFailPage->SetActive(true);
}

}  // namespace game
