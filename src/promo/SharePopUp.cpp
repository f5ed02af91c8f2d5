/*
 * Opens the share prompt with the common prompt tweens and closes it in two ways. ShareYes hides
 * it at once after handing over to the ad manager, while ShareClose lets the panel shrink first.
 */
#include "promo/SharePopUp.h"

#include "ads/AdScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Graphic.h"
#include "promo/BriskoXMLReader.h"
#include "promo/PopupTweens.h"

namespace game {

void SharePopUp::Awake() {
    if (popup) setScale_ = popup->transform.localScale;
}

void SharePopUp::OnEnable() {
    ClearBackground(Bg);
    TweenIn();
}

void SharePopUp::Start() {
    if (shareDescription && BriskoXMLReader::mee)
        shareDescription->text = BriskoXMLReader::mee->ShareDescriptionText + " ";
}

void SharePopUp::OnDisable() {
    // Undoes the shrink of ShareClose, which ends at zero scale.
    if (popup) popup->transform.localScale = engine::Vec3(1.0f);
}

void SharePopUp::ShareYes() {
    if (AdScript* ads = AdScript::_instance.get()) ads->Share();
    CloseMe();
}

void SharePopUp::ShareClose() {
    PromptShrink(popup);
    Invoke(&SharePopUp::CloseMe, 0.3f);
}

void SharePopUp::TweenIn() {
    PromptTweenIn(popup, setScale_, Bg);
}

void SharePopUp::CloseMe() {
    gameObject()->SetActive(false);
}

}  // namespace game
