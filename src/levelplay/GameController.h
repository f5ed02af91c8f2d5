#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine

namespace game {

// The one controller of the level scene: picks the level and vehicle, counts down, releases
// the vehicle, counts coins, plays the level music and shows the pause and result pages.
class GameController : public engine::Component {
  public:
    // Scene references.
    std::vector<engine::GameObject*> levels;
    std::vector<engine::GameObject*> player;
    engine::Image* screenFader = nullptr;
    engine::GameObject* levelCompletePage = nullptr;
    engine::GameObject* levelFailPage = nullptr;
    engine::GameObject* pausePage = nullptr;
    engine::GameObject* preLevelFailPage = nullptr;
    engine::GameObject* loading = nullptr;
    engine::GameObject* help = nullptr;
    engine::GameObject* mainCamera = nullptr;
    engine::GameObject* countDownParent = nullptr;
    engine::Text* countDownTxt = nullptr;
    engine::Text* coinCollectText = nullptr;
    engine::Text* levelNumberText = nullptr;
    engine::Prefab coinEffect;
    engine::GameObject* coinEffectHolder = nullptr;
    engine::GameObject* winEmojiPopup = nullptr;
    engine::GameObject* crashEffect = nullptr;  // sparks and debris, shown at a crash
    engine::Image* crashFlash = nullptr;        // a short red flash over the view
    engine::ClipRef playBgSound;
    engine::AudioSource* bgSound = nullptr;
    std::vector<engine::ClipRef> bgClips;
    int currentLevel = 1;
    int testingPlayer = 1;

    // Run state.
    bool isLevelComplete = false;
    bool isLevelFail = false;
    bool isPreLevelFail = false;
    bool isTesting = false;
    int coinsCollected = 0;
    int coinsCredited = 0;
    bool levelUnlockRaised = false;
    int count = 4;
    engine::GameObject* myPlayer = nullptr;
    engine::GameObject* myLevel = nullptr;
    std::vector<engine::GameObject*> coinEffectList;

    // Process-wide.
    static inline engine::Ref<GameController> _instance;
    static inline bool cameFromMenu = false;
    static inline int bgSoundIndex = 0;
    static inline bool isResume = false;

    void Awake() override;
    void Start() override;

    // Buttons of the level pages.
    void PauseClick();
    void ResumeClick();
    void HomeClick();
    void PauseRetryClick();
    void FadeScreenIn();
    void FadeScreenOut();

    // Called by other level components.
    void IncreaseCoinCount();
    void ShowCoinEffect(const engine::Vec3& position);
    void ShowWinEmojiPopup();
    void ShowCrashEffect(const engine::Vec3& position);
    void LevelComplete();
    // Credits the coins not credited yet and, once, opens the next level. Called at the line
    // and again when the level-complete page shows.
    void SettleLevel();
    void ShowLevelFailPopUp();
    void PlayBgSound();
    void StopBgSound();
    void ShowPrefailPopUp();
    void WatchVideo();
    void WatchVideoAndContinue();
    void ClosePreLevelPopUp();

  private:
    engine::Routine CountDown(float wait);
    void CountDownClose();
    void StartHelp();
};

}  // namespace game
