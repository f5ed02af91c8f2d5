#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

// The garage: one vehicle shown at a time, bought with coins, and the one the player drives.
// Its last shown vehicle stays readable after the menu scene has gone: the level scene plays
// that vehicle.
class Upgrade : public engine::Component {
  public:
    static constexpr int kVehicleCount = 15;

    static inline engine::Ref<Upgrade> _instance;

    std::vector<engine::GameObject*> myChar;
    int charIndex = 0;
    std::vector<int> charCostArray;
    std::vector<std::string> charNames;
    int charCost = 0;
    engine::Text* priceText = nullptr;
    engine::Text* carNameText = nullptr;
    engine::GameObject* nextBtn = nullptr;
    engine::GameObject* previousBtn = nullptr;
    engine::GameObject* buyBtn = nullptr;
    engine::GameObject* selectBtn = nullptr;
    engine::Text* totalCoinsText = nullptr;
    int totalCoins = 0;
    std::string charPurchasedString;
    engine::Animator* charAnimator = nullptr;
    std::vector<std::string> animsStr;
    int randomIndex = 0;
    engine::GameObject* loading = nullptr;

    void OnEnable() override;
    void Start() override;

    void NextClick();
    void PreviousClick();
    void BuyClick(int _index);
    void SelectClick();
    bool CarUnlockCheck(int _index);
    void CheckBuyBtn();
    void UpdateCoinText();

    // The saved ownership string as 15 characters: a shorter one reads as padded with '0'
    // (not owned), a longer one by its first 15.
    static std::string ReadOwnership();

  private:
    bool Owned(int i) const;
    void ShowStep();
    void ScaleValue();
    void ResetScaleValues();
    void ChangeCharAnim();
    void CharDisable();
    void LoadInGame();
};

}  // namespace game
