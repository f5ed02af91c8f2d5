/*
 * Sends the ad manager's game link to the share sheet, both on its own and at the end of the
 * invitation; without an ad manager nothing is shared.
 */
#include "promo/ShareApp.h"

#include "ads/AdScript.h"
#include "platform/services/Services.h"
#include "platform/services/device/DeviceBridge.h"

namespace game {

void ShareApp::Start() {
    _instance = this;
}

void ShareApp::shareMe() {
    const AdScript* ads = AdScript::_instance.get();
    if (!ads) return;
    services::Services::device().Share(
        ads->gameLink,
        ads->gameName +
            "  -PLAY THIS AWESOME GAME. GET IT ON THE PLAYSTORE AT LINK : " + ads->gameLink);
}

}  // namespace game
