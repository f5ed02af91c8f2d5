/*
 * Answers the menu advert's taps: the link is opened only when a reader exists, but the tap is
 * reported and the popup hidden either way.
 */
#include "promo/MenuAdHandler.h"

#include "platform/engine/GameObject.h"
#include "promo/BriskoXMLReader.h"
#include "promo/PromoTaps.h"

namespace game {

void MenuAdHandler::Awake() {
    _instance = this;
}

void MenuAdHandler::MenuAdImageClick() {
    if (BriskoXMLReader::mee) OpenLink(BriskoXMLReader::mee->MenuAdImageLink);
    ReportTap(services::ProgressionStatus::Start, "MenuAdClicked");
    CloseMenuAd();
}

void MenuAdHandler::CloseMenuAd() {
    gameObject()->SetActive(false);
}

}  // namespace game
