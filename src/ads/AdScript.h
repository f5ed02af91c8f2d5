#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

// The ad manager, kept alive for the whole run with the start-up canvas. It shows the loading
// page until the menu opens, and pages report to it when they open.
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

    // Seconds from the end of the configuration download to the menu.
    static constexpr float kMenuHandOverDelay = 5;

    static inline engine::Ref<AdScript> _instance;

    engine::GameObject* loadingPage = nullptr;

    void Awake() override;
    void Start() override;

    // A page has opened: run its action and send its progression event. Without a live ad
    // manager (a level started on its own) nothing happens.
    static void RunActions(myPage currentPage, int levelNo);
    // A short notice over everything, for about two seconds.
    static void ShowToast(const std::string& str);
    void OpenMenuScene();

    // Front-end buttons whose popups and adverts arrive with the rest of the ad manager.
    void ShowMoreGames();
    void ShowRewardedVideo();
    void RateApp();
    void Share();
    void ShowFreeGiftPopUp();

  private:
    void CloseAllPopUps();
    void RunPageActions(myPage currentPage, int levelNo);
};

}  // namespace game
