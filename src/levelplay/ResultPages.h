#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Text;
}

namespace game {

// The level-complete page: credits the level's coins and leads on to the next level.
class LevelComplete : public engine::Component {
  public:
    engine::Text* totalCoinsText = nullptr;
    engine::Text* totalScoreTxt = nullptr;
    engine::Text* levelRewardTxt = nullptr;
    engine::Text* levelNumbertext = nullptr;
    int levelCoins = 0;
    int levelCount = 25;  // levels in the game; Next after the last one goes home

    static inline engine::Ref<LevelComplete> _instance;

    void OnEnable() override;
    void Start() override;
    void UpdateCoinText();
    void NextBtnClick();
};

// The level-fail page: offers the same level again.
class LevelFail : public engine::Component {
  public:
    engine::Text* totalCoinsText = nullptr;
    engine::Text* levelNumbertext = nullptr;
    engine::Text* runProgressTxt = nullptr;  // how far the run got, "64 %"

    static inline engine::Ref<LevelFail> _instance;

    void OnEnable() override;
    void Start() override;
    void UpdateCoinText();
    void RetryClick();
};

}  // namespace game
