/*
 * Stops game time while its object is active and carries out the page's button actions. OnEnable
 * and OnDisable work as a pair around timeScaleBefore_, so No needs only to deactivate the object
 * to restore time.
 */
#include "promo/ExitPage.h"

#include "ads/AdScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/services/Services.h"
#include "platform/services/device/DeviceBridge.h"
#include "platform/services/settings/Settings.h"
#include "promo/BriskoXMLReader.h"
#include "promo/PromoTaps.h"

namespace game {

using services::ProgressionStatus;

void ExitPage::Start() {
    _instance = this;
}

void ExitPage::OnEnable() {
    // Saved before the scale is zeroed: 0.5 here comes back as 0.5 in OnDisable, and 0 as 0.
    timeScaleBefore_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
}

void ExitPage::OnDisable() {
    engine::Time::SetTimeScale(timeScaleBefore_);
}

void ExitPage::Yes() {
    services::Services::device().Quit();
}

void ExitPage::No() {
    gameObject()->SetActive(false);
}

void ExitPage::RateUs() {
    if (AdScript* ads = AdScript::_instance.get()) ads->RateApp();
}

void ExitPage::MoreGamesLink() {
    OpenLink(services::Services::settings().publisherPageUrl);
    ReportTap(ProgressionStatus::Fail, "MoreGamesClickedInExit" + ActiveSceneName());
}

void ExitPage::ExitGameLink() {
    // Without a reader there is no link to open, but the tap is still reported.
    if (BriskoXMLReader::mee) OpenLink(BriskoXMLReader::mee->ExitAdImageLink);
    ReportTap(ProgressionStatus::Fail, "ExitAdClicked" + ActiveSceneName());
}

}  // namespace game
