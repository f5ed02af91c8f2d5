/*
 * Hides the notice and stores 1 when it is accepted; CloseApp stores nothing, so a first-time
 * player who declines still reads as 0 afterwards.
 */
#include "promo/PrivacyPolicy.h"

#include "platform/engine/GameObject.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/services/Services.h"
#include "platform/services/device/DeviceBridge.h"
#include "promo/PromoTaps.h"

namespace game {

int PrivacyPolicy::firstTime() {
    return services::PlayerPrefs::GetInt("firstTime");
}

void PrivacyPolicy::SetFirstTime(int value) {
    services::PlayerPrefs::SetInt("firstTime", value);
}

void PrivacyPolicy::CloseMe() {
    gameObject()->SetActive(false);
    SetFirstTime(1);
}

void PrivacyPolicy::CloseApp() {
    services::Services::device().Quit();
    ReportTap(services::ProgressionStatus::Start, "PrivacyPolicy", "Closed");
}

}  // namespace game
