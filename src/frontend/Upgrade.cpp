#include "frontend/Upgrade.h"

#include "ads/AdScript.h"
#include "frontend/AudioClipManager.h"
#include "frontend/GameEnum.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/services/PlayerPrefs.h"

namespace game {

using engine::GameObject;
using services::PlayerPrefs;

namespace {
void Show(GameObject* g, bool shown) {
    if (g) g->SetActive(shown);
}
}  // namespace

void Upgrade::OnEnable() {
    UpdateCoinText();
    AdScript::RunActions(AdScript::myPage::upgrade, 1);
}

void Upgrade::Start() {
    _instance = this;
    Show(previousBtn, false);
    charPurchasedString = ReadOwnership();
    // The buttons follow the stored ownership from the first vehicle on, so that a damaged
    // string never offers to drive a vehicle that is not owned.
    CheckBuyBtn();
}

void Upgrade::NextClick() {
    const int last = static_cast<int>(myChar.size()) - 1;
    if (charIndex >= last) return;
    charIndex += 1;
    ShowStep();
    Show(previousBtn, true);
    Show(myChar[static_cast<std::size_t>(charIndex)], true);
    if (charIndex == last) Show(nextBtn, false);
    ChangeCharAnim();
    CheckBuyBtn();
}

void Upgrade::PreviousClick() {
    if (charIndex <= 0) return;
    charIndex -= 1;
    ShowStep();
    Show(nextBtn, true);
    Show(myChar[static_cast<std::size_t>(charIndex)], true);
    if (charIndex == 0) Show(previousBtn, false);
    ChangeCharAnim();
    CheckBuyBtn();
}

void Upgrade::ShowStep() {
    ScaleValue();
    CharDisable();
}

void Upgrade::BuyClick(int _index) {
    // A second request queued for the same vehicle finds it owned and pays nothing.
    if (_index < 0 || _index >= static_cast<int>(charPurchasedString.size()) || Owned(_index))
        return;
    if (totalCoins < charCost) return;
    charPurchasedString[static_cast<std::size_t>(_index)] = '1';
    PlayerPrefs::SetString(GameEnum::vehiclePurchased, charPurchasedString);
    charPurchasedString = ReadOwnership();
    totalCoins -= charCost;
    PlayerPrefs::SetInt(GameEnum::totalCoins, totalCoins);
    UpdateCoinText();
    CarUnlockCheck(_index);
}

void Upgrade::SelectClick() {
    AudioClipManager::Play(SoundSlot::kClick);
    Show(loading, true);
    Invoke(&Upgrade::LoadInGame, 3);
}

bool Upgrade::CarUnlockCheck(int _index) {
    const bool owned = Owned(_index);
    Show(selectBtn, owned);
    Show(buyBtn, !owned);
    return owned;
}

void Upgrade::CheckBuyBtn() {
    const auto i = static_cast<std::size_t>(charIndex);
    charCost = i < charCostArray.size() ? charCostArray[i] : 0;
    if (priceText) priceText->text = std::to_string(charCost);
    if (carNameText && i < charNames.size()) carNameText->text = charNames[i];
    CarUnlockCheck(charIndex);
}

void Upgrade::UpdateCoinText() {
    totalCoins = PlayerPrefs::GetInt(GameEnum::totalCoins);
    if (totalCoinsText) totalCoinsText->text = std::to_string(totalCoins);
}

std::string Upgrade::ReadOwnership() {
    std::string owned = PlayerPrefs::GetString(GameEnum::vehiclePurchased);
    owned.resize(kVehicleCount, '0');
    // The first vehicle comes with the game, whatever the stored text (or a number) says.
    owned[0] = '1';
    return owned;
}

bool Upgrade::Owned(int i) const {
    return i >= 0 && i < static_cast<int>(charPurchasedString.size()) &&
           charPurchasedString[static_cast<std::size_t>(i)] == '1';
}

void Upgrade::ScaleValue() {
    GameObject* shown = myChar[static_cast<std::size_t>(charIndex)];
    engine::Tweens::Scale(shown, engine::Vec3(1.0f), 0.5f)
        .setFrom(engine::Vec3(0.0f))
        .setEase(engine::Ease::OutBack);
    Invoke(&Upgrade::ResetScaleValues, 1);
}

void Upgrade::ResetScaleValues() {
    for (GameObject* car : myChar) car->transform.localScale = engine::Vec3(1.0f);
}

void Upgrade::ChangeCharAnim() {
    charAnimator =
        myChar[static_cast<std::size_t>(charIndex)]->GetComponentInChildren<engine::Animator>();
    if (randomIndex < static_cast<int>(animsStr.size()) - 1) {
        randomIndex += 1;
        if (charAnimator) charAnimator->SetTrigger(animsStr[static_cast<std::size_t>(randomIndex)]);
    } else {
        randomIndex = 0;
    }
}

void Upgrade::CharDisable() {
    for (GameObject* car : myChar) car->SetActive(false);
}

void Upgrade::LoadInGame() {
    engine::World::Current().LoadScene("InGame");
}

}  // namespace game
