#include "ads/AdScript.h"

#include <cstdio>

#include "frontend/GameEnum.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "platform/services/analytics/Analytics.h"
#include "platform/services/device/Toasts.h"

namespace game {

using services::ProgressionStatus;

void AdScript::Awake() {
    _instance = this;
    CloseAllPopUps();
    if (loadingPage) loadingPage->SetActive(true);
    services::Services::analytics().Initialize();
}

void AdScript::Start() {
    FirstRun::SetGiftFlags();
    services::Services::analytics().AddProgressionEvent(ProgressionStatus::Start, "AdscriptScene",
                                                        "GameOpened", 0);
    // The game has no configuration download yet, so it always ends at once as a failed one;
    // the menu follows the same delay as after any download.
    Invoke(&AdScript::OpenMenuScene, kMenuHandOverDelay);
}

void AdScript::CloseAllPopUps() {
    if (loadingPage) loadingPage->SetActive(false);
}

void AdScript::OpenMenuScene() {
    if (loadingPage) loadingPage->SetActive(false);
    engine::World::Current().LoadScene(1);
}

void AdScript::ShowToast(const std::string& str) {
    services::Toasts::Post(engine::Time::time(), str);
}

void AdScript::ShowMoreGames() {
    std::fprintf(stderr, "more games: stays closed until a downloaded configuration enables it\n");
}

void AdScript::ShowRewardedVideo() {
    std::fprintf(stderr, "rewarded video: no ad network is running in this build yet\n");
}

void AdScript::RateApp() {
    std::fprintf(stderr, "rate: the store page cannot be opened in this build yet\n");
}

void AdScript::Share() {
    std::fprintf(stderr, "share: sharing is not part of this build yet\n");
}

void AdScript::ShowFreeGiftPopUp() {
    std::fprintf(stderr, "free gift: the gift popup is not part of this build yet\n");
}

void AdScript::RunActions(myPage currentPage, int levelNo) {
    if (_instance) _instance->RunPageActions(currentPage, levelNo);
}

void AdScript::RunPageActions(myPage currentPage, int levelNo) {
    struct Report {
        ProgressionStatus status;
        const char* name;
    };
    Report r;
    switch (currentPage) {
        case myPage::menu:
            r = {ProgressionStatus::Start, "My_Menu"};
            break;
        case myPage::upgrade:
            r = {ProgressionStatus::Start, "My_Upgrade"};
            break;
        case myPage::levelSelection:
            r = {ProgressionStatus::Start, "My_Levelselection"};
            break;
        case myPage::inGame:
            r = {ProgressionStatus::Start, "My_InGame"};
            break;
        case myPage::levelComplete:
            r = {ProgressionStatus::Complete, "My_LevelComplete"};
            break;
        case myPage::levelFail:
            r = {ProgressionStatus::Fail, "My_LevelFail"};
            break;
        case myPage::PrelevelFail:
            r = {ProgressionStatus::Fail, "My_PreLevelFail"};
            break;
        default:
            return;
    }
    services::Services::analytics().AddProgressionEvent(r.status, r.name + std::to_string(levelNo),
                                                        "", 0);
}

}  // namespace game
