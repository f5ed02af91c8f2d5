// The ad manager's side of the three network clients: their start, test mode, the handlers of
// their events and the pause forwarding.
#include <cstdio>
#include <thread>

#include "ads/AdScript.h"
#include "platform/services/ads/AdNetA.h"
#include "platform/services/ads/AdNetB.h"
#include "platform/services/ads/AdNetC.h"
#include "platform/services/ads/AdNetworks.h"

namespace game {

using services::AdNetworks;

namespace {

// Prints only while logDecisions is on. With no detail the separator is dropped too, so a failed
// load with message "x" gives "AdScript: HandleOnAdFailedToLoad: x" and a finished one just
// "AdScript: HandleOnAdLoaded".
void Log(const char* handler, const std::string& detail = "") {
    if (!AdScript::logDecisions) return;
    std::fprintf(stderr, "AdScript: %s%s%s\n", handler, detail.empty() ? "" : ": ", detail.c_str());
}

}  // namespace

// Compares the calling thread with the one StartAdNetA recorded. A mismatch is counted, and the
// handlers that test the result drop the event; it is not queued for later.
bool AdScript::OnMainThread() {
    if (std::this_thread::get_id() == mainThread_) return true;
    ++eventsOffMainThread;
    return false;
}

// Has to be called on the thread that is to receive the events, because its id is what
// OnMainThread compares against. The id is stored before the installed check, so it is known even
// when there are no clients.
void AdScript::StartAdNetA() {
    mainThread_ = std::this_thread::get_id();
    if (!AdNetworks::installed()) return;
    // Nothing waits for the start: its completion does nothing.
    AdNetworks::A().Initialize([] {});
}

// Subscribes every handler first and initialises last, so that an event raised during
// initialisation already finds its listener. Without installed clients it does nothing.
void AdScript::StartAdNetC() {
    if (!AdNetworks::installed()) return;
    services::AdNetC& c = AdNetworks::C();
    engine::Ref<AdScript> self = this;
    // Each handler reaches the ad manager through a reference that tests its life.
    auto on = [self](void (AdScript::*handler)()) {
        // Captures copies of the reference and the member pointer, since the closure outlives the
        // local wrapper that built it. The reference is tested before OnMainThread, which is
        // itself a call on the ad manager.
        return [self, handler] {
            if (self && self->OnMainThread()) (self.get()->*handler)();
        };
    };
    // The same guard for events that carry an error; the error is passed on by reference and used
    // only during the call.
    auto onError = [self](void (AdScript::*handler)(const services::AdNetCError&)) {
        return [self, handler](const services::AdNetCError& e) {
            if (self && self->OnMainThread()) (self.get()->*handler)(e);
        };
    };
    // The same guard for events that carry a placement, which are the reward and the click.
    auto onPlacement = [self](void (AdScript::*handler)(const services::AdNetCPlacement&)) {
        return [self, handler](const services::AdNetCPlacement& p) {
            if (self && self->OnMainThread()) (self.get()->*handler)(p);
        };
    };
    c.onInterstitialAdReadyEvent.Subscribe(on(&AdScript::InterstitialAdReadyEvent));
    c.onInterstitialAdLoadFailedEvent.Subscribe(onError(&AdScript::InterstitialAdLoadFailedEvent));
    c.onInterstitialAdShowSucceededEvent.Subscribe(on(&AdScript::InterstitialAdShowSucceededEvent));
    c.onInterstitialAdShowFailedEvent.Subscribe(onError(&AdScript::InterstitialAdShowFailedEvent));
    c.onInterstitialAdClickedEvent.Subscribe(on(&AdScript::InterstitialAdClickedEvent));
    c.onInterstitialAdOpenedEvent.Subscribe(on(&AdScript::InterstitialAdOpenedEvent));
    c.onInterstitialAdClosedEvent.Subscribe(on(&AdScript::InterstitialAdClosedEvent));
    c.onRewardedVideoAdOpenedEvent.Subscribe(on(&AdScript::RewardedVideoAdOpenedEvent));
    c.onRewardedVideoAdClosedEvent.Subscribe(on(&AdScript::RewardedVideoAdClosedEvent));
    // Written out by hand because a bool argument fits none of the three wrappers above.
    c.onRewardedVideoAvailabilityChangedEvent.Subscribe([self](bool available) {
        if (self && self->OnMainThread()) self->RewardedVideoAvailabilityChangedEvent(available);
    });
    c.onRewardedVideoAdStartedEvent.Subscribe(on(&AdScript::RewardedVideoAdStartedEvent));
    c.onRewardedVideoAdEndedEvent.Subscribe(on(&AdScript::RewardedVideoAdEndedEvent));
    // The one AdNetC event that leads to a payout; the others are logged, and a failed
    // interstitial load also clears its flag.
    c.onRewardedVideoAdRewardedEvent.Subscribe(
        onPlacement(&AdScript::RewardedVideoAdRewardedEvent));
    c.onRewardedVideoAdShowFailedEvent.Subscribe(
        onError(&AdScript::RewardedVideoAdShowFailedEvent));
    c.onRewardedVideoAdClickedEvent.Subscribe(onPlacement(&AdScript::RewardedVideoAdClickedEvent));
    InitAdNetCIds();
}

// Initialises the client twice under the same id, one ad unit per call. It fetches the client
// without a check, so the caller must have made sure that the clients are installed, as
// StartAdNetC does.
void AdScript::InitAdNetCIds() {
    services::AdNetC& c = AdNetworks::C();
    c.Init(adNetCID, {services::AdNetCUnit::RewardedVideo});
    c.Init(adNetCID, {services::AdNetCUnit::Interstitial});
    c.SetClientSideCallbacks(true);
    c.ValidateIntegration();
}

// Overwrites the ids in place, so it must run before they are handed out: StartAdNetBOnce passes
// adNetBID on, and RequestRewardBasedVideo passes adNetARewardedID. The id of AdNetC stays as it
// is.
void AdScript::CheckTestIds() {
    if (!isTestingIds) return;
    adNetAID = adNetATestID;
    adNetARewardedID = adNetARewardedTestID;
    adNetBID = adNetBTestID;
    ShowToast("These are all testing ids..Please turn of testing mode");
}

// The flag is set only at the end, so a call made before the clients are installed leaves it clear
// and a later call can still do the work. Once set, it keeps the listener and the AdNetA
// subscriptions from being added twice.
void AdScript::StartAdNetBOnce() {
    if (isAdNetBInitialized || !AdNetworks::installed()) return;
    // Registered before Initialize so that no callback of the start is missed. The client is given
    // this object itself, which is why OnDestroy has to remove it.
    AdNetworks::B().AddListener(this);
    AdNetworks::B().Initialize(adNetBID, isTestingIds);
    // Also hooks up AdNetA's rewarded video, so the decision trees can use AdNetA from here on.
    InitializeRewardedAdEvents();
    isAdNetBInitialized = true;
}

// Keeps a pointer to the object that AdNetA's client hands out, without owning it. The decision
// trees and RequestRewardBasedVideo take a non-null pointer as the sign that AdNetA can be used.
void AdScript::InitializeRewardedAdEvents() {
    rewardBasedVideo = &AdNetworks::A().RewardedVideoInstance();
    engine::Ref<AdScript> self = this;
    auto on = [self](void (AdScript::*handler)()) {
        return [self, handler] {
            if (self && self->OnMainThread()) (self.get()->*handler)();
        };
    };
    rewardBasedVideo->OnAdLoaded.Subscribe(on(&AdScript::HandleRewardBasedVideoLoaded));
    // The message needs its own lambda, with the same two tests as the wrapper: first that the
    // manager lives, then the thread.
    rewardBasedVideo->OnAdFailedToLoad.Subscribe([self](const std::string& message) {
        if (self && self->OnMainThread()) self->HandleRewardBasedVideoFailedToLoad(message);
    });
    rewardBasedVideo->OnAdOpening.Subscribe(on(&AdScript::HandleRewardBasedVideoOpened));
    rewardBasedVideo->OnAdStarted.Subscribe(on(&AdScript::HandleRewardBasedVideoStarted));
    rewardBasedVideo->OnAdRewarded.Subscribe([self](const std::string& type, double amount) {
        if (self && self->OnMainThread()) self->HandleRewardBasedVideoRewarded(type, amount);
    });
    rewardBasedVideo->OnAdClosed.Subscribe(on(&AdScript::HandleRewardBasedVideoClosed));
    rewardBasedVideo->OnAdLeavingApplication.Subscribe(
        on(&AdScript::HandleRewardBasedVideoLeftApplication));
}

// Only AdNetC is told of a pause or resume; the other two clients get nothing from here.
void AdScript::OnApplicationPause(bool paused) {
    if (AdNetworks::installed()) AdNetworks::C().OnApplicationPause(paused);
}

// Removes the listener only if StartAdNetBOnce added it. Left registered, it would let AdNetB call
// an object that is gone.
void AdScript::OnDestroy() {
    if (isAdNetBInitialized && AdNetworks::installed()) AdNetworks::B().RemoveListener(this);
    // The objects' handlers hold references to the ad manager.
    interstitial.reset();
    // Interstitials already shown are kept in this list apart from the current one, so both have
    // to be dropped.
    shownInterstitials_.clear();
}

// AdNetA interstitial.
void AdScript::HandleOnAdLoaded() {
    Log("HandleOnAdLoaded");
}
// Only logs; no new load is started from here.
void AdScript::HandleOnAdFailedToLoad(const std::string& message) {
    Log("HandleOnAdFailedToLoad", message);
}
void AdScript::HandleOnAdOpened() {
    Log("HandleOnAdOpened");
}
void AdScript::HandleOnAdClosed() {
    Log("HandleOnAdClosed");
}
void AdScript::HandleOnAdLeavingApplication() {
    Log("HandleOnAdLeavingApplication");
}
void AdScript::Interstitial_OnAdClosed() {
    Log("Interstitial_OnAdClosed");
}

// AdNetA rewarded video.
void AdScript::HandleRewardBasedVideoLoaded() {
    Log("HandleRewardBasedVideoLoaded");
}
void AdScript::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Log("HandleRewardBasedVideoFailedToLoad", message);
    // Mended: a failed load no longer keeps the flag set, which dropped AdNetA's videos for
    // the rest of the run; the next request goes through.
    adNetARewardedAdRequested = false;
}
void AdScript::HandleRewardBasedVideoOpened() {
    Log("HandleRewardBasedVideoOpened");
}
void AdScript::HandleRewardBasedVideoStarted() {
    Log("HandleRewardBasedVideoStarted");
}
// Type and amount go to the log only, as in "coins 10.000000" for an amount of 10. What the player
// gets is decided in VideoSuccessEvent.
void AdScript::HandleRewardBasedVideoRewarded(const std::string& type, double amount) {
    Log("HandleRewardBasedVideoRewarded", type + " " + std::to_string(amount));
    VideoSuccessEvent();
}
void AdScript::HandleRewardBasedVideoClosed() {
    Log("HandleRewardBasedVideoClosed");
    // Must be cleared before the request below, which returns at once while the flag is set. This
    // way the next video starts loading as soon as one is closed.
    adNetARewardedAdRequested = false;
    RequestRewardBasedVideo();
}
void AdScript::HandleRewardBasedVideoLeftApplication() {
    Log("HandleRewardBasedVideoLeftApplication");
}

// AdNetB listener: only the finish does anything, and only it logs.
void AdScript::OnAdNetBReady(const std::string&) {
    // The result is ignored on purpose of the call: what remains is the count of events that came
    // on another thread.
    OnMainThread();
}
void AdScript::OnAdNetBDidError(const std::string&) {
    OnMainThread();
}
void AdScript::OnAdNetBDidStart(const std::string&) {
    OnMainThread();
}
// AdNetB calls its listener directly, without the guarding wrappers, so the thread is tested here.
// A result other than Finished pays nothing. Of finished videos, the rewarded placement goes to
// the payout, the plain video placement is only logged, and other placements are ignored.
void AdScript::OnAdNetBDidFinish(const std::string& placementId, services::AdNetBResult result) {
    if (!OnMainThread()) return;
    if (result != services::AdNetBResult::Finished) return;
    if (placementId == adNetBRewardedVideoAd) {
        VideoSuccessEvent();
    } else if (placementId == adNetBVideoAd) {
        Log("OnAdNetBDidFinish", placementId + " finished");
    }
}

// AdNetC.
void AdScript::InterstitialAdReadyEvent() {
    Log("InterstitialAdReadyEvent");
}
// The log line joins code and description, so code 5 with "no fill" ends in "5 no fill".
void AdScript::InterstitialAdLoadFailedEvent(const services::AdNetCError& error) {
    Log("InterstitialAdLoadFailedEvent", std::to_string(error.code) + " " + error.description);
    // Mended: a failed load lets the next one through instead of dropping AdNetC's loads.
    isAdNetCAdLoaded = false;
}
void AdScript::InterstitialAdShowSucceededEvent() {
    Log("InterstitialAdShowSucceededEvent");
}
void AdScript::InterstitialAdShowFailedEvent(const services::AdNetCError& error) {
    Log("InterstitialAdShowFailedEvent", std::to_string(error.code) + " " + error.description);
}
void AdScript::InterstitialAdClickedEvent() {
    Log("InterstitialAdClickedEvent");
}
void AdScript::InterstitialAdOpenedEvent() {
    Log("InterstitialAdOpenedEvent");
}
void AdScript::InterstitialAdClosedEvent() {
    Log("InterstitialAdClosedEvent");
}
// The value is not stored; AdNetCRewardReady asks the client afresh whenever a video is wanted.
void AdScript::RewardedVideoAvailabilityChangedEvent(bool available) {
    Log("RewardedVideoAvailabilityChangedEvent", available ? "true" : "false");
}
void AdScript::RewardedVideoAdOpenedEvent() {
    Log("RewardedVideoAdOpenedEvent");
}
void AdScript::RewardedVideoAdStartedEvent() {
    Log("RewardedVideoAdStartedEvent");
}
void AdScript::RewardedVideoAdEndedEvent() {
    Log("RewardedVideoAdEndedEvent");
}
// As with AdNetA, the reward's name and amount are only logged, and VideoSuccessEvent decides the
// coins.
void AdScript::RewardedVideoAdRewardedEvent(const services::AdNetCPlacement& placement) {
    Log("RewardedVideoAdRewardedEvent",
        placement.rewardName + " " + std::to_string(placement.rewardAmount));
    VideoSuccessEvent();
}
void AdScript::RewardedVideoAdShowFailedEvent(const services::AdNetCError& error) {
    Log("RewardedVideoAdShowFailedEvent", std::to_string(error.code) + " " + error.description);
}
void AdScript::RewardedVideoAdClickedEvent(const services::AdNetCPlacement& placement) {
    Log("RewardedVideoAdClickedEvent", placement.name);
}
// Unlike AdNetA's close handler, this one requests no further video.
void AdScript::RewardedVideoAdClosedEvent() {
    Log("RewardedVideoAdClosedEvent");
}

}  // namespace game
