/*
 * Runs the rate prompt from its opening to its delayed close. OnEnable clears the background,
 * starts the tweens and puts the stars out; StarClicked then decides which button is offered.
 * RateYes also ends in RateClose, which shrinks the panel and hides the prompt afterwards.
 */
#include "promo/RatePopUp.h"

#include "ads/AdScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Graphic.h"
#include "promo/BriskoXMLReader.h"
#include "promo/PopupTweens.h"

namespace game {

namespace {
void SetShown(engine::GameObject* g, bool shown) {
    if (g) g->SetActive(shown);
}
}  // namespace

void RatePopUp::Awake() {
    if (popup) setScale_ = popup->transform.localScale;
}

void RatePopUp::OnEnable() {
    ClearBackground(Bg);
    TweenIn();
    for (engine::GameObject* star : stars) SetShown(star, false);
}

void RatePopUp::Start() {
    if (rateDescription && BriskoXMLReader::mee)
        rateDescription->text = BriskoXMLReader::mee->RateDescriptionText + " ";
    SetShown(tapToContinueBtn, false);
    SetShown(rateBtn, false);
}

void RatePopUp::OnDisable() {
    // The closing shrink leaves the panel at zero scale, so it is brought back to full size here.
    if (popup) popup->transform.localScale = engine::Vec3(1.0f);
}

void RatePopUp::TweenIn() {
    PromptTweenIn(popup, setScale_, Bg);
}

void RatePopUp::StarClicked(int _index) {
    // _index counts stars from one: 4 lights stars[0] to stars[3] and offers the rate button, 3
    // offers the other one.
    const bool enough = _index >= 4;
    SetShown(tapToContinueBtn, !enough);
    SetShown(rateBtn, enough);
    for (int i = 0; i < _index && i < static_cast<int>(stars.size()); ++i)
        SetShown(stars[static_cast<std::size_t>(i)], true);
}

void RatePopUp::RateYes() {
    if (AdScript* ads = AdScript::_instance.get()) ads->RateApp();
    RateClose();
}

void RatePopUp::RateClose() {
    PromptShrink(popup);
    // Waits longer than the 0.2 s shrink, so the motion can finish before the prompt is hidden.
    Invoke(&RatePopUp::CloseMe, 0.3f);
}

void RatePopUp::CloseMe() {
    gameObject()->SetActive(false);
}

}  // namespace game
