#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services/ads/AdEvent.h"

namespace services {

// A default request: no targeting, no extras.
struct AdNetARequest {};

// One interstitial of the first network, made for a unit id. After Destroy it answers not
// loaded and shows nothing.
class AdNetAInterstitial {
  public:
    virtual ~AdNetAInterstitial() = default;

    AdEvent<> OnAdLoaded{"OnAdLoaded"};
    AdEvent<const std::string&> OnAdFailedToLoad{"OnAdFailedToLoad"};
    AdEvent<> OnAdOpening{"OnAdOpening"};
    AdEvent<> OnAdClosed{"OnAdClosed"};
    AdEvent<> OnAdLeavingApplication{"OnAdLeavingApplication"};

    virtual void LoadAd(const AdNetARequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

// The first network's rewarded-video client: one instance per process.
class AdNetARewardedVideo {
  public:
    virtual ~AdNetARewardedVideo() = default;

    AdEvent<> OnAdLoaded{"OnAdLoaded"};
    AdEvent<const std::string&> OnAdFailedToLoad{"OnAdFailedToLoad"};
    AdEvent<> OnAdOpening{"OnAdOpening"};
    AdEvent<> OnAdStarted{"OnAdStarted"};
    AdEvent<const std::string&, double> OnAdRewarded{"OnAdRewarded"};  // reward type, amount
    AdEvent<> OnAdClosed{"OnAdClosed"};
    AdEvent<> OnAdLeavingApplication{"OnAdLeavingApplication"};

    virtual void LoadAd(const AdNetARequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class AdNetA {
  public:
    virtual ~AdNetA() = default;
    // Starts the client; `done` runs on the main thread once it has started.
    virtual void Initialize(std::function<void()> done) = 0;
    virtual std::shared_ptr<AdNetAInterstitial> CreateInterstitial(const std::string& unitId) = 0;
    virtual AdNetARewardedVideo& RewardedVideoInstance() = 0;
};

}  // namespace services
