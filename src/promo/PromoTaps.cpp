/*
 * Gives the promo buttons one way to open links and report taps. An empty link is dropped here, so
 * callers need not test theirs, and without an active scene the scene name is empty.
 */
#include "promo/PromoTaps.h"

#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "platform/services/device/DeviceBridge.h"

namespace game {

void OpenLink(const std::string& url) {
    if (!url.empty()) services::Services::device().OpenUrl(url);
}

void ReportTap(services::ProgressionStatus status, const std::string& name1,
               const std::string& name2) {
    services::Services::analytics().AddProgressionEvent(status, name1, name2, 0);
}

std::string ActiveSceneName() {
    const engine::Scene* scene = engine::World::Current().activeScene();
    return scene ? scene->name() : "";
}

}  // namespace game
