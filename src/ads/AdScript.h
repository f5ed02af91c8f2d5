#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
}

namespace game {

// The ad manager, kept alive for the whole run with the start-up canvas and its popups. It
// shows the loading page (and the privacy notice on a first launch) until the configuration
// reader hands over, then opens the menu and the menu advert; pages report to it when they
// open; it opens the advert popups on request and offers the shared connectivity test.
class AdScript : public engine::Component {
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
    void ShowRewardedVideo();
    void RateApp();
    void Share();

  private:
    void CloseAllPopUps();
    void ConvertToInt();
    void RunPageActions(myPage currentPage, int levelNo);
};

}  // namespace game
