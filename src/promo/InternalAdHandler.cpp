/*
 * Fills the advert popup each time it is enabled and answers its taps. OnEnable asks the reader
 * which way to choose, by the rotation or by the configured order, and both ways end in
 * ShowPicture. AdClick asks the same question again to learn which index is on show, so each way
 * must leave its own index naming the visible picture. The rotation index and the order position
 * are static and carry on from one popup to the next.
 */
#include "promo/InternalAdHandler.h"

#include <cstdio>

#include "frontend/GameEnum.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/services/Services.h"
#include "platform/services/analytics/Analytics.h"
#include "platform/services/device/DeviceBridge.h"
#include "platform/services/settings/Settings.h"
#include "promo/BriskoXMLReader.h"

namespace game {

namespace {

int ShowFromXml() {
    return BriskoXMLReader::mee ? BriskoXMLReader::mee->InternalAdsShowFromXML : 0;
}

}  // namespace

// Searches the loaded scenes when Awake has not set instance yet, and keeps the find so that later
// calls skip the search. Returns null when no scene holds a handler.
InternalAdHandler* InternalAdHandler::Instance() {
    if (instance) return instance.get();
    for (engine::Scene* scene : engine::World::Current().loadedScenes()) {
        for (const auto& root : scene->roots()) {
            if (auto* found = root->GetComponentInChildren<InternalAdHandler>(true)) {
                instance = found;
                return found;
            }
        }
    }
    return nullptr;
}

void InternalAdHandler::Awake() {
    instance = this;
    // Taken before OnEnable starts its tweens from zero; read later, it could be the scale of a
    // half-grown popup.
    popupScale_ = gameObject()->transform.localScale;
    if (closeBtn) closeScale_ = closeBtn->transform.localScale;
}

void InternalAdHandler::OnEnable() {
    if (internalAdSprites.empty()) return;
    if (ShowFromXml() != 0) {
        ShowInternalAdFromXml();
    } else {
        ShowInternalAd();
    }
    auto* image = bg ? bg->GetComponent<engine::Image>() : nullptr;
    if (image) image->color.a = 0;
    engine::Tweens::Scale(gameObject(), popupScale_, 0.5f)
        .setFrom(engine::Vec3(0.0f))
        .setEase(engine::Ease::OutBack);
    if (closeBtn) {
        // The button waits two seconds before it grows, so it is set to zero at once and does not
        // stand there at full size during the delay.
        closeBtn->transform.localScale = engine::Vec3(0.0f);
        engine::Tweens::Scale(closeBtn, closeScale_, 0.5f)
            .setFrom(engine::Vec3(0.0f))
            .setDelay(2.0f)
            .setEase(engine::Ease::OutBack);
    }
    if (image) engine::Tweens::Alpha(bg, 1, 1).setIgnoreTimeScale();
}

bool InternalAdHandler::ShowPicture(int index) {
    // Picture and caption share one index, so both lists must reach it: with 5 pictures and 4
    // captions, index 4 is refused and nothing changes.
    if (index < 0 || index >= static_cast<int>(internalAdSprites.size()) ||
        index >= static_cast<int>(motivationsTextStr.size())) {
        return false;
    }
    if (internalAd) internalAd->sprite = internalAdSprites[static_cast<std::size_t>(index)];
    if (motivationalText)
        motivationalText->text = motivationsTextStr[static_cast<std::size_t>(index)];
    return true;
}

void InternalAdHandler::ShowInternalAd() {
    const int n = static_cast<int>(internalAdSprites.size());
    // Below n entries at least one index is still free, which is what lets the random draw further
    // down come to an end.
    if (static_cast<int>(showIndexList.size()) >= n) showIndexList.clear();
    auto shown = [&](int i) {
        for (int s : showIndexList) {
            if (s == i) return true;
        }
        return false;
    };
    while (shown(internalAdIndex)) internalAdIndex = engine::Random::Range(0, n);
    // Steps past currentGameIndex: with n = 5 and a current game of 4, a pick of 4 becomes 0. The
    // default of -1 matches no pick.
    if (internalAdIndex == currentGameIndex) {
        internalAdIndex += 1;
        if (internalAdIndex >= n) internalAdIndex = 0;
    }
    ShowPicture(internalAdIndex);
    showIndexList.push_back(internalAdIndex);
}

void InternalAdHandler::ShowInternalAdFromXml() {
    const int n = static_cast<int>(internalAdSprites.size());
    const std::vector<int>* order =
        BriskoXMLReader::mee ? &BriskoXMLReader::mee->internalAdsOrderData : nullptr;
    const int position = GameEnumsData::internalAdsOrder;
    const bool listed = order && position >= 0 && position < static_cast<int>(order->size());
    // A position past the end of the list, or no list, falls back to the rotation as a
    // picture that does not exist does.
    currentXmlIndex = listed ? (*order)[static_cast<std::size_t>(position)] : -1;
    if (!ShowPicture(currentXmlIndex)) {
        std::fprintf(stderr, "catch: no in-house advert %d of %d\n", currentXmlIndex, n);
        // Copied before the rotation moves on, so that AdClick still names the picture on show.
        currentXmlIndex = internalAdIndex;
        ShowPicture(currentXmlIndex);
        internalAdIndex += 1;
        if (internalAdIndex >= n) internalAdIndex = 0;
    }
    // Moves on whether or not the entry could be shown, so a bad entry does not hold up those
    // after it.
    GameEnumsData::internalAdsOrder += 1;
    if (GameEnumsData::internalAdsOrder > n) GameEnumsData::internalAdsOrder = 0;
}

void InternalAdHandler::AdClick() {
    const int index = ShowFromXml() != 0 ? currentXmlIndex : internalAdIndex;
    // Reported before the range check, so a tap on a picture without a product still counts.
    services::Services::analytics().AddProgressionEvent(
        services::ProgressionStatus::Complete, "My_InternalAdClicked" + std::to_string(index));
    const services::Settings& settings = services::Services::settings();
    if (index < 0 || index > 14 || index >= static_cast<int>(settings.internalAdProducts.size()))
        return;
    const auto& row = settings.internalAdProducts[static_cast<std::size_t>(index)];
    const std::string link = settings.ProductLink(row.product, row.prefix);
    if (!link.empty()) services::Services::device().OpenUrl(link);
}

void InternalAdHandler::CloseAd() {
    gameObject()->SetActive(false);
}

}  // namespace game
