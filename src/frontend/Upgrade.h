#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/tween/Tweens.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace game {

// The garage: one vehicle shown at a time, bought with coins, and the one the player drives.
// Its last shown vehicle stays readable after the menu scene has gone: the level scene plays
// that vehicle. It opens on the vehicle last taken into a level, which is saved.
class Upgrade : public engine::Component {
  public:
    static constexpr int kVehicleCount = 15;
    static constexpr const char* kSelectedKey = "selectedVehicle";
    static constexpr float kShakeTime = 0.45f;  // real seconds
    static constexpr float kShakeWidth = 18;    // canvas units, at the start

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

    // The price pill: an owned vehicle shows its state there in place of a price, and a buy
    // without enough coins shakes it red.
    engine::Image* pricePanel = nullptr;
    engine::GameObject* priceIcon = nullptr;
    engine::Text* priceState = nullptr;
    std::string ownedText = "OWNED";
    std::string selectedText = "SELECTED";
    engine::Color ownedColor{1, 1, 1, 1};
    engine::Color selectedColor{0.49f, 1, 0.69f, 1};
    engine::Color refusedColor{0.9f, 0.22f, 0.21f, 0.95f};

    void OnEnable() override;
    void Start() override;

    void NextClick();
    void PreviousClick();
    void BuyClick(int _index);
    void SelectClick();
    bool CarUnlockCheck(int _index);
    void CheckBuyBtn();
    void UpdateCoinText();
    // The shown vehicle, when owned, becomes the one the garage opens on.
    void RememberSelected();

    // The vehicle last taken into a level: 0 when none was, or when the saved number is not a
    // vehicle owned today.
    static int SelectedVehicle();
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
    void OpenOnSelected();
    void ShowPriceState(bool owned);
    void ShakePrice();

    bool opened_ = false;
    engine::TweenId shake_ = 0;
    float priceX_ = 0;
    engine::Color priceColor_;
};

}  // namespace game
