/*
 * Declares sandbox clients for three ad networks, each holding by reference an AdSandbox that must
 * outlive it. Calls enter through the network's own interface and are noted in the sandbox; the
 * answers come back as posted events that set the flags the queries read. The interstitial class
 * is only named here, since callers reach it through AdNetAInterstitial.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ads/AdNetA.h"
#include "platform/services/ads/AdNetB.h"
#include "platform/services/ads/AdNetC.h"
#include "platform/services/ads/AdSandbox.h"

namespace services {

// The sandbox's three clients. Each answers from the sandbox's fills after its network's
// latency; state that an answer changes (loaded, ready) changes when the answer arrives on the
// main thread, so a query between asking and answering says not yet.

class SandboxAdNetAInterstitial;

class SandboxAdNetARewarded : public AdNetARewardedVideo {
  public:
    explicit SandboxAdNetARewarded(AdSandbox& sandbox);
    void LoadAd(const AdNetARequest& request, const std::string& unitId) override;
    bool IsLoaded() const override;
    void Show() override;

  private:
    AdSandbox& sandbox_;
    bool loaded_ = false;
    std::string unitId_;
    // The number means nothing: callbacks keep weak copies, which expire when this object is
    // destroyed. Keeping a shared copy elsewhere would defeat that check.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class SandboxAdNetA : public AdNetA {
  public:
    explicit SandboxAdNetA(AdSandbox& sandbox) : sandbox_(sandbox), rewarded_(sandbox) {}
    void Initialize(std::function<void()> done) override;
    std::shared_ptr<AdNetAInterstitial> CreateInterstitial(const std::string& unitId) override;
    AdNetARewardedVideo& RewardedVideoInstance() override;

  private:
    AdSandbox& sandbox_;
    SandboxAdNetARewarded rewarded_;
    // Keeps the watches on the events of rewarded_ from being set more than once.
    bool rewardedObtained_ = false;
    // Number of the latest interstitial, which names it in the call list; the first is 1.
    int created_ = 0;
};

class SandboxAdNetB : public AdNetB {
  public:
    static constexpr const char* kInterstitialPlacement = "video";
    // Show treats this name as rewarded and every other one as an interstitial.
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    explicit SandboxAdNetB(AdSandbox& sandbox);
    void AddListener(AdNetBListener* listener) override;
    void RemoveListener(AdNetBListener* listener) override;
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;

  private:
    struct Placement {
        bool ready = false;
        // Number of the latest Refill; an answer that carries an older one is ignored.
        int generation = 0;
    };
    void Refill(const std::string& placementId);
    template <typename F>
    void Tell(F f);

    AdSandbox& sandbox_;
    bool initialized_ = false;
    // Not owned: a listener has to be removed before it is destroyed.
    std::vector<AdNetBListener*> listeners_;
    std::map<std::string, Placement> placements_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class SandboxAdNetC : public AdNetC {
  public:
    explicit SandboxAdNetC(AdSandbox& sandbox);
    void Init(const std::string& appKey, const std::vector<AdNetCUnit>& units) override;
    void SetClientSideCallbacks(bool on) override;
    void ValidateIntegration() override;
    void OnApplicationPause(bool paused) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;

  private:
    void RefillRewarded();
    void SetAvailable(bool available);

    AdSandbox& sandbox_;
    // Set by Init and not cleared again; rewardedUnit_ also decides whether a changed fill leads
    // to a refill.
    bool rewardedUnit_ = false, interstitialUnit_ = false;
    // True from a Ready answer until the next ShowInterstitial.
    bool interstitialReady_ = false;
    bool rewardedAvailable_ = false;
    // Raised by each RefillRewarded, so that only the newest answer counts.
    int rewardedGeneration_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace services
