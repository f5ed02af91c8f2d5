/*
 * Carries the ad manager through start-up, the back key, the popups, the move to the menu and the
 * reports from pages. Awake publishes _instance, which the static RunActions needs before it can
 * pass a page on to RunPageActions. Leaving the start-up scene runs from CheckMenuAd through
 * LoadNextScene to ShowMenuAd, with delayed calls in between. Level pages prepare an interstitial
 * when play starts and schedule ShowAd when it ends. Values from the downloaded configuration are
 * read through BriskoXMLReader::mee, with a fallback when there is no reader.
 */
#include "ads/AdScript.h"

#include <cstdio>

#include "frontend/GameEnum.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/services/Services.h"
#include "platform/services/analytics/Analytics.h"
#include "platform/services/device/Connectivity.h"
#include "platform/services/device/DeviceBridge.h"
#include "platform/services/device/Toasts.h"
#include "platform/services/settings/Settings.h"
#include "promo/BriskoXMLReader.h"
#include "promo/ConfigDocument.h"
#include "promo/PrivacyPolicy.h"
#include "promo/ShareApp.h"
#include "promo/ToastMessage.h"

namespace game {

using services::ProgressionStatus;
using services::Services;

namespace {

// A popup the scene has not set is skipped, so callers need no check of their own.
void Show(engine::GameObject* popup) {
    if (popup) popup->SetActive(true);
}

void Hide(engine::GameObject* popup) {
    if (popup) popup->SetActive(false);
}

bool HasPicture(const engine::Image* image) {
    return image && !image->sprite.empty();
}

// Without a reader the menu advert counts as switched off, which also keeps the exit popup closed
// in Update.
int MenuAdActive() {
    return BriskoXMLReader::mee ? BriskoXMLReader::mee->MenuAdActive : 0;
}

}  // namespace

void AdScript::Awake() {
    _instance = this;
    // This must come before the Show calls, because it hides the loading page too. The privacy
    // popup is not in its list and keeps the state the scene gave it.
    CloseAllPopUps();
    if (PrivacyPolicy::firstTime() != 1) Show(privacyPopup);
    gameLink = Services::settings().GameLink();
    Show(loadingPage);
    Services::analytics().Initialize();
}

void AdScript::Start() {
    StartAdNetA();
    gameName = Services::device().productName();
    FirstRun::SetGiftFlags();
    StartAdNetC();
    istimerShowAd = true;
    // The countdown starts full; Timer takes one off each second once ShowAd has started it.
    adNetATimer = AdtoAdDelay;
    Services::analytics().AddProgressionEvent(ProgressionStatus::Start, "AdscriptScene",
                                              "GameOpened", 0);
}

void AdScript::Update() {
    if (!engine::Input::GetBackKeyDown()) return;
    // The exit popup is an advert as well: with menu adverts off or no connection, the back key
    // does nothing here.
    if (MenuAdActive() != 1 || !InternetRechability()) return;
    Show(exitPopUp);
    if (ExitAdImage && !HasPicture(ExitAdImage)) ExitAdImage->sprite = dummyExitAd;
}

void AdScript::CloseAllPopUps() {
    for (engine::GameObject* popup : {loadingPage, exitPopUp, MenuAd, ratePopup, sharePopup,
                                      freeGiftPopUp, moreGamesPopup, internalAdPopup}) {
        Hide(popup);
    }
}

bool AdScript::InternetRechability() const {
    return Services::connectivity().Reachable();
}

void AdScript::ShowToast(const std::string& str) {
    // Without a ToastMessage object the notice is posted straight to the toast service, so callers
    // get one either way.
    if (ToastMessage* toast = ToastMessage::instance.get()) {
        toast->showToastOnUiThread(str);
    } else {
        services::Toasts::Post(engine::Time::time(), str);
    }
}

void AdScript::CheckMenuAd() {
    if (HasPicture(MenuAdImage)) {
        LoadNextScene();
    } else {
        // The menu advert's picture gets that much longer to arrive.
        Invoke(&AdScript::LoadNextScene, 8.0f);
    }
}

void AdScript::LoadNextScene() {
    OpenMenuScene();
    // The delayed call outlives the scene change only because this component is kept alive across
    // scenes.
    Invoke(&AdScript::ShowMenuAd, menuAdDelay);
}

void AdScript::OpenMenuScene() {
    Hide(loadingPage);
    engine::World::Current().LoadScene(1);
}

void AdScript::ShowMenuAd() {
    // The built-in picture is chosen at the last moment, so a download that has arrived by now
    // wins.
    if (MenuAdImage && !HasPicture(MenuAdImage)) MenuAdImage->sprite = dummyMenuAd;
    Show(MenuAd);
}

void AdScript::ShowRatePopup() {
    if (GameEnumsData::isRadeDone() != 1 && InternetRechability()) Show(ratePopup);
}

void AdScript::ShowSharePopup() {
    if (GameEnumsData::isShareDone() != 1 && InternetRechability()) Show(sharePopup);
}

void AdScript::ShowMoreGames() {
    const int active = BriskoXMLReader::mee ? BriskoXMLReader::mee->moreGamesIconsActive : 0;
    if (active == 1 && InternetRechability()) Show(moreGamesPopup);
}

void AdScript::ShowFreeGiftPopUp() {
    Show(freeGiftPopUp);
}

void AdScript::RateApp() {
    Services::device().OpenUrl(gameLink);
    // The flag is set as soon as the link has been handed over, and ShowRatePopup stays quiet from
    // then on.
    GameEnumsData::SetIsRadeDone(1);
}

void AdScript::Share() {
    if (ShareApp* share = ShareApp::_instance.get()) share->shareMe();
    GameEnumsData::SetIsShareDone(1);
}

void AdScript::ConvertToInt() {
    const std::string text = BriskoXMLReader::mee ? BriskoXMLReader::mee->showAdFromIndex : "";
    // Text that does not parse as an integer gives 0, a threshold that a counter of 0 already
    // meets in ShowAd.
    showAdFrom_Index = ParseConfigInteger(text).value_or(0);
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
            // The threshold is read again at each menu opening, so the level pages that follow
            // compare against the current configuration.
            ConvertToInt();
            CheckTestIds();
            StartAdNetBOnce();
            r = {ProgressionStatus::Start, "My_Menu"};
            break;
        case myPage::upgrade:
            r = {ProgressionStatus::Start, "My_Upgrade"};
            break;
        case myPage::levelSelection:
            r = {ProgressionStatus::Start, "My_Levelselection"};
            break;
        case myPage::inGame:
            PrepareNextInterstitial();
            r = {ProgressionStatus::Start, "My_InGame"};
            break;
        case myPage::levelComplete:
            // The advert waits for the configured number of seconds, so the result page is seen
            // first. Level failure does the same with its own delay.
            Invoke(&AdScript::ShowAd, BriskoXMLReader::mee ? BriskoXMLReader::mee->LC_delay : 0);
            if (BriskoXMLReader* reader = BriskoXMLReader::mee.get())
                reader->CheckRateSharePopUp(levelNo);
            r = {ProgressionStatus::Complete, "My_LevelComplete"};
            break;
        case myPage::levelFail:
            Invoke(&AdScript::ShowAd, BriskoXMLReader::mee ? BriskoXMLReader::mee->LF_Delay : 0);
            r = {ProgressionStatus::Fail, "My_LevelFail"};
            break;
        case myPage::PrelevelFail:
            r = {ProgressionStatus::Fail, "My_PreLevelFail"};
            break;
        default:
            // An unknown page must leave here, since r has not been filled in and no event may be
            // sent from it.
            return;
    }
    // The level number becomes part of the event name: level 7 starting reports My_InGame7.
    Services::analytics().AddProgressionEvent(r.status, r.name + std::to_string(levelNo), "", 0);
}

}  // namespace game
