/*
 * Runs the vehicle page on three saved values: the coin total, one ownership character per vehicle
 * and the selected index. The first OnEnable picks the vehicle to show, and each one reloads the
 * coins. A step moves charIndex, swaps the visible vehicle and ends in CheckBuyBtn, which
 * refreshes price, name and buttons. Buying and selecting write the saved values back. charIndex,
 * charCost and charPurchasedString are shared by these methods, so CheckBuyBtn has to run after
 * charIndex changes and before BuyClick spends charCost.
 */
#include "frontend/Upgrade.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
engine::Color Tint(engine::Color c, float alpha) {
    c.a = alpha;
    return c;
}
}  // namespace

void Upgrade::OnEnable() {
    // Only the first showing runs the setup; a later one keeps charIndex on the vehicle last
    // shown.
    if (!opened_) {
        opened_ = true;
        OpenOnSelected();
    }
    UpdateCoinText();
    AdScript::RunActions(AdScript::myPage::upgrade, 1);
}

void Upgrade::Start() {
    _instance = this;
}

void Upgrade::OpenOnSelected() {
    // Set up as the page first shows, so that no frame shows another vehicle or price first.
    charPurchasedString = ReadOwnership();
    if (pricePanel) {
        // The rest position and colour are read before a shake can change them, because ShakePrice
        // returns the pill to these values.
        priceX_ = pricePanel->gameObject()->transform.localPosition.x;
        priceColor_ = pricePanel->color;
    }
    if (!myChar.empty()) {
        const int last = static_cast<int>(myChar.size()) - 1;
        // myChar may be shorter than the saved index allows: with 3 vehicles last is 2, so a saved
        // and owned 7 opens on 2.
        charIndex = std::clamp(SelectedVehicle(), 0, last);
        CharDisable();
        Show(myChar[static_cast<std::size_t>(charIndex)], true);
        // Each arrow is hidden at its end of the list; with a single vehicle both are.
        Show(previousBtn, charIndex > 0);
        Show(nextBtn, charIndex < last);
    }
    // The buttons follow the stored ownership from the first vehicle on, so that a damaged
    // string never offers to drive a vehicle that is not owned.
    CheckBuyBtn();
}

void Upgrade::NextClick() {
    const int last = static_cast<int>(myChar.size()) - 1;
    // An empty list gives last = -1, so this also returns before myChar is indexed.
    if (charIndex >= last) return;
    charIndex += 1;
    // This hides the whole list, so the new vehicle has to be shown after it.
    ShowStep();
    Show(previousBtn, true);
    Show(myChar[static_cast<std::size_t>(charIndex)], true);
    if (charIndex == last) Show(nextBtn, false);
    ChangeCharAnim();
    CheckBuyBtn();
}

void Upgrade::PreviousClick() {
    // Stops at the first vehicle, and with an empty list too while charIndex is 0.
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
    // charCost is the price of the shown vehicle, while _index picks the slot that gets marked, so
    // callers pass charIndex. An exact match is enough: 500 coins buy a vehicle at 500 and leave
    // 0.
    if (totalCoins < charCost) {
        ShakePrice();
        return;
    }
    charPurchasedString[static_cast<std::size_t>(_index)] = '1';
    PlayerPrefs::SetString(GameEnum::vehiclePurchased, charPurchasedString);
    charPurchasedString = ReadOwnership();
    totalCoins -= charCost;
    // Saved before UpdateCoinText, which reloads totalCoins from the saved value and would
    // otherwise bring the old total back.
    PlayerPrefs::SetInt(GameEnum::totalCoins, totalCoins);
    UpdateCoinText();
    CarUnlockCheck(_index);
}

void Upgrade::SelectClick() {
    AudioClipManager::Play(SoundSlot::kClick);
    // The choice is saved before the three-second wait for the level scene begins.
    RememberSelected();
    Show(loading, true);
    Invoke(&Upgrade::LoadInGame, 3);
}

bool Upgrade::CarUnlockCheck(int _index) {
    const bool owned = Owned(_index);
    Show(selectBtn, owned);
    Show(buyBtn, !owned);
    // The price pill describes the shown vehicle, so a check of another index leaves it alone.
    if (_index == charIndex) ShowPriceState(owned);
    return owned;
}

void Upgrade::CheckBuyBtn() {
    const auto i = static_cast<std::size_t>(charIndex);
    // An index past the end of charCostArray gives a cost of 0 instead of a read outside it.
    charCost = i < charCostArray.size() ? charCostArray[i] : 0;
    if (priceText) priceText->text = std::to_string(charCost);
    if (carNameText && i < charNames.size()) carNameText->text = charNames[i];
    CarUnlockCheck(charIndex);
}

void Upgrade::UpdateCoinText() {
    totalCoins = PlayerPrefs::GetInt(GameEnum::totalCoins);
    if (totalCoinsText) totalCoinsText->text = std::to_string(totalCoins);
}

void Upgrade::RememberSelected() {
    // A vehicle that is not owned leaves the earlier choice in place.
    if (!Owned(charIndex)) return;
    PlayerPrefs::SetInt(kSelectedKey, charIndex);
    // Runs after the save, because ShowPriceState reads the selected index back to choose its
    // text.
    ShowPriceState(true);
}

int Upgrade::SelectedVehicle() {
    const int saved = PlayerPrefs::GetInt(kSelectedKey);
    // The range is checked first because the index goes straight into the ownership string, which
    // has exactly kVehicleCount characters.
    if (saved < 0 || saved >= kVehicleCount) return 0;
    return ReadOwnership()[static_cast<std::size_t>(saved)] == '1' ? saved : 0;
}

std::string Upgrade::ReadOwnership() {
    std::string owned = PlayerPrefs::GetString(GameEnum::vehiclePurchased);
    // A stored "001" becomes "001" and twelve '0's, then "101" and the same zeros once the first
    // character is set. The resize also makes sure that owned[0] exists.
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
    // Grows from 0 to 1 in half a second; OutBack goes a little past 1 before it settles.
    engine::Tweens::Scale(shown, engine::Vec3(1.0f), 0.5f)
        .setFrom(engine::Vec3(0.0f))
        .setEase(engine::Ease::OutBack);
    // Due half a second after the tween should end; it puts the whole list at scale 1, including a
    // vehicle left part way.
    Invoke(&Upgrade::ResetScaleValues, 1);
}

void Upgrade::ResetScaleValues() {
    for (GameObject* car : myChar) car->transform.localScale = engine::Vec3(1.0f);
}

void Upgrade::ChangeCharAnim() {
    charAnimator =
        myChar[static_cast<std::size_t>(charIndex)]->GetComponentInChildren<engine::Animator>();
    // The triggers are taken in order, not at random: with 3 entries the index goes 1, 2, 0, and
    // the step that wraps to 0 fires no trigger.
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

void Upgrade::ShowPriceState(bool owned) {
    Show(priceIcon, !owned);
    if (priceText) Show(priceText->gameObject(), !owned);
    if (!priceState) return;
    Show(priceState->gameObject(), owned);
    // When no owned vehicle is saved as the choice, SelectedVehicle gives 0, so the first one
    // reads as selected.
    const bool selected = charIndex == SelectedVehicle();
    priceState->text = selected ? selectedText : ownedText;
    // Keeps the alpha the text has now, so that a refresh during a fade causes no jump.
    priceState->color = Tint(selected ? selectedColor : ownedColor, priceState->color.a);
}

void Upgrade::ShakePrice() {
    if (!pricePanel) return;
    // A shake still running starts again from rest, so that quick presses never leave the
    // pill off its place or red.
    engine::World::Current().tweens().Cancel(shake_);
    GameObject* pill = pricePanel->gameObject();
    pill->transform.localPosition.x = priceX_;
    pricePanel->color = Tint(priceColor_, pricePanel->color.a);
    // Captures copies and a checked reference rather than this, so a step of the tween does not
    // touch the garage.
    const auto apply = [pill = engine::Ref<engine::Image>(pricePanel), x = priceX_,
                        rest = priceColor_, red = refusedColor](float t) {
        if (!pill) return;
        constexpr float kTurns = 3.5f;
        // The swing shrinks in a straight line to nothing. At t = 1/14 the sine is 1 and the
        // offset is 18 * 13/14, about 16.7 units; at t = 1 it is 0.
        const float left = 1 - t;
        pill->gameObject()->transform.localPosition.x =
            x + kShakeWidth * left * std::sin(2 * std::numbers::pi_v<float> * kTurns * t);
        // The page's fade-in owns the alpha; the end is exact, so that rest is rest.
        const auto mix = [t](float from, float to) { return t >= 1 ? to : from + (to - from) * t; };
        // Starts at the refused colour and blends back to the rest colour, halfway at t = 0.5.
        pill->color = engine::Color{mix(red.r, rest.r), mix(red.g, rest.g), mix(red.b, rest.b),
                                    pill->color.a};
    };
    // The id is kept so that the next refusal can cancel this shake.
    shake_ = engine::Tweens::Value(pill, 0, 1, kShakeTime, apply).setIgnoreTimeScale().id();
}

}  // namespace game
