/*
 * Opens the first configured sister-game link on a tap and reports it as a completed event with
 * the scene's name.
 */
#include "promo/GameOverAd.h"

#include "platform/services/Services.h"
#include "platform/services/settings/Settings.h"
#include "promo/PromoTaps.h"

namespace game {

void GameOverAd::GameOverAdLink() {
    OpenLink(services::Services::settings().sisterGameUrls[0]);
    ReportTap(services::ProgressionStatus::Complete, "GameOverAdClicked :", ActiveSceneName());
}

}  // namespace game
