/*
 * Grows the popup each time it is enabled and sorts its button taps by name. Awake must read the
 * set scale before OnEnable starts the tween, which changes that scale.
 */
#include "promo/MoreGamesPopUP.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Tweens.h"
#include "promo/BriskoXMLReader.h"
#include "promo/PromoTaps.h"

namespace game {

void MoreGamesPopUP::Awake() {
    setScale_ = transform().localScale;
}

void MoreGamesPopUP::OnEnable() {
    // Width and height start at zero while depth keeps its value: a set scale of (1, 1, 1) grows
    // from (0, 0, 1).
    engine::Tweens::Scale(gameObject(), setScale_, 0.5f)
        .setFrom(engine::Vec3(0, 0, setScale_.z))
        .setEase(engine::Ease::Spring);
}

void MoreGamesPopUP::OnButtonClick(const std::string& BtnName) {
    const BriskoXMLReader* reader = BriskoXMLReader::mee.get();
    if (BtnName == "MoreGamesBtn1") {
        if (reader) OpenLink(reader->MoreGamesImgLink1);
        ReportTap(services::ProgressionStatus::Start, "MoreGamesPopupClicked1" + ActiveSceneName());
    } else if (BtnName == "MoreGamesBtn2") {
        if (reader) OpenLink(reader->MoreGamesImgLink2);
        ReportTap(services::ProgressionStatus::Start, "MoreGamesPopupClicked2" + ActiveSceneName());
    } else if (BtnName == "CloseBtn") {
        CloseMoreGamesPopup();
    }
}

void MoreGamesPopUP::CloseMoreGamesPopup() {
    gameObject()->SetActive(false);
}

}  // namespace game
