// Interstitials: preparing the next one at a level's start, the opportunity with its gates and
// the rotation, the four decision trees and the networks' request, load, show and release.
#include <cstdio>

#include "ads/AdScript.h"
#include "frontend/GameEnum.h"
#include "platform/engine/GameObject.h"
#include "platform/services/ads/AdNetA.h"
#include "platform/services/ads/AdNetB.h"
#include "platform/services/ads/AdNetC.h"
#include "platform/services/ads/AdNetworks.h"
#include "promo/BriskoXMLReader.h"

namespace game {

using services::AdNetworks;

namespace {

void Decision(const char* what) {
    if (AdScript::logDecisions) std::fprintf(stderr, "AdScript: %s\n", what);
}

int InternalAdsActive() {
    return BriskoXMLReader::mee ? BriskoXMLReader::mee->internalAdsActive : 0;
}

}  // namespace

std::optional<int> AdScript::OrderEntry(const std::vector<float>* list, int position) {
    // With a list of three entries, position 3 is already past the end: it is counted and gives no
    // value, so callers must handle a missing entry.
    if (!list || position < 0 || position >= static_cast<int>(list->size())) {
        // A list shorter than the walk, or none: the entry calls no tree.
        ++missingOrderEntries;
        return std::nullopt;
    }
    // Entries are stored as floats and cut towards zero, so 2.9 selects tree 2.
    return static_cast<int>((*list)[static_cast<std::size_t>(position)]);
}

const std::vector<float>* AdScript::AdsOrderData() {
    // The pointer leads into the reader's own list: use it at once and do not keep it.
    return BriskoXMLReader::mee ? &BriskoXMLReader::mee->adsOrderData : nullptr;
}

void AdScript::PrepareNextInterstitial() {
    if (!AdNetworks::installed()) return;
    // This looks at the entry the next ShowAd will use, because adsOrder moves on only there. A
    // missing entry equals neither 0 nor 2, so nothing is requested for it.
    const std::optional<int> next = OrderEntry(AdsOrderData(), GameEnumsData::adsOrder);
    if (!requestOnlyOneTime) {
        // The first request also has to pass the threshold and restarts the countdown through
        // InitializeAllAds. Once a request has been made, later levels go straight to
        // RequestInterstitialAds.
        if (next == 0 && GameEnumsData::showAdFromIndex >= showAdFrom_Index) InitializeAllAds();
    } else if (next == 0) {
        RequestInterstitialAds();
    }
    if (next == 2) LoadAdNetCAd();
}

void AdScript::ShowAd() {
    if (!InternetRechability() || GameEnumsData::showAdFromIndex < showAdFrom_Index) {
        // A blocked opportunity only counts up; the rotation and the countdown stay as they are.
        // With a threshold of 2 and a counter at 0, two calls return here and the third goes on.
        GameEnumsData::showAdFromIndex += 1;
        return;
    }
    if (!istimerShowAd) return;
    // Closed before the countdown starts, so another page ending in the meantime returns above and
    // cannot start a second Timer.
    istimerShowAd = false;
    StartCoroutine(Timer());
    if (AdNetworks::installed()) {
        // A missing entry becomes -1 and lands in the default case.
        switch (OrderEntry(AdsOrderData(), GameEnumsData::adsOrder).value_or(-1)) {
            case 0:
                Priority_AdNetA();
                break;
            case 1:
                Priority_AdNetB();
                break;
            case 2:
                Priority_AdNetCAds();
                break;
            case 3:
                Priority_InternalAds();
                break;
            default:
                Decision("no tree for this order entry");
                break;
        }
    }
    // The turn is used up even if its tree found nothing to show. Positions run 0, 1, 2, 3 and
    // back to 0.
    GameEnumsData::adsOrder += 1;
    if (GameEnumsData::adsOrder >= 4) GameEnumsData::adsOrder = 0;
}

engine::Routine AdScript::Timer() {
    for (;;) {
        co_await engine::WaitForSeconds{1.0f};
        adNetATimer -= 1;
        // A countdown of 30 opens the gate on the 30th tick. A delay of 0 still takes one tick,
        // because the test comes after the first wait.
        if (adNetATimer > 0) continue;
        istimerShowAd = true;
        adNetATimer = AdtoAdDelay;
        co_return;
    }
}

float AdScript::HalfDelay() const {
    // Whole-number division comes before the cast: a delay of 45 gives 22, not 22.5.
    return static_cast<float>(AdtoAdDelay / 2);
}

float AdScript::LongDelay() const {
    // The double divisor keeps the fraction here: 45 gives about 32.1 seconds.
    return static_cast<float>(AdtoAdDelay / 1.4);
}

bool AdScript::AdNetAInterstitialReady() const {
    return interstitial && interstitial->IsLoaded();
}

bool AdScript::AdNetBInterstitialReady() const {
    return AdNetworks::B().IsReady(adNetBVideoAd);
}

bool AdScript::AdNetCInterstitialReady() const {
    return AdNetworks::C().IsInterstitialReady();
}

// The last resort of the first three trees: the game's own popup if the configuration allows it,
// otherwise a log line.
void AdScript::InternalFallback(float delay) {
    if (InternalAdsActive() == 1) {
        StartCoroutine(ShowInternalAd(delay));
    } else {
        Decision("nothing to show");
    }
}

void AdScript::Priority_AdNetA() {
    // Three cases follow: an interstitial ready to show, one that exists but is not ready, and
    // none requested so far. Only the last schedules a new request.
    if (interstitial && interstitial->IsLoaded()) {
        ShowAdNetAAdd();
        if (!AdNetBInterstitialReady()) {
            LoadAdNetCAd();
            // The later call does nothing while isAdNetCAdLoaded is still set; it loads again only
            // if the flag has been cleared by then, as ShowAdNetCAd does.
            Invoke(&AdScript::LoadAdNetCAd, HalfDelay());
        }
        return;
    }
    if (interstitial) {
        if (AdNetBInterstitialReady()) {
            ShowAdNetBAd();
            return;
        }
        InternalFallback(1.0f);
        return;
    }
    Invoke(&AdScript::RequestInterstitialAds, LongDelay());
    if (AdNetBInterstitialReady()) {
        ShowAdNetBAd();
        return;
    }
    if (AdNetCInterstitialReady()) {
        ShowAdNetCAd();
        return;
    }
    // This load is for a later turn; the present one is filled by the internal popup.
    LoadAdNetCAd();
    InternalFallback(2.0f);
}

void AdScript::Priority_AdNetB() {
    if (AdNetBInterstitialReady()) {
        ShowAdNetBAd();
        return;
    }
    if (AdNetCInterstitialReady()) {
        ShowAdNetCAd();
        // Remembers that this network stood in for AdNetB, so that its own turn in
        // Priority_AdNetCAds gives way to the others.
        shownAdNetCAlterToAdNetB = true;
        Invoke(&AdScript::RequestInterstitialAds, HalfDelay());
        return;
    }
    InternalFallback(0);
}

void AdScript::Priority_AdNetCAds() {
    if (AdNetCInterstitialReady() && !shownAdNetCAlterToAdNetB) {
        ShowAdNetCAd();
        if (InternalAdsActive() == 0) Invoke(&AdScript::RequestInterstitialAds, HalfDelay());
        return;
    }
    // The flag costs the network one turn at most: it is cleared as soon as that turn has been
    // passed over.
    shownAdNetCAlterToAdNetB = false;
    if (interstitial) {
        if (interstitial->IsLoaded()) {
            ShowAdNetAAdd();
        } else if (AdNetBInterstitialReady()) {
            ShowAdNetBAd();
        } else {
            InternalFallback(1.0f);
        }
        return;
    }
    InternalFallback(1.0f);
}

void AdScript::Priority_InternalAds() {
    // Internal adverts come first in this tree, so the networks are tried only when those are
    // switched off.
    if (InternalAdsActive() == 1) {
        StartCoroutine(ShowInternalAd(1.0f));
        return;
    }
    if (interstitial) {
        if (interstitial->IsLoaded()) {
            ShowAdNetAAdd();
            return;
        }
        // This returns at once while isAdNetAInterstitialAdLoaded is set, so a request still under
        // way is not replaced.
        RequestInterstitialAds();
    }
    if (AdNetBInterstitialReady()) {
        ShowAdNetBAd();
    } else {
        Decision("nothing to show");
    }
}

void AdScript::InitializeAllAds() {
    if (!InternetRechability()) return;
    RequestInterstitialAds();
    adNetATimer = AdtoAdDelay;
}

void AdScript::RequestInterstitialAds() {
    // Despite its name the flag is set as soon as a load is asked for. It holds back further
    // requests until the advert is shown or the current request fails.
    if (!InternetRechability() || isAdNetAInterstitialAdLoaded) return;
    interstitial = AdNetworks::A().CreateInterstitial(adNetAID);
    engine::Ref<AdScript> self = this;
    // A shared pointer captured in the object's own event would keep the object alive for good;
    // the weak one only lets the failure handler compare identities.
    std::weak_ptr<services::AdNetAInterstitial> made = interstitial;
    // Wraps a member function as an event handler. An event is dropped if the manager is gone or
    // if it arrives off the main thread, which OnMainThread counts.
    auto on = [self](void (AdScript::*handler)()) {
        return [self, handler] {
            if (self && self->OnMainThread()) (self.get()->*handler)();
        };
    };
    interstitial->OnAdLoaded.Subscribe(on(&AdScript::HandleOnAdLoaded));
    interstitial->OnAdFailedToLoad.Subscribe([self, made](const std::string& message) {
        if (!self || !self->OnMainThread()) return;
        self->HandleOnAdFailedToLoad(message);
        // Mended: the failed request no longer blocks every later one. Only the object that
        // is still the current request frees the way; an older one's failure changes nothing.
        if (made.lock() == self->interstitial) isAdNetAInterstitialAdLoaded = false;
    });
    interstitial->OnAdOpening.Subscribe(on(&AdScript::HandleOnAdOpened));
    interstitial->OnAdClosed.Subscribe(on(&AdScript::HandleOnAdClosed));
    interstitial->OnAdLeavingApplication.Subscribe(on(&AdScript::HandleOnAdLeavingApplication));
    interstitial->OnAdClosed.Subscribe(on(&AdScript::Interstitial_OnAdClosed));
    // Loading starts only after every handler is attached, so no event of this request can come
    // too early to be heard.
    interstitial->LoadAd(services::AdNetARequest{});
    isAdNetAInterstitialAdLoaded = true;
    requestOnlyOneTime = true;
}

void AdScript::LoadAdNetCAd() {
    // Here too the flag means a load was asked for, not that it finished; readiness is asked of
    // the network itself.
    if (isAdNetCAdLoaded || !AdNetworks::installed()) return;
    AdNetworks::C().LoadInterstitial();
    isAdNetCAdLoaded = true;
}

void AdScript::ShowAdNetAAdd() {
    if (!interstitial) return;
    interstitial->Show();
    // Mended: the release ten seconds on takes the object shown now, never a request made
    // since, which would then never load.
    shownInterstitials_.push_back(interstitial);
    // Each advert queued gets one delayed call, all with the same ten seconds, so calls and queue
    // entries pair up oldest first.
    Invoke(&AdScript::DestroyAdNetA, 10.0f);
    // Frees the way for the next request. That request replaces interstitial, while the queue
    // keeps the shown object alive until its release.
    isAdNetAInterstitialAdLoaded = false;
}

void AdScript::DestroyAdNetA() {
    if (shownInterstitials_.empty()) return;
    // Taken off the queue before Destroy, so an event raised by the release no longer finds this
    // advert waiting.
    std::shared_ptr<services::AdNetAInterstitial> shown = std::move(shownInterstitials_.front());
    shownInterstitials_.pop_front();
    if (shown) shown->Destroy();
}

void AdScript::ShowAdNetBAd() {
    if (!AdNetworks::installed()) return;
    AdNetworks::B().Show(adNetBVideoAd);
}

void AdScript::ShowAdNetCAd() {
    AdNetworks::C().ShowInterstitial();
    // Showing uses up the loaded advert, so LoadAdNetCAd may ask for another.
    isAdNetCAdLoaded = false;
}

engine::Routine AdScript::ShowInternalAd(float _delay) {
    if (_delay > 0) {
        co_await engine::WaitForSeconds{_delay};
    } else {
        // A delay of zero still waits for the next frame, so the popup does not open in the middle
        // of the caller's own work.
        co_await engine::NextFrame{};
    }
    if (internalAdPopup) internalAdPopup->SetActive(true);
}

}  // namespace game
