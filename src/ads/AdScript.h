#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/ads/AdNetB.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace services {
class AdNetAInterstitial;
class AdNetARewardedVideo;
struct AdNetCError;
struct AdNetCPlacement;
}  // namespace services

namespace game {

// The ad manager, kept alive for the whole run with the start-up canvas and its popups. It
// shows the loading page (and the privacy notice on a first launch) until the configuration
// reader hands over, then opens the menu and the menu advert; pages report to it when they
// open; it opens the advert popups on request and offers the shared connectivity test.
class AdScript : public engine::Component, public services::AdNetBListener {
  public:
    enum class myPage {
        menu = 0,
        upgrade = 1,
        levelSelection = 2,
        inGame = 3,
        levelComplete = 4,
        levelFail = 5,
        PrelevelFail = 6
    };

    static inline engine::Ref<AdScript> _instance;

    // Settings of the start-up scene.
    bool isTestingIds = false;
    std::string adNetAID, adNetARewardedID, adNetBID;
    std::string adNetBVideoAd = "video";
    std::string adNetBRewardedVideoAd = "rewardedVideo";
    std::string adNetCID;
    int AdtoAdDelay = 0;
    float menuAdDelay = 1.2f;
    int videoRewardCoins = 500;

    // State.
    std::string gameLink;
    std::string gameName;
    int adNetATimer = 0;
    bool istimerShowAd = true;
    int showAdFrom_Index = 0;

    // The kept-alive canvas: each popup is shown and hidden as a whole.
    engine::GameObject* loadingPage = nullptr;
    engine::GameObject* MenuAd = nullptr;
    engine::GameObject* exitPopUp = nullptr;
    engine::GameObject* ratePopup = nullptr;
    engine::GameObject* sharePopup = nullptr;
    engine::GameObject* moreGamesPopup = nullptr;
    engine::GameObject* freeGiftPopUp = nullptr;
    engine::GameObject* internalAdPopup = nullptr;
    engine::GameObject* privacyPopup = nullptr;
    engine::Image* MenuAdImage = nullptr;
    engine::Image* ExitAdImage = nullptr;
    engine::Image* MoreGamesImg1 = nullptr;
    engine::Image* MoreGamesImg2 = nullptr;
    // Built-in pictures for adverts whose download has not arrived.
    std::string dummyMenuAd = "dummyMenuAd";
    std::string dummyExitAd = "dummyExitAd";
    // A text line only the ad test menu writes to.
    engine::Text* debugTxt = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    // A page has opened: run its action and send its progression event. Without a live ad
    // manager (a level started on its own) nothing happens.
    static void RunActions(myPage currentPage, int levelNo);
    // A short notice over everything, for about two seconds.
    static void ShowToast(const std::string& str);
    bool InternetRechability() const;

    // Leaving the start-up scene, driven by the configuration reader.
    void CheckMenuAd();
    void LoadNextScene();
    void OpenMenuScene();
    void ShowMenuAd();

    void ShowRatePopup();
    void ShowSharePopup();
    void ShowMoreGames();
    void ShowFreeGiftPopUp();
    void RateApp();
    void Share();

    // Published test identifiers, used in test mode (settings).
    std::string adNetATestID, adNetARewardedTestID, adNetBTestID;

    // Network state.
    bool requestOnlyOneTime = false;
    bool adNetARewardedAdRequested = false;
    bool isAdNetBInitialized = false;
    std::shared_ptr<services::AdNetAInterstitial> interstitial;
    services::AdNetARewardedVideo* rewardBasedVideo = nullptr;
    static inline bool isAdNetAInterstitialAdLoaded = false;
    static inline bool isAdNetCAdLoaded = false;
    static inline bool shownAdNetCAlterToAdNetB = false;
    // A rewarded video is on show and has not been paid: its reward is paid once.
    bool videoAwaitingReward = false;

    // Kept for the dump and the tests: rewards paid, order entries asked for past the end of
    // their list (or with no list), and network events that came in off the main thread.
    static inline long videosPaid = 0;
    static inline long missingOrderEntries = 0;
    static inline long eventsOffMainThread = 0;
    // Decisions and network events go to the diagnostic log unless switched off.
    static inline bool logDecisions = true;

    // Interstitials.
    void ShowAd();
    void Priority_AdNetA();
    void Priority_AdNetB();
    void Priority_AdNetCAds();
    void Priority_InternalAds();
    void InitializeAllAds();
    void RequestInterstitialAds();
    void LoadAdNetCAd();
    void ShowAdNetAAdd();
    void ShowAdNetBAd();
    void ShowAdNetCAd();
    void DestroyAdNetA();
    engine::Routine ShowInternalAd(float _delay);

    // Rewarded videos.
    void ShowRewardedVideo();
    void Priority_AdNetA_Reward();
    void Priority_AdNetB_Reward();
    void Priority_AdNetC_Reward();
    void RequestRewardBasedVideo();
    void ShowAdNetARewardedAd();
    void ShowAdNetBRewardedAd();
    void VideoSuccessEvent();

    // Network start-up and test mode.
    void InitAdNetCIds();
    void InitializeRewardedAdEvents();
    void CheckTestIds();
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Network events.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();
    void Interstitial_OnAdClosed();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();
    void OnAdNetBReady(const std::string& placementId) override;
    void OnAdNetBDidError(const std::string& message) override;
    void OnAdNetBDidStart(const std::string& placementId) override;
    void OnAdNetBDidFinish(const std::string& placementId, services::AdNetBResult result) override;
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const services::AdNetCError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const services::AdNetCError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const services::AdNetCPlacement& placement);
    void RewardedVideoAdShowFailedEvent(const services::AdNetCError& error);
    void RewardedVideoAdClickedEvent(const services::AdNetCPlacement& placement);
    void RewardedVideoAdClosedEvent();

  private:
    // An order list's entry; none past its end or without a list.
    static std::optional<int> OrderEntry(const std::vector<float>* list, int position);
    static const std::vector<float>* AdsOrderData();
    void PrepareNextInterstitial();
    engine::Routine Timer();
    float HalfDelay() const;
    float LongDelay() const;
    void InternalFallback(float delay);
    bool AdNetAInterstitialReady() const;
    bool AdNetBInterstitialReady() const;
    bool AdNetCInterstitialReady() const;
    bool AdNetARewardReady() const;
    bool AdNetBRewardReady() const;
    bool AdNetCRewardReady() const;
    void ShowAdNetCRewardedAd();
    void StartAdNetA();
    void StartAdNetC();
    void StartAdNetBOnce();
    // Counts an event handled off the main thread; true on it.
    bool OnMainThread();

    std::thread::id mainThread_ = std::this_thread::get_id();
    // AdNetA interstitials shown and waiting for their release, oldest first.
    std::deque<std::shared_ptr<services::AdNetAInterstitial>> shownInterstitials_;
    void CloseAllPopUps();
    void ConvertToInt();
    void RunPageActions(myPage currentPage, int levelNo);
};

}  // namespace game
