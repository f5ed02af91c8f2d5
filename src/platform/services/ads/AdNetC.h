/*
 * Describes the third network as a set of abstract calls plus public event objects that any holder
 * of the client can subscribe to. Interstitials follow a load, ready, show path, while rewarded
 * videos report their availability through an event and have no load call. Each event runs its
 * handlers in subscription order, on the thread that raises it.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/services/ads/AdEvent.h"

namespace services {

struct AdNetCError {
    int code = 0;
    std::string description;
};

struct AdNetCPlacement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
};

enum class AdNetCUnit { RewardedVideo, Interstitial };

// The third network: interstitials that the game asks to load, rewarded videos that the
// client keeps available by itself, and events for both.
class AdNetC {
  public:
    virtual ~AdNetC() = default;

    // AdEvent offers no way to unsubscribe, so whatever a handler captures must stay valid for as
    // long as the event can be raised.
    AdEvent<> onInterstitialAdReadyEvent{"onInterstitialAdReadyEvent"};
    // The error arrives by reference; a handler that needs it later should copy it.
    AdEvent<const AdNetCError&> onInterstitialAdLoadFailedEvent{"onInterstitialAdLoadFailedEvent"};
    AdEvent<> onInterstitialAdShowSucceededEvent{"onInterstitialAdShowSucceededEvent"};
    AdEvent<const AdNetCError&> onInterstitialAdShowFailedEvent{"onInterstitialAdShowFailedEvent"};
    AdEvent<> onInterstitialAdClickedEvent{"onInterstitialAdClickedEvent"};
    AdEvent<> onInterstitialAdOpenedEvent{"onInterstitialAdOpenedEvent"};
    AdEvent<> onInterstitialAdClosedEvent{"onInterstitialAdClosedEvent"};
    AdEvent<> onRewardedVideoAdOpenedEvent{"onRewardedVideoAdOpenedEvent"};
    AdEvent<> onRewardedVideoAdClosedEvent{"onRewardedVideoAdClosedEvent"};
    // Unlike the ready event of interstitials, this one carries a bool, so a single handler can
    // hear of both gain and loss.
    AdEvent<bool> onRewardedVideoAvailabilityChangedEvent{
        "onRewardedVideoAvailabilityChangedEvent"};
    AdEvent<> onRewardedVideoAdStartedEvent{"onRewardedVideoAdStartedEvent"};
    AdEvent<> onRewardedVideoAdEndedEvent{"onRewardedVideoAdEndedEvent"};
    AdEvent<const AdNetCPlacement&> onRewardedVideoAdRewardedEvent{
        "onRewardedVideoAdRewardedEvent"};
    AdEvent<const AdNetCError&> onRewardedVideoAdShowFailedEvent{
        "onRewardedVideoAdShowFailedEvent"};
    AdEvent<const AdNetCPlacement&> onRewardedVideoAdClickedEvent{"onRewardedVideoAdClickedEvent"};

    virtual void Init(const std::string& appKey, const std::vector<AdNetCUnit>& units) = 0;
    virtual void SetClientSideCallbacks(bool on) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
};

}  // namespace services
